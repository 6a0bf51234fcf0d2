// Rules of lesson l12, listed by mission and step, one rule a step. A block line is a line
// after the condition's colon (empty lines and comments may stand between), four spaces in,
// or one tab, which the Tab key types. A condition may stand in brackets.
import { BLOCK_STEP as BLOCK, withCondition } from '../../missions/rule-patterns.js';

const IF = (condition) => withCondition('إذا', condition);
const AT_LEAST = (n) => IF(String.raw`الدرجة\s*>=\s*${n}(?![\d.])`);
const BELOW_100 = IF(String.raw`الرصيد\s*<\s*100(?![\d.])`);
const GRADE_SET = /الدرجة\s*=\s*95(?![\d.])/;
const BALANCE_SET = /الرصيد\s*=\s*50(?![\d.])/;
const EXCELLENT = new RegExp(String.raw`${AT_LEAST(90)}\s*${BLOCK}اطبع\s*\(.*ممتاز`);
const LOW = new RegExp(String.raw`${BELOW_100}\s*${BLOCK}اطبع\s*\(.*منخفض`);
const SEVENTY = new RegExp(String.raw`${AT_LEAST(70)}\s*${BLOCK}اطبع\s*\(`);
const FIFTY = new RegExp(String.raw`${AT_LEAST(50)}\s*${BLOCK}اطبع\s*\(`);

export const missions = [
  [
    { all: [GRADE_SET] },
    { all: [new RegExp(AT_LEAST(90))] },
    { all: [new RegExp(String.raw`${AT_LEAST(90)}\s*:`)] },
    { all: [EXCELLENT] },
    { all: ['run', GRADE_SET, EXCELLENT] },
  ],
  [
    { all: [BALANCE_SET] },
    { all: [new RegExp(BELOW_100)] },
    { all: [new RegExp(String.raw`${BELOW_100}\s*:`)] },
    { all: [LOW] },
    { all: ['run', BALANCE_SET, LOW] },
  ],
  [
    { all: [new RegExp(String.raw`${AT_LEAST(70)}\s*:`)] },
    { all: [SEVENTY] },
    { all: [new RegExp(String.raw`${AT_LEAST(50)}\s*:`)] },
    { all: [FIFTY] },
    { all: ['run', /الدرجة\s*=/, SEVENTY, FIFTY] },
  ],
];
