// The mistakes the lessons name, run as the Run button runs them (the translator, the real
// interpreter, the columns taken back to the learner's line) and reported as the terminal
// reports them: every report wholly Arabic, saying what to write instead.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { toEditorColumn, translateArabicPythonWithColumns } from '../../src/language/translator.js';
import { caretIndex, createErrorFormatter } from '../../src/runner/errors/error-formatter.js';
import { prepareInterpreter, runProgram } from '../../src/runner/worker/interpreter-run.js';
import { loadBrython } from '../../../scripts/brython-node.mjs';
import { COURSE_ERROR_REPORTS, FOLLOWED_ADVICE, proseOf } from '../support/course-error-reports.mjs';

let brython;
before(() => {
  brython = loadBrython();
  prepareInterpreter(brython.B, brython.context.console);
});

const formatter = createErrorFormatter({ createMeasureContext: () => null });

// The report's lines, its caret line (spaces, "^" and tildes) left out: where the caret
// stands depends on the fonts of the page; which character it stands under does not.
function report(code) {
  const { text, columnMaps } = translateArabicPythonWithColumns(code);
  brython.take();
  const ended = runProgram(brython.B, text);
  assert.equal(ended.status, 'raised', `${code} fails`);
  const record = { ...ended.record };
  for (const field of ['offset', 'end_offset']) {
    if (Number.isInteger(record.lineno) && typeof record[field] === 'number') record[field] = toEditorColumn(columnMaps, record.lineno, record[field]);
  }
  const lines = formatter.formatPythonError(record, code, true).split('\n').filter((line) => !/^ *\^~*$/.test(line));
  const caret = caretIndex(record, code);
  // The report's second line is the faulty line, after four spaces.
  return { lines, caretAt: caret === null ? null : lines[1].slice(4 + caret) };
}

test('every mistake a lesson names gets a whole Arabic report that says what to write', () => {
  for (const [code, expected, caretAt] of COURSE_ERROR_REPORTS) {
    const { lines, caretAt: shown } = report(code);
    assert.deepEqual(lines, expected, code);
    if (caretAt !== undefined) assert.ok(shown?.startsWith(caretAt), `${code}: the caret stands at ${JSON.stringify(shown)}`);
    assert.doesNotMatch(proseOf(lines.at(-1)), /[A-Za-z]/, `${code}: no English outside code`);
    assert.ok(!lines.at(-1).endsWith('خطأ نحوي: خطأ نحوي'), code);
  }
});

// A report is judged by where its advice leads: the program written as it says runs, without
// that error or another, and prints what the learner meant.
test('following a report\'s advice gives a program that runs and prints what was meant', () => {
  for (const [mistake, advice, followed, printed] of FOLLOWED_ADVICE) {
    const said = report(mistake).lines.at(-1);
    assert.ok(said.includes(advice), `${mistake}: ${said}`);
    for (const [, code] of advice.matchAll(/`([^`]+)`/g)) {
      // Code quoting the mistake itself (`؛`, `&&`) is not the mend.
      if (!code.includes('...') && !mistake.includes(code)) assert.ok(followed.includes(code), `${followed} writes ${code} as the advice says`);
    }
    brython.take();
    const ended = runProgram(brython.B, translateArabicPythonWithColumns(followed).text);
    assert.equal(ended.status, 'finished', `${followed}: ${ended.record?.type} ${ended.record?.message}`);
    assert.equal(brython.take().log, printed, followed);
  }
});
