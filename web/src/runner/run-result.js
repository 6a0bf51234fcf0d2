// The RunResult of one run, declared once: every outcome is made by `createRunResult`, and the
// workbench reads one through `describeRun` instead of telling the outcomes apart by its fields.
// A field is present only in the outcomes that have it.

// failed: the program raised, was stopped, or the result could not be built;
// over memory: it ran to its end past the memory limit; finished: it ran to its end.
export function createRunResult({ stdout, stderr, error, errorInfo, errorOutput, result, durationMs }) {
  const record = {
    stdout, // every outcome: what the program printed, its entries joined in order
    // every outcome: failed: the report; over memory: the memory text; finished: what the
    // program wrote to its error stream, translated ('' for nothing)
    stderr,
  };
  if (error !== undefined) record.error = error; // failed and over memory: the text that tells the failure
  if (errorInfo !== undefined) record.errorInfo = errorInfo; // failed: the record of the failure, or null
  // failed and over memory: what the program wrote to its error stream, so the learner sees it
  if (errorOutput !== undefined) record.errorOutput = errorOutput;
  if (result !== undefined) {
    record.result = result; // finished: the interpreter's module of the run
    record.durationMs = durationMs; // finished: ms from the start of the run until the result was made
  }
  return record;
}

// A long output keeps only its first and last lines (see output-keeper.js): the result then
// tells where in stdout the lines were left out, and how many: omitted { at, lines }.
export function noteOmittedOutput(record, { omittedAt, omittedLines, omittedUnits }) {
  if (omittedUnits > 0) record.omitted = { at: omittedAt, lines: omittedLines };
  return record;
}

// What a result means for the learner, whatever answered (a runner that is not ours may
// leave fields out).
export function describeRun(result) {
  const report = result?.error ? result.error : null;
  const errorStream = String((report ? result.errorOutput : result?.stderr) ?? '');
  return {
    printed: String(result?.stdout ?? ''), // what the program printed
    errorStream, // what it wrote to its error stream ('' for nothing)
    report, // failed or over memory: the text that tells it; null otherwise
    record: report ? (result.errorInfo ?? null) : null, // failed: the record of the failure, or null
    clean: !report && !/\S/.test(errorStream), // ran to its end and wrote nothing to its error stream
    omitted: omittedPart(result), // the lines left out of a long output, or null
  };
}

// { at, lines } of a result whose output lost its middle, checked, or null.
function omittedPart(result) {
  const omitted = result?.omitted;
  const printedLength = String(result?.stdout ?? '').length;
  if (!omitted || !Number.isInteger(omitted.at) || omitted.at < 0 || omitted.at > printedLength) return null;
  return { at: omitted.at, lines: Number.isInteger(omitted.lines) && omitted.lines >= 0 ? omitted.lines : 0 };
}
