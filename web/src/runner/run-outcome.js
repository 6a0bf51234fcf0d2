// Builds the RunResult of one run from what the engine reported: failed, over memory,
// finished with error text, or finished, tested in that order.
import { extractRunErrorInfo, formatRunError } from './errors/run-error.js';
import { MEMORY_ERROR, MEMORY_STDERR, RUN_MEMORY_LIMIT_BYTES } from './run-limits.js';
import { createRunResult } from './run-result.js';

function joined(entries) {
  return (entries ?? []).join('');
}

// What the program wrote to its error stream, translated as the finished outcome's stderr.
function errorStreamText(errorEntries, formatter) {
  const text = joined(errorEntries);
  return text === '' ? '' : (formatter ? formatter.translateMessage(text) : text);
}

// Beside a failure the program's error stream is kept as written when it cannot be translated.
function errorStreamBesideFailure(errorEntries, formatter) {
  try {
    return errorStreamText(errorEntries, formatter);
  } catch {
    return joined(errorEntries);
  }
}

export function failedOutcome(logEntries, record, source, formatter, errorEntries = []) {
  const report = formatRunError(record, source, formatter);
  return createRunResult({
    stdout: joined(logEntries),
    stderr: report,
    error: report,
    errorInfo: record,
    errorOutput: errorStreamBesideFailure(errorEntries, formatter),
  });
}

// A stop, or a failure of the runner itself, told by an error of this name and message.
export function failedWithMessage(logEntries, message, source, formatter, errorEntries = []) {
  return failedForError(logEntries, new Error(message), source, formatter, errorEntries);
}

// ended: { status: 'finished', moduleName } or { status: 'raised', record }.
// formatter: the page's error formatter, or null for none; readMemory gives the run's memory
// figure in bytes (the page's growth over the run).
export function buildRunResult({ ended, logEntries, errorEntries, source, formatter, readMemory, durationMs }) {
  try {
    if (ended.status === 'raised') return failedOutcome(logEntries, ended.record, source, formatter, errorEntries);
    const memory = Number(readMemory()) || 0;
    if (memory > RUN_MEMORY_LIMIT_BYTES) {
      return createRunResult({
        stdout: joined(logEntries),
        stderr: MEMORY_STDERR,
        error: MEMORY_ERROR,
        errorOutput: errorStreamText(errorEntries, formatter),
      });
    }
    return createRunResult({
      stdout: joined(logEntries),
      stderr: errorStreamText(errorEntries, formatter),
      result: { __name__: ended.moduleName },
      durationMs: durationMs(),
    });
  } catch (error) {
    return failedForError(logEntries, error, source, formatter, errorEntries);
  }
}

// The failed outcome for an error of the runner's own; a formatter that fails as well gives
// way to the plain report.
export function failedForError(logEntries, error, source, formatter, errorEntries = []) {
  const record = extractRunErrorInfo(error, source);
  try {
    return failedOutcome(logEntries, record, source, formatter, errorEntries);
  } catch {
    return failedOutcome(logEntries, record, source, null, errorEntries);
  }
}
