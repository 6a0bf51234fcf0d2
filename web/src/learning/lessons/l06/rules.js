// Rules of lesson l06, listed by mission and step, one rule a step. Each mission's last step
// needs a clean run and the mission's own lines. The learner's names أ and الإجمالي may be
// typed with or without the hamza; a name is whole, so أ is not the end of a longer name. A
// value may be printed after a label, and the sum may be kept in a name of its own first, as
// the lesson keeps a result.
import { BEFORE_NAME, eitherOrder, printOf, printedValue } from '../../missions/rule-patterns.js';

const AGE_SET = /العمر\s*=\s*\d+/;
const AGE_PRINTED = new RegExp(printOf('العمر'));
const A = String.raw`${BEFORE_NAME}[أاإ]`;
const B = String.raw`${BEFORE_NAME}ب`;
const A_SET = new RegExp(String.raw`${A}\s*=\s*\d+`);
const B_SET = new RegExp(String.raw`${B}\s*=\s*\d+`);
const SUM_PRINTED = printedValue(eitherOrder(A, String.raw`\s*\+\s*`, B));
const TOTAL = 'ال[إاأ]جمالي';
const PRODUCT = String.raw`(?:السعر\s*\*\s*الكمية|الكمية\s*\*\s*السعر)`;
const TOTAL_SET = new RegExp(String.raw`${TOTAL}\s*=\s*(?:${PRODUCT}|\(\s*${PRODUCT}\s*\))`);
const TOTAL_PRINTED = new RegExp(String.raw`اطبع\s*\(\s*["']${TOTAL}:["']\s*,\s*${TOTAL}\s*\)`);

export const missions = [
  [
    { all: [/العمر\s*=/] },
    { all: [AGE_SET] },
    { all: [AGE_PRINTED] },
    { all: ['run', AGE_SET, AGE_PRINTED] },
  ],
  [
    { all: [A_SET] },
    { all: [B_SET] },
    { all: [SUM_PRINTED] },
    { all: ['run', A_SET, B_SET, SUM_PRINTED] },
  ],
  [
    { all: [/السعر\s*=\s*\d+/, /الكمية\s*=\s*\d+/] },
    { all: [TOTAL_SET] },
    { all: [TOTAL_PRINTED] },
    { all: ['run', /السعر\s*=/, /الكمية\s*=/, TOTAL_SET, TOTAL_PRINTED] },
  ],
];
