// The runner `brython_run` without the page: one run at a time through an engine, the run clock
// with its confirmation and time limit, and the result. Everything it touches is passed in.
//
// An engine has run(source, io), a promise of { status: 'finished', moduleName },
// { status: 'raised', record } (a plain error record), { status: 'failed', error } (the
// engine itself failed) or { status: 'unavailable', reason } (it cannot run programs; reason, when given, says
// why in Arabic), and stop(), which abandons the run
// under way. io gives the engine log(text) and error(text) for the program's entries,
// pause() and resume(counted) around a dialog that waits for the learner (counted: its time
// counts as run time after all), beforePrompt() as an input() prompt is about to open,
// showPrinted() as the program begins to wait (time.sleep), and
// checkpoint(), for an engine that holds the thread or has just had an answer: it fires what is
// due and returns true once the run must stop. Output is kept bounded: the first and the last
// lines of a long one, the result telling what was left out (noteOmittedOutput).
// An engine whose program starts later than its run (the worker loads the interpreter first)
// pauses the clock until the program runs and calls io.started() then; the memory watch starts
// there.
//
// memoryWatch, where the host watches memory: begin(run) and end(run) around each run, by
// its number. brythonRun.stopRun(run, message) stops that run if it is still under way;
// brythonRun.busy() tells whether a run is under way (stopped ones included, until their
// result is made).
import { failedForError, failedWithMessage, buildRunResult } from './run-outcome.js';
import {
  CONFIRM_QUESTION, RUN_BUSY_MESSAGE, STOP_REFUSED_MESSAGE, STOP_TIME_LIMIT_MESSAGE, unavailableMessage,
} from './run-limits.js';
import { createRunClock } from './run-clock.js';
import { createOutputKeeper } from './output-keeper.js';
import { noteOmittedOutput } from './run-result.js';

// The error stream is translated whole at the end: it keeps less than the output.
const ERROR_STREAM_BOUNDS = {
  headLines: 200, headUnits: 64 * 1024, tailLines: 1000, tailUnits: 256 * 1024,
};
export const OMITTED_ERROR_LINE = '... (حذف جزء من وسط مجرى الأخطاء) ...\n';

// The error stream as kept, the place of what was left out marked in its text.
function keptErrorEntries(keeper) {
  const kept = keeper.kept();
  if (kept.omittedUnits === 0) return [kept.text];
  return [kept.text.slice(0, kept.omittedAt), OMITTED_ERROR_LINE, kept.text.slice(kept.omittedAt)];
}

const noMemoryWatch = { begin() {}, end() {} };

// The formatter whose report stands over the text the learner sees (shown: { source, record },
// record(r) giving r in that text's columns), when the caller gives it: the report is then
// made once, as it is shown.
function formatterOver(shown, formatter) {
  if (!shown || !formatter) return formatter;
  return {
    ...formatter,
    formatPythonError: (record, _source, rightToLeft) => formatter.formatPythonError(shown.record(record), shown.source, rightToLeft),
  };
}

export function createBrythonRun({
  engine, now, setTimer, clearTimer, confirm, readMemory, formatter, limits, memoryWatch = noMemoryWatch,
}) {
  let runCounter = 0; // number of the latest run
  // The run under way, { run, stop, closing } (closing: stopped or ended, no longer to be
  // stopped), from its start until its result is made; null between runs, which never overlap.
  let current = null;

  // onPrompt(printed), when given, is called as an input() prompt is about to open, and as the
  // program begins to wait, with what the program printed so far as the result's fields give
  // it: { stdout, omitted }. shown,
  // when given, is the text the learner sees for source: the report is made over it.
  async function brythonRun(source, { onPrompt = null, shown = null } = {}) {
    const currentFormatter = formatterOver(shown, formatter());
    const { confirmMs, timeLimitMs } = limits();
    if (current) return failedWithMessage([], RUN_BUSY_MESSAGE, source, currentFormatter);
    const run = ++runCounter;
    const state = { run, stop, closing: false };
    current = state;
    let watched = false; // the memory watch of this run has begun
    // Only the first and the last lines of a long output are kept.
    const logKeeper = createOutputKeeper();
    const errorKeeper = createOutputKeeper(ERROR_STREAM_BOUNDS);
    const startedAt = now();
    // The run is judged by its own growth: what earlier runs left behind (a stopped endless
    // loop's heap, say) is not its doing.
    const memoryAtStart = Number(readMemory()) || 0;
    let stopMessage = null; // set once the run is stopped
    let announceStop;
    const stopped = new Promise((resolve) => { announceStop = resolve; });

    function stop(message) {
      if (state.closing) return;
      state.closing = true;
      clock.end();
      // The engine hands over what the program wrote up to the stop before it ends it.
      try {
        engine.stop();
      } finally {
        stopMessage = message;
        announceStop({ status: 'stopped' });
      }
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

    function showPrinted() {
      if (!onPrompt || stopMessage !== null) return;
      const kept = logKeeper.kept();
      try {
        onPrompt(noteOmittedOutput({ stdout: kept.text }, kept));
      } catch (error) {
        console.warn('output so far not shown', error);
      }
    }

    const io = {
      log(text) { if (stopMessage === null) logKeeper.push(text); },
      error(text) { if (stopMessage === null) errorKeeper.push(text); },
      pause: () => clock.pause(),
      // counted: the pause counts as run time (a prompt the learner cancelled).
      resume: (counted = false) => clock.resume(counted),
      beforePrompt: showPrinted,
      showPrinted,
      checkpoint() {
        clock.poll();
        return stopMessage !== null;
      },
      started() {
        if (watched || stopMessage !== null) return;
        watched = true;
        memoryWatch.begin(run);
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
      // The run can no longer be stopped; its result is made next.
      state.closing = true;
      if (watched) memoryWatch.end(run);
    }
    try {
      const kept = logKeeper.kept();
      return noteOmittedOutput(outcome([kept.text], keptErrorEntries(errorKeeper)), kept);
    } finally {
      current = null;
    }

    function outcome(logEntries, errorEntries) {
      if (stopMessage !== null) return failedWithMessage(logEntries, stopMessage, source, currentFormatter, errorEntries);
      if (ended.status === 'unavailable') {
        return failedWithMessage(logEntries, unavailableMessage(ended.reason), source, currentFormatter);
      }
      if (ended.status === 'failed') return failedForError(logEntries, ended.error, source, currentFormatter, errorEntries);
      return buildRunResult({
        ended,
        logEntries,
        errorEntries,
        source,
        formatter: currentFormatter,
        readMemory: () => Math.max(0, (Number(readMemory()) || 0) - memoryAtStart),
        durationMs: () => now() - startedAt,
      });
    }
  }

  // True when the run was still under way and is now stopped.
  brythonRun.stopRun = (run, message) => {
    if (!brythonRun.isRunning(run)) return false;
    current.stop(message);
    return true;
  };
  brythonRun.isRunning = (run) => current !== null && current.run === run && !current.closing;
  brythonRun.busy = () => current !== null;
  // The program that is about to run, for the engine to get ready for.
  brythonRun.expect = (source) => engine.expect?.(source);
  // The program that may run next changed; readSource() gives its text when the engine asks.
  brythonRun.consider = (readSource) => engine.consider?.(readSource);
  return brythonRun;
}
