// The worker engine, page side: the program runs in a dedicated worker, so a loop that never
// ends, even inside one long built-in call, can be stopped by terminating the worker. Once the
// worker has loaded the interpreter a spare one loads beside it, so that the run after a stop
// finds a ready worker instead of waiting for a fresh one to load.
import { createInputBuffer, writeAnswer } from './input-channel.js';

export const WORKER_URL = '/assets/runner-worker.js';
// A worker that has not loaded the interpreter by then counts as one that cannot start.
export const WORKER_START_TIMEOUT_MS = 30000;

export function workerEngineSupported(scope = globalThis) {
  return typeof scope.Worker === 'function' && typeof scope.SharedArrayBuffer === 'function';
}

// createWorker() makes the Worker; prompt is the page's prompt dialog.
export function createWorkerEngine({ createWorker, prompt, setTimer, clearTimer }) {
  let active = null; // the slot that runs the next program: { worker, ready, inputBuffer }
  let spare = null; // a second slot, loading or loaded, that takes over after a stop
  let runCounter = 0;
  let current = null; // { id, io, resolve } of the run under way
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
    slot.worker.postMessage({ type: 'init', inputBuffer: slot.inputBuffer });
    return slot;
  }

  // The spare loads only once the active worker is ready, so the two never compete.
  function keepSpare() {
    const slot = active;
    if (!slot || spare) return;
    slot.ready.then((ok) => {
      if (ok && slot === active && !spare) spare = boot();
    });
  }

  function ensureActive() {
    if (!active) active = boot();
    keepSpare();
    return active;
  }

  function discard(slot) {
    if (slot.worker) slot.worker.terminate();
    slot.worker = null;
    if (slot === active) active = null;
    if (slot === spare) spare = null;
  }

  function finishCurrent(ended) {
    if (!current) return;
    const { resolve } = current;
    current = null;
    resolve(ended);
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
        current = { id, io, resolve };
        slot.worker.postMessage({ type: 'run', run: id, source });
      });
    },
    stop() {
      stoppedUpTo = runCounter;
      current = null;
      if (active) discard(active);
      active = spare;
      spare = null;
      ensureActive();
    },
  };
}
