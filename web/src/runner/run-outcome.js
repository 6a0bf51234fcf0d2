// Builds the RunResult of one run from what the engine reported: failed, over memory,
// finished with error text, or finished, tested in that order.
import { extractRunErrorInfo, formatRunError } from './run-error.js';
import { MEMORY_ERROR, MEMORY_STDERR, RUN_MEMORY_LIMIT_BYTES } from './run-limits.js';

function joined(entries) {
  return entries.join('');
}

export function failedOutcome(logEntries, record, source, formatter) {
  const report = formatRunError(record, source, formatter);
  return { stdout: joined(logEntries), stderr: report, error: report, errorInfo: record };
}

// A stop, or a failure of the runner itself, told by an error of this name and message.
export function failedWithMessage(logEntries, message, source, formatter) {
  return failedForError(logEntries, new Error(message), source, formatter);
}

// ended: { status: 'finished', moduleName } or { status: 'raised', record }.
// formatter: window.ErrorFormatter or null; readMemory gives the page's figure in bytes.
export function buildRunResult({ ended, logEntries, errorEntries, source, formatter, readMemory, durationMs }) {
  try {
    if (ended.status === 'raised') return failedOutcome(logEntries, ended.record, source, formatter);
    const memory = Number(readMemory()) || 0;
    if (memory > RUN_MEMORY_LIMIT_BYTES) {
      return { stdout: joined(logEntries), stderr: MEMORY_STDERR, error: MEMORY_ERROR };
    }
    const errorText = joined(errorEntries);
    const stderr = errorText === '' ? '' : (formatter ? formatter.translateMessage(errorText) : errorText);
    return {
      stdout: joined(logEntries),
      stderr,
      result: { __name__: ended.moduleName },
      durationMs: durationMs(),
    };
  } catch (error) {
    return failedForError(logEntries, error, source, formatter);
  }
}

// The failed outcome for an error of the runner's own; a formatter that fails as well gives
// way to the plain report.
export function failedForError(logEntries, error, source, formatter) {
  const record = extractRunErrorInfo(error, source);
  try {
    return failedOutcome(logEntries, record, source, formatter);
  } catch {
    return failedOutcome(logEntries, record, source, null);
  }
}
