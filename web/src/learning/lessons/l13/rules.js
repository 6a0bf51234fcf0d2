// Rules of lesson l13, listed by mission and step, one rule a step. وإلا must start its line
// (the level of its إذا), and each block line is a line after the colon (empty lines and
// comments may stand between), four spaces in, or one tab, which the Tab key types. A
// condition may stand in brackets.
import { BLOCK_STEP as BLOCK, withCondition } from '../../missions/rule-patterns.js';

const IF = (condition) => withCondition('إذا', condition);
const PASSED = IF(String.raw`الدرجة\s*>=\s*60(?![\d.])`);
const EVEN = IF(String.raw`(?:رقم\s*%\s*2|\(\s*رقم\s*%\s*2\s*\))\s*==\s*0(?![\d.])`);
const GRADE_SET = /الدرجة\s*=\s*75(?![\d.])/;
const PASSED_BLOCK = new RegExp(String.raw`${PASSED}\s*${BLOCK}اطبع\s*\(.*ناجح`);
const FAILED_BLOCK = new RegExp(String.raw`^وإلا\s*${BLOCK}اطبع\s*\(.*راسب`, 'm');
const EVEN_BLOCK = new RegExp(String.raw`${EVEN}\s*${BLOCK}اطبع\s*\(.*زوجي`);
const ODD_BLOCK = new RegExp(String.raw`^وإلا\s*${BLOCK}اطبع\s*\(.*فردي`, 'm');

export const missions = [
  [
    { all: [GRADE_SET] },
    { all: [new RegExp(String.raw`${PASSED}\s*:`)] },
    { all: [PASSED_BLOCK] },
    { all: [/^وإلا\s*:/m] },
    { all: [FAILED_BLOCK] },
    { all: ['run', GRADE_SET, PASSED_BLOCK, FAILED_BLOCK] },
  ],
  [
    { all: [/رقم\s*=\s*\d+/] },
    { all: [new RegExp(String.raw`${EVEN}\s*:`)] },
    { all: [EVEN_BLOCK] },
    { all: [ODD_BLOCK] },
    { all: ['run', EVEN_BLOCK, ODD_BLOCK] },
  ],
];
