// window.brython_run without the page: one run at a time through an engine, the run clock
// with its confirmation and time limit, and the result. Everything it touches is passed in.
//
// An engine has run(source, io), a promise of { status: 'finished', moduleName },
// { status: 'raised', record } (a plain error record), { status: 'failed', error } (the
// engine itself failed) or { status: 'unavailable' } (it cannot run programs), and stop(), which abandons the run
// under way. io gives the engine log(text) and error(text) for the program's entries,
// pause() and resume() around a dialog that waits for the learner, and checkpoint() for an
// engine that holds the thread: it fires what is due and returns true once the run must stop.
import { failedForError, failedWithMessage, buildRunResult } from './run-outcome.js';
import {
  CONFIRM_QUESTION, ENGINE_UNAVAILABLE_MESSAGE, RUN_BUSY_MESSAGE, STOP_REFUSED_MESSAGE, STOP_TIME_LIMIT_MESSAGE,
} from './run-limits.js';
import { createRunClock } from './run-clock.js';

export function createBrythonRun({ engine, now, setTimer, clearTimer, confirm, readMemory, formatter, limits }) {
  let running = false; // runs never overlap

  return async function brythonRun(source) {
    const currentFormatter = formatter();
    const { confirmMs, timeLimitMs } = limits();
    if (running) return failedWithMessage([], RUN_BUSY_MESSAGE, source, currentFormatter);
    running = true;
    const logEntries = [];
    const errorEntries = [];
    const startedAt = now();
    let stopMessage = null; // set once the run is stopped
    let announceStop;
    const stopped = new Promise((resolve) => { announceStop = resolve; });

    function stop(message) {
      if (stopMessage !== null) return;
      stopMessage = message;
      clock.end();
      engine.stop();
      announceStop({ status: 'stopped' });
    }

    const clock = createRunClock({
      now,
      setTimer,
      clearTimer,
      confirmMs,
      limitMs: timeLimitMs,
      onConfirmDue() {
        clock.pause();
        let goOn;
        try {
          goOn = confirm(CONFIRM_QUESTION);
        } finally {
          clock.resume();
        }
        if (!goOn) stop(STOP_REFUSED_MESSAGE);
      },
      onLimitDue() {
        stop(STOP_TIME_LIMIT_MESSAGE);
      },
    });

    const io = {
      log(text) { if (stopMessage === null) logEntries.push(text); },
      error(text) { if (stopMessage === null) errorEntries.push(text); },
      pause: () => clock.pause(),
      resume: () => clock.resume(),
      checkpoint() {
        clock.poll();
        return stopMessage !== null;
      },
    };

    let ended;
    try {
      clock.start();
      ended = await Promise.race([engine.run(source, io), stopped]);
    } catch (error) {
      ended = { status: 'failed', error };
    } finally {
      clock.end();
    }
    try {
      if (stopMessage !== null) return failedWithMessage(logEntries, stopMessage, source, currentFormatter, errorEntries);
      if (ended.status === 'unavailable') {
        return failedWithMessage(logEntries, ENGINE_UNAVAILABLE_MESSAGE, source, currentFormatter);
      }
      if (ended.status === 'failed') return failedForError(logEntries, ended.error, source, currentFormatter, errorEntries);
      return buildRunResult({
        ended,
        logEntries,
        errorEntries,
        source,
        formatter: currentFormatter,
        readMemory,
        durationMs: () => now() - startedAt,
      });
    } finally {
      running = false;
    }
  };
}
