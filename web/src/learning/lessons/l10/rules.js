// Rules of lesson l10, listed by mission and step, one rule a step. Mission 1 converts the
// asked age at once and adds 10; mission 2 asks two numbers, converts both and adds them. The
// learner's name أ may be typed with or without the hamza, and is not the end of a longer name.
// An answer may be kept under a name of its own and converted on a later line; the sum may be
// printed after a label, or kept in a name first, as l06 keeps a result.
import { BEFORE_NAME, eitherOrder, printedValue } from '../../missions/rule-patterns.js';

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

export const missions = [
  [
    { all: [AGE_CONVERTED] },
    { all: [AGE_PLUS_TEN] },
    { all: ['run', AGE_CONVERTED, AGE_PLUS_TEN] },
  ],
  [
    { all: [A_ASKED] },
    { all: [B_ASKED, SUM_PRINTED] },
    { all: ['run', A_ASKED, B_ASKED, SUM_PRINTED] },
  ],
];
