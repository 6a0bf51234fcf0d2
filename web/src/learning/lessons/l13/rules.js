// Rules of lesson l13, listed by mission and step, one rule a step. وإلا must start its line
// (the level of its إذا), and each block line is a line after the colon (empty lines and
// comments may stand between), four spaces in, or one tab, which the Tab key types. A
// condition may stand in brackets, its number on either side. Each message is judged under
// its own branch: the one the step names, or the other one of the opposite condition (رقم %
// 2 != 0 with «فردي» first and «زوجي» under وإلا).
import { BLOCK_STEP as BLOCK, comparison, elseOf, withCondition } from '../../missions/rule-patterns.js';

const IF = (condition) => withCondition('إذا', condition);
const GRADE = 'الدرجة';
const PASSED = IF(comparison(GRADE, '>=', 60));
const FAILING = IF(comparison(GRADE, '<', 60));
const REMAINDER = String.raw`(?:رقم\s*%\s*2|\(\s*رقم\s*%\s*2\s*\))`;
const EVEN = IF(comparison(REMAINDER, '==', 0));
const ODD = IF(String.raw`(?:${comparison(REMAINDER, '!=', 0)}|${comparison(REMAINDER, '==', 1)})`);
const GRADE_SET = /الدرجة\s*=\s*75(?![\d.])/;
const PRINTS = (message) => String.raw`\s*${BLOCK}اطبع\s*\([^\n]*${message}`;
// The message under the head's own block, or under the وإلا that follows it.
const under = (head, message) => new RegExp(`${head}${PRINTS(message)}`);
const underElse = (head, message) => new RegExp(`${elseOf(String.raw`${head}\s*:`)}${PRINTS(message)}`, 'm');
const PASSED_BLOCK = { any: [under(PASSED, 'ناجح'), underElse(FAILING, 'ناجح')] };
const FAILED_BLOCK = { any: [underElse(PASSED, 'راسب'), under(FAILING, 'راسب')] };
const EVEN_BLOCK = { any: [under(EVEN, 'زوجي'), underElse(ODD, 'زوجي')] };
const ODD_BLOCK = { any: [underElse(EVEN, 'فردي'), under(ODD, 'فردي')] };

export const missions = [
  [
    { all: [GRADE_SET] },
    { all: [new RegExp(String.raw`(?:${PASSED}|${FAILING})\s*:`)] },
    { all: [PASSED_BLOCK] },
    { all: [/^وإلا\s*:/m] },
    { all: [FAILED_BLOCK] },
    { all: ['run', GRADE_SET, PASSED_BLOCK, FAILED_BLOCK] },
  ],
  [
    { all: [/رقم\s*=\s*\d+/] },
    { all: [new RegExp(String.raw`(?:${EVEN}|${ODD})\s*:`)] },
    { all: [EVEN_BLOCK] },
    { all: [ODD_BLOCK] },
    { all: ['run', EVEN_BLOCK, ODD_BLOCK] },
  ],
];
