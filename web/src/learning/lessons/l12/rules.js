// Rules of lesson l12, listed by mission and step, one rule a step. A block line is a line
// after the condition's colon (empty lines and comments may stand between), four spaces in,
// or one tab, which the Tab key types. A condition may stand in brackets, its number on
// either side, and each block prints the message its step shows.
import { BLOCK_STEP as BLOCK, comparison, withCondition } from '../../missions/rule-patterns.js';

const IF = (condition) => withCondition('إذا', condition);
const AT_LEAST = (n) => IF(comparison('الدرجة', '>=', n));
const BELOW_100 = IF(comparison('الرصيد', '<', 100));
const GRADE_SET = /الدرجة\s*=\s*95(?![\d.])/;
const BALANCE_SET = /الرصيد\s*=\s*50(?![\d.])/;
const prints = (head, message) => new RegExp(String.raw`${head}\s*${BLOCK}اطبع\s*\([^\n]*${message}`);
const EXCELLENT = prints(AT_LEAST(90), 'ممتاز');
const LOW = prints(BELOW_100, 'منخفض');
const SEVENTY = prints(AT_LEAST(70), String.raw`(?<![\d.])70(?![\d.])`);
const FIFTY = prints(AT_LEAST(50), String.raw`(?<![\d.])50(?![\d.])`);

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
