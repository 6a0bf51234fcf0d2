// Fakes shared by the runner's node tests: a clock with one-shot timers that fire only when
// the test advances it, and an engine whose run the test scripts.

export function createFakeTime() {
  let current = 0;
  let nextId = 1;
  const timers = new Map(); // id -> { at, callback }
  return {
    now: () => current,
    setTimer(callback, ms) {
      const id = nextId++;
      timers.set(id, { at: current + Math.max(0, ms), callback });
      return id;
    },
    clearTimer(id) {
      timers.delete(id);
    },
    pending: () => timers.size,
    // Moves the clock on, firing due timers in time order.
    advance(ms) {
      const end = current + ms;
      for (;;) {
        let due = null;
        for (const [id, timer] of timers) {
          if (timer.at <= end && (due === null || timer.at < due[1].at)) due = [id, timer];
        }
        if (!due) break;
        timers.delete(due[0]);
        current = Math.max(current, due[1].at);
        due[1].callback();
      }
      current = end;
    },
    // Time passes with the thread blocked (a synchronous dialog): no timer fires.
    block(ms) {
      current += ms;
    },
  };
}

// script(io, control) decides how the run goes; it may return the ended record or a promise.
export function createScriptedEngine() {
  const engine = {
    script: () => ({ status: 'finished', moduleName: 'python_script_1' }),
    stops: 0,
    runs: [],
    run(source, io) {
      engine.runs.push(source);
      return Promise.resolve(engine.script(io, engine));
    },
    stop() {
      engine.stops += 1;
    },
  };
  return engine;
}

// The formatter's interface as the runner uses it, with recognisable results.
export const standInFormatter = {
  formatPythonError: (record, source, rtl) => `report(${record.type}: ${record.message}; ${source.length}; ${rtl})`,
  translateMessage: (text) => `ar(${text})`,
};

export const flush = () => new Promise((resolve) => setImmediate(resolve));
