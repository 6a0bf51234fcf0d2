// Rules of lesson l11, listed by mission and step, one rule a step. Mission 1 prints three
// comparisons of numbers; mission 2 compares two variables. The learner's name أ may be typed
// with or without the hamza, and is not the end of a longer name. Each answer may be printed
// after a label; those of mission 2 may be kept in a name first. A comparison may be read from
// either side, its sign mirrored: 5 < 10 asks what 10 > 5 asks.
import { AFTER_NAME, BEFORE_NAME, comparison, printOf, printedValue } from '../../missions/rule-patterns.js';

const GREATER = new RegExp(printOf(comparison(10, '>', 5)));
const EQUAL = new RegExp(printOf(comparison(3, '==', 3)));
const LESS = new RegExp(printOf(comparison(7, '<', 2)));
const A = String.raw`${BEFORE_NAME}[أاإ]`;
const B = String.raw`${BEFORE_NAME}ب${AFTER_NAME}`;
// "أ == 10" does not match: 10 must follow the one sign.
const A_SET = new RegExp(String.raw`${A}\s*=\s*10(?![\d.])`);
const B_SET = new RegExp(String.raw`${B}\s*=\s*20(?![\d.])`);
const A_LESS = printedValue(comparison(A, '<', B));
const A_EQUAL = printedValue(comparison(A, '==', B));

export const missions = [
  [
    { all: [GREATER] },
    { all: [EQUAL] },
    { all: [LESS] },
    { all: ['run', GREATER, EQUAL, LESS] },
  ],
  [
    { all: [A_SET] },
    { all: [B_SET] },
    { all: [A_LESS] },
    { all: [A_EQUAL] },
    { all: ['run', A_SET, B_SET, A_LESS, A_EQUAL] },
  ],
];
