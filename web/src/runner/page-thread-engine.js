// The page-thread engine, for a plain browser without Worker or SharedArrayBuffer: the
// program runs on the page's own thread, with the page's own copy of the interpreter, loaded
// after the page. The interpreter reports every line it runs through set_lineno; every 4096
// calls the run clock is looked at, and once a stop is due every later line throws, so a bare
// except in the program cannot swallow the stop. The program's output is what it writes to the
// interpreter's streams; the page's console, and the interpreter's own lines there, are not.
import { prepareInterpreter, runProgram } from './worker/interpreter-run.js';
import { UNAVAILABLE_REASONS } from './run-limits.js';

export const CHECK_EVERY_LINES = 4096;
export const PAGE_INTERPRETER_MISSING_MESSAGE = 'محرك Brython غير جاهز بعد.';

class RunStopped extends Error {}

// load() returns the promise that the page's copy is there (true) or cannot be (false);
// brython() then gives its runtime object.
export function createPageThreadEngine({ brython, load = () => Promise.resolve(true) }) {
  let stopping = false; // set by stop(); cleared when the next run starts
  let running = null; // the io of the run under way
  const streams = { log: (text) => running?.log(text), error: (text) => running?.error(text) };

  function runNow(source, io) {
    const B = brython();
    prepareInterpreter(B, streams);
    stopping = false;
    const originalSetLineno = B.set_lineno;
    const originalInput = B.builtins.input;
    let calls = 0;
    B.set_lineno = function setLinenoWithClock(...args) {
      if (stopping) throw new RunStopped('stopped');
      calls += 1;
      if ((calls & (CHECK_EVERY_LINES - 1)) === 0 && io.checkpoint()) {
        throw new RunStopped('stopped');
      }
      return originalSetLineno.apply(this, args);
    };
    // The clock does not run while the prompt dialog waits for the learner.
    B.builtins.input = function inputWithPausedClock(...args) {
      io.pause();
      try {
        return originalInput.apply(this, args);
      } finally {
        io.resume();
      }
    };
    running = io;
    try {
      return runProgram(B, source);
    } finally {
      running = null;
      B.set_lineno = originalSetLineno;
      B.builtins.input = originalInput;
    }
  }

  return {
    warmUp() {
      return load();
    },
    async run(source, io) {
      // The program has not started while the interpreter loads: the clock waits too.
      io.pause();
      let ok;
      try {
        ok = await load();
      } finally {
        io.resume();
      }
      if (!ok) return { status: 'failed', error: new Error(PAGE_INTERPRETER_MISSING_MESSAGE) };
      return runNow(source, io);
    },
    stop() {
      stopping = true;
    },
  };
}

// The desktop program never runs learner code beside the host bridge: without a worker
// every run fails.
export function createUnavailableEngine() {
  return {
    warmUp: () => Promise.resolve(false),
    run: () => Promise.resolve({ status: 'unavailable', reason: UNAVAILABLE_REASONS.noWorker }),
    stop() {},
  };
}
