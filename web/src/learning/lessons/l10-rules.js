// Rules of lesson l10, one per mission step, keyed by the step key. Mission 1 converts the
// asked age at once and adds 10; mission 2 asks two numbers, converts both and adds them. The
// learner's name أ may be typed with or without the hamza, and is not the end of a longer name.
// An answer may be kept under a name of its own and converted on a later line; the sum may be
// printed after a label, or kept in a name first, as l06 keeps a result.
import { BEFORE_NAME, eitherOrder, printedValue } from '../missions/rule-patterns.js';

const converted = (name) => new RegExp([
  String.raw`${name}\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(`,
  String.raw`^[ \t]*(${BEFORE_NAME}[\u0600-\u06FF\w]+)[ \t]*=[ \t]*ادخل\s*\([\s\S]*${name}\s*=\s*صحيح_لـ\s*\(\s*\1\s*\)`,
].join('|'), 'm');
const AGE_CONVERTED = converted(`${BEFORE_NAME}العمر`);
const AGE_PLUS_TEN = /العمر\s*\+\s*10(?![\d.])|(?<![\d.])10\s*\+\s*العمر/;
const A = String.raw`${BEFORE_NAME}[أاإ]`;
const B = String.raw`${BEFORE_NAME}ب`;
const A_ASKED = converted(A);
const B_ASKED = converted(B);
const SUM_PRINTED = printedValue(eitherOrder(A, String.raw`\s*\+\s*`, B));

export const rules = [
  { key: 'm0-s0', all: [AGE_CONVERTED] },
  { key: 'm0-s1', all: [AGE_PLUS_TEN] },
  { key: 'm0-s2', all: ['run', AGE_CONVERTED, AGE_PLUS_TEN] },
  { key: 'm1-s0', all: [A_ASKED] },
  { key: 'm1-s1', all: [B_ASKED, SUM_PRINTED] },
  { key: 'm1-s2', all: ['run', A_ASKED, B_ASKED, SUM_PRINTED] },
];
