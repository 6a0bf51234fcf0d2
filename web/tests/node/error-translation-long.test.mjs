// The translation of error texts that carry a long value: every rule, phrase and sentence gives
// the same result on a long text as on a short one of the same shape. A pattern that backtracks
// over the value would take hours at these lengths, so finishing is part of what is checked.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { courseErrorSentences, errorMessageTable } from '../../src/runner/errors/error-tables.js';
import { translateMessage } from '../../src/runner/errors/error-translation.js';

const LONG = 50_000;
const HUGE = 1_000_000;
const SHORT = 3;
const run = (n) => 'a'.repeat(n);

// The text made at length n must translate as the text made at a short length, with the short
// runs grown to the long ones: the pieces a phrase carries come through whole.
function assertScales(make, label) {
  const short = translateMessage(make(SHORT));
  const long = translateMessage(make(LONG));
  assertSame(long, short.replaceAll(`Z${run(SHORT)}Z`, `Z${run(LONG)}Z`), label);
}

const withPieces = (key, piece) => key.split('{}').join(piece);
const entries = [...errorMessageTable, ...courseErrorSentences].filter(([key]) => key.includes('{}'));

test('every phrase with pieces translates a long piece whole', () => {
  for (const [key] of entries) assertScales((n) => withPieces(key, `Z${run(n)}Z`), key);
});

test('a phrase cut off inside its first piece is left as it stands, however long the piece', () => {
  for (const [key] of entries) {
    const head = key.slice(0, key.indexOf('{}'));
    // The run is the rest of the text: nothing after it can complete the phrase.
    assertScales((n) => `${head}Z${run(n)}Z`, key);
    assertScales((n) => `${head}Z${run(n)}Z ${head}`, `${key} (twice)`);
  }
});

// Hand-made texts of about a million characters: the shapes the interpreter's own messages take
// with a long value, and shapes made to defeat a pattern that backtracks. Each row gives the
// text and its translation at size n.
const hugeRows = [
  ['a value missing from a list', (n) => `${run(n)} is not in list`, (n) => `القيمة ${run(n)} ليست في القائمة`],
  ['a quoted value missing from a list', (n) => `'${run(n)}' is not in list`, (n) => `'${run(n)}' هو ليس في قائمة`],
  ['one long word', run, run],
  ['a key error of a long key', (n) => `'${run(n)}'`, (n) => `'${run(n)}'`],
  ['blanks inside a long text', (n) => `x${' '.repeat(n)}x`, (n) => `x${' '.repeat(n)}x`],
  ['quotes around short words', (n) => "'a".repeat(n / 2), (n) => "'a".repeat(n / 2)],
  ['a phrase with a broken ending, many times', (n) => 'a is not in lis '.repeat(n / 16),
    (n) => translateMessage('a is not in lis ').repeat(n / 16)],
  ['a call without parentheses and no question mark after it',
    (n) => `Missing parentheses in call to 'x'. ${'Did you mean '.repeat(n / 13)}`,
    (n) => `نقص أقواس في استدعاء 'x'. ${'Did you mean '.repeat(n / 13)}`],
  ['many calls without parentheses', (n) => "Missing parentheses in call to 'x' Did you mean ".repeat(n / 50),
    (n) => "نقص أقواس في استدعاء 'x' Did you mean ".repeat(n / 50)],
  ['an unclosed bracket named in a long line', (n) => `'(' was never closed ${run(n)}`, (n) => `القوس '(' لم يغلق ${run(n)}`],
  ['a name of a million letters', (n) => `name '${run(n)}' is not defined`, (n) => `الاسم '${run(n)}' غير معرف`],
  ['a value error of a long text', (n) => `ValueError: invalid literal for int() with base 10: '${run(n)}'`,
    (n) => translateMessage("ValueError: invalid literal for int() with base 10: 'a'").replace("'a'", `'${run(n)}'`)],
];

// Compares without printing a million characters when the texts differ.
function assertSame(actual, expected, label) {
  if (actual === expected) return;
  const at = [...actual].findIndex((ch, i) => ch !== expected[i]);
  assert.fail(`${label}: lengths ${actual.length} and ${expected.length}, first difference at ${at}: `
    + `${JSON.stringify(actual.slice(Math.max(0, at - 40), at + 40))} / ${JSON.stringify(expected.slice(Math.max(0, at - 40), at + 40))}`);
}

test('texts of a million characters translate as short ones do', () => {
  for (const [label, make, expected] of hugeRows) {
    assertSame(translateMessage(make(48)), expected(48), `${label} (short)`);
    assertSame(translateMessage(make(HUGE)), expected(HUGE), label);
  }
});
