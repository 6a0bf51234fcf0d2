// The translation of error texts that carry a long value: every rule, phrase and sentence gives
// the same result on a long text as on a short one of the same shape. A pattern that backtracks
// over the value would take hours at these lengths, so finishing is part of what is checked.
// Past a few thousand characters only the text's two ends are translated, its middle kept.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { courseErrorSentences, errorMessageTable } from '../../src/runner/errors/error-tables.js';
import { TRANSLATED_HEAD, TRANSLATED_TAIL, translateMessage } from '../../src/runner/errors/error-translation.js';

const LONG = 50_000;
const HUGE = 1_000_000;
const SHORT = 3;
const run = (n) => 'a'.repeat(n);

// The text made at length n must translate as the text made at a short length, with the short
// runs grown to the long ones: the pieces a phrase carries come through whole.
function assertScales(make, label) {
  const short = translateMessage(make(SHORT));
  const long = translateMessage(make(LONG));
  assertSame(long, short.replaceAll(`Y${run(SHORT)}Y`, `Y${run(LONG)}Y`), label);
}

// The key with its pieces filled: piece number `long` (from 0) of length n, the others short.
const withPieces = (key, long, n) => key.split('{}').reduce((out, part, i) => {
  const piece = i - 1 === long ? `Y${run(n)}Y` : `Z${run(SHORT)}Z`;
  return `${out}${i > 0 ? piece : ''}${part}`;
}, '');
const braces = (text) => text.split('{}').length - 1;
// A sentence that leaves a piece out (an indentation report's line number) has no piece to grow.
const entries = [...errorMessageTable, ...courseErrorSentences].filter(([key, value]) => key.includes('{}') && braces(value) === braces(key));

test('every phrase with pieces translates a long piece whole', () => {
  for (const [key] of entries) {
    for (let long = 0; long < braces(key); long += 1) assertScales((n) => withPieces(key, long, n), `${key} (piece ${long + 1})`);
  }
});

test('a phrase cut off inside its first piece is left as it stands, however long the piece', () => {
  for (const [key] of entries) {
    const head = key.slice(0, key.indexOf('{}'));
    // The run is the rest of the text: nothing after it can complete the phrase.
    assertScales((n) => `${head}Y${run(n)}Y`, key);
    assertScales((n) => `${head}Y${run(n)}Y ${head}`, `${key} (twice)`);
  }
});

// Hand-made texts of about a million characters: the shapes the interpreter's own messages take
// with a long value, and shapes made to defeat a pattern that backtracks. Each row gives the
// text and its translation at size n.
const hugeRows = [
  ['a value missing from a list', (n) => `${run(n)} is not in list`, (n) => `القيمة ${run(n)} ليست في القائمة`],
  ['a quoted value missing from a list', (n) => `'${run(n)}' is not in list`, (n) => `القيمة '${run(n)}' ليست في القائمة`],
  ['one long word', run, run],
  ['a key error of a long key', (n) => `'${run(n)}'`, (n) => `'${run(n)}'`],
  ['blanks inside a long text', (n) => `x${' '.repeat(n)}x`, (n) => `x${' '.repeat(n)}x`],
  ['quotes around short words', (n) => "'a".repeat(n / 2), (n) => "'a".repeat(n / 2)],
  ['a phrase with a broken ending, at both ends of the text', (n) => `a is not in lis ${run(n)} a is not in lis`,
    (n) => `${translateMessage('a is not in lis ')}${run(n)} ${translateMessage('a is not in lis')}`],
  ['a call without parentheses and no question mark after it',
    (n) => `Missing parentheses in call to 'x'. ${'Did you mean '.repeat(n / 13)}`,
    (n) => `نقص أقواس في استدعاء 'x'. ${'Did you mean '.repeat(n / 13)}`],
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

// A text of three million characters, the same message on every line: the passes read its first
// and last few thousand characters, and the middle comes out as it went in, however many
// phrases it holds. Translated whole, no line of it would be left in English.
test('a long text is translated at its two ends and kept as it is between them', () => {
  const line = "name 'x' is not defined\n";
  const text = line.repeat(3_000_000 / line.length);
  const out = translateMessage(text);
  const arabic = translateMessage(line);
  assert.notEqual(arabic, line);
  assert.ok(out.startsWith(arabic.repeat(Math.floor(TRANSLATED_HEAD / line.length) - 1)), 'the head is translated');
  assert.ok(out.endsWith(arabic.repeat(Math.floor(TRANSLATED_TAIL / line.length) - 1)), 'the tail is translated');
  assert.ok(out.includes(text.slice(TRANSLATED_HEAD, text.length - TRANSLATED_TAIL)), 'the middle is kept as it is');
  assert.ok(out.length < text.length + TRANSLATED_HEAD + TRANSLATED_TAIL);
});
