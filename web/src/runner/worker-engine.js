// The worker engine, page side: the program runs in a dedicated worker, so a loop that never
// ends, even inside one long built-in call, can be stopped by terminating the worker. A run
// that goes on for a second may be one that will be stopped: a spare worker then loads the
// interpreter beside it, so that the run after the stop finds a ready worker instead of
// waiting for a fresh one. Quick runs never pay for a spare, in time or memory.
import { createInputBuffer, writeAnswer } from './input-channel.js';

export const WORKER_URL = '/assets/runner-worker.js';
// The interpreter and its standard library, in the order they run.
export const INTERPRETER_FILES = ['/vendor/brython.js', '/vendor/brython_stdlib.js'];
// A worker that has not loaded the interpreter by then counts as one that cannot start.
export const WORKER_START_TIMEOUT_MS = 30000;
// A run still going after this long starts the spare (the earliest stop comes at 5 s).
export const SPARE_AFTER_MS = 1000;

export function workerEngineSupported(scope = globalThis) {
  return typeof scope.Worker === 'function' && typeof scope.SharedArrayBuffer === 'function';
}

// createWorker() makes the Worker; prompt is the page's prompt dialog. fetchSources(), when
// given, returns the promise of the interpreter's files as ArrayBuffers (or null): the page's
// own request starts at once, while a worker's request waits for a free moment of the page's
// busy start; the worker then only runs them. Without them the worker loads the files itself.
export function createWorkerEngine({ createWorker, prompt, setTimer, clearTimer, fetchSources = null }) {
  let active = null; // the slot that runs the next program: { worker, ready, inputBuffer }
  let spare = null; // a second slot, loading or loaded, that takes over after a stop
  let runCounter = 0;
  let current = null; // { id, io, resolve, spareTimer } of the run under way
  let stoppedUpTo = 0; // runs with an id up to this one were stopped

  // A slot's ready promise fulfils with true once its worker has loaded the interpreter,
  // false when it cannot (it is then discarded).
  function boot() {
    const slot = { worker: null, ready: null, inputBuffer: createInputBuffer() };
    let settleReady;
    let startTimer = null;
    slot.ready = new Promise((resolve) => { settleReady = resolve; });
    const settle = (ok) => {
      if (startTimer !== null) clearTimer(startTimer);
      startTimer = null;
      settleReady(ok);
    };
    try {
      slot.worker = createWorker();
    } catch {
      settle(false);
      return slot;
    }
    startTimer = setTimer(() => {
      startTimer = null;
      discard(slot);
      settleReady(false);
    }, WORKER_START_TIMEOUT_MS);
    slot.worker.addEventListener('error', (event) => {
      event.preventDefault?.();
      if (!slot.worker) return;
      settle(false);
      if (slot === active) finishCurrent({ status: 'failed', error: new Error(event.message || 'worker error') });
      discard(slot);
    });
    slot.worker.addEventListener('message', (event) => {
      if (!slot.worker) return;
      onMessage(slot, event.data, settle);
    });
    const init = (sources) => {
      if (!slot.worker) return;
      if (sources) slot.worker.postMessage({ type: 'init', inputBuffer: slot.inputBuffer, sources }, sources);
      else slot.worker.postMessage({ type: 'init', inputBuffer: slot.inputBuffer });
    };
    if (fetchSources) Promise.resolve().then(fetchSources).catch(() => null).then(init);
    else init(null);
    return slot;
  }

  function ensureActive() {
    if (!active) active = boot();
    return active;
  }

  function discard(slot) {
    if (slot.worker) slot.worker.terminate();
    slot.worker = null;
    if (slot === active) active = null;
    if (slot === spare) spare = null;
  }

  function endCurrent() {
    const ending = current;
    current = null;
    if (ending?.spareTimer != null) clearTimer(ending.spareTimer);
    return ending;
  }

  function finishCurrent(ended) {
    endCurrent()?.resolve(ended);
  }

  // Messages are data from the worker, where the learner's program runs: only their plain
  // fields are read.
  function onMessage(slot, message, settle) {
    if (!message || typeof message !== 'object') return;
    if (message.type === 'ready') {
      settle(true);
      return;
    }
    if (message.type === 'failed') {
      settle(false);
      discard(slot);
      return;
    }
    if (slot !== active || !current || message.run !== current.id) return;
    switch (message.type) {
      case 'entry':
        if (message.channel === 'log') current.io.log(String(message.text));
        else current.io.error(String(message.text));
        break;
      case 'input':
        answerInput(slot, String(message.prompt ?? ''));
        break;
      case 'done':
        if (message.status === 'finished') finishCurrent({ status: 'finished', moduleName: String(message.moduleName ?? '') });
        else finishCurrent({ status: 'raised', record: message.record ?? null });
        break;
      default:
        break;
    }
  }

  function answerInput(slot, text) {
    const { io } = current;
    let answer = null;
    io.pause();
    try {
      answer = prompt(text, '');
    } finally {
      io.resume();
      writeAnswer(slot.inputBuffer, answer);
    }
  }

  return {
    // Starts the worker ahead of the first run.
    warmUp() {
      return ensureActive().ready;
    },
    async run(source, io) {
      const slot = ensureActive();
      const id = ++runCounter;
      // The program has not started while the interpreter loads: the clock waits too.
      io.pause();
      let ok;
      try {
        ok = await slot.ready;
      } finally {
        io.resume();
      }
      // Stopped while the worker was still starting: the caller has its result already.
      if (id <= stoppedUpTo) return new Promise(() => {});
      if (!ok || slot !== active) {
        discard(slot); // the next run tries a fresh worker
        return { status: 'unavailable' };
      }
      return new Promise((resolve) => {
        current = { id, io, resolve, spareTimer: null };
        if (!spare) {
          current.spareTimer = setTimer(() => {
            if (current?.id === id) current.spareTimer = null;
            if (current?.id === id && !spare) spare = boot();
          }, SPARE_AFTER_MS);
        }
        // From here the program's memory is its own: the host's watch starts now.
        io.started?.();
        slot.worker.postMessage({ type: 'run', run: id, source });
      });
    },
    // The spare, loaded or still loading, takes over; without one a fresh worker starts.
    stop() {
      stoppedUpTo = runCounter;
      endCurrent();
      if (active) discard(active);
      active = spare;
      spare = null;
      ensureActive();
    },
  };
}
