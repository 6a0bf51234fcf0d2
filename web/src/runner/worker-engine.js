// The worker engine, page side: the program runs in a dedicated worker, so a loop that never
// ends, even inside one long built-in call, can be stopped by terminating the worker. A
// fresh worker is started at once for the next run.
import { createInputBuffer, writeAnswer } from './input-channel.js';

export const WORKER_URL = '/assets/runner-worker.js';
// A worker that has not loaded the interpreter by then counts as one that cannot start.
export const WORKER_START_TIMEOUT_MS = 30000;

export function workerEngineSupported(scope = globalThis) {
  return typeof scope.Worker === 'function' && typeof scope.SharedArrayBuffer === 'function';
}

// createWorker() makes the Worker; prompt is the page's prompt dialog.
export function createWorkerEngine({ createWorker, prompt, setTimer, clearTimer }) {
  let worker = null; // the current worker
  let ready = null; // promise: true once the worker has loaded the interpreter, false if it cannot
  let inputBuffer = null;
  let runCounter = 0;
  let current = null; // { id, io, resolve } of the run under way
  let stoppedUpTo = 0; // runs with an id up to this one were stopped

  function boot() {
    inputBuffer = createInputBuffer();
    let settleReady;
    let startTimer = null;
    ready = new Promise((resolve) => { settleReady = resolve; });
    const settle = (ok) => {
      if (startTimer !== null) clearTimer(startTimer);
      startTimer = null;
      settleReady(ok);
    };
    let instance;
    try {
      instance = createWorker();
    } catch {
      worker = null;
      settle(false);
      return;
    }
    worker = instance;
    startTimer = setTimer(() => {
      startTimer = null;
      if (worker === instance) discard();
      settleReady(false);
    }, WORKER_START_TIMEOUT_MS);
    instance.addEventListener('error', (event) => {
      event.preventDefault?.();
      if (worker !== instance) return;
      settle(false);
      finishCurrent({ status: 'failed', error: new Error(event.message || 'worker error') });
      discard();
    });
    instance.addEventListener('message', (event) => {
      if (worker !== instance) return;
      onMessage(event.data, settle);
    });
    instance.postMessage({ type: 'init', inputBuffer });
  }

  function discard() {
    if (worker) worker.terminate();
    worker = null;
    ready = null;
  }

  function finishCurrent(ended) {
    if (!current) return;
    const { resolve } = current;
    current = null;
    resolve(ended);
  }

  // Messages are data from the worker, where the learner's program runs: only their plain
  // fields are read.
  function onMessage(message, settle) {
    if (!message || typeof message !== 'object') return;
    switch (message.type) {
      case 'ready':
        settle(true);
        break;
      case 'failed':
        settle(false);
        discard();
        break;
      case 'entry':
        if (current && message.run === current.id) {
          if (message.channel === 'log') current.io.log(String(message.text));
          else current.io.error(String(message.text));
        }
        break;
      case 'input':
        if (current && message.run === current.id) answerInput(String(message.prompt ?? ''));
        break;
      case 'done':
        if (current && message.run === current.id) {
          if (message.status === 'finished') finishCurrent({ status: 'finished', moduleName: String(message.moduleName ?? '') });
          else finishCurrent({ status: 'raised', record: message.record ?? null });
        }
        break;
      default:
        break;
    }
  }

  function answerInput(text) {
    const buffer = inputBuffer;
    const { io } = current;
    let answer = null;
    io.pause();
    try {
      answer = prompt(text, '');
    } finally {
      io.resume();
      writeAnswer(buffer, answer);
    }
  }

  return {
    // Starts the worker ahead of the first run.
    warmUp() {
      if (!ready) boot();
      return ready;
    },
    async run(source, io) {
      if (!ready) boot();
      const id = ++runCounter;
      // The program has not started while the interpreter loads: the clock waits too.
      io.pause();
      let ok;
      try {
        ok = await ready;
      } finally {
        io.resume();
      }
      // Stopped while the worker was still starting: the caller has its result already.
      if (id <= stoppedUpTo) return new Promise(() => {});
      if (!ok) {
        discard(); // the next run tries a fresh worker
        return { status: 'unavailable' };
      }
      return new Promise((resolve) => {
        current = { id, io, resolve };
        // From here the program's memory is its own: the host's watch starts now.
        io.started?.();
        worker.postMessage({ type: 'run', run: id, source });
      });
    },
    stop() {
      stoppedUpTo = runCounter;
      current = null;
      discard();
      boot();
    },
  };
}
