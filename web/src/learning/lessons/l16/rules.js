// Rules of lesson l16, listed by mission and step, one rule a step. The repeated line is a
// line after the loop's colon (empty lines and comments may stand between), four spaces in,
// or one tab, which the Tab key types. The number may be printed after a label. The table's
// line prints 3, the sign, the number, "=" and the product, the number and the product outside
// quotes, so that it shows «3 * 1 = 3».
import { BLOCK_STEP as BLOCK, eitherOrder, printOf } from '../../missions/rule-patterns.js';

const RANGE = (...numbers) => String.raw`نطاق\s*\(\s*${numbers.join(String.raw`\s*,\s*`)}\s*\)`;
const LOOP = (...numbers) => String.raw`لكل\s+رقم\s+في\s+${RANGE(...numbers)}\s*`;
const PRINT_NUMBER = printOf('رقم');
const ONE_TO_FIVE = new RegExp(String.raw`${LOOP(1, 6)}${BLOCK}${PRINT_NUMBER}`);
const sign = (mark) => String.raw`["']${mark}["']`;
const THREE_TIMES = String.raw`(?:3\s*,\s*${sign(String.raw`\*`)}|["']3\s*\*\s*["']|["']3["']\s*,\s*${sign(String.raw`\*`)})`;
const PRODUCT = eitherOrder(String.raw`3(?![\d.])`, String.raw`\s*\*\s*`, 'رقم');
const TABLE_LINE = new RegExp(String.raw`${LOOP(1, 11)}${BLOCK}اطبع\s*\(\s*${THREE_TIMES}\s*,\s*رقم\s*,\s*${sign('=')}\s*,\s*${PRODUCT}\s*\)`);
const EVENS = new RegExp(String.raw`${LOOP(0, 11, 2)}${BLOCK}${PRINT_NUMBER}`);

export const missions = [
  [
    { all: [/لكل\s+رقم\s+في/] },
    { all: [new RegExp(LOOP(1, 6))] },
    { all: [ONE_TO_FIVE] },
    { all: ['run', ONE_TO_FIVE] },
  ],
  [
    { all: [new RegExp(String.raw`${LOOP(1, 11)}:`)] },
    { all: [new RegExp(String.raw`${LOOP(1, 11)}${BLOCK}اطبع\s*\(`)] },
    { all: [TABLE_LINE] },
    { all: ['run', TABLE_LINE] },
  ],
  [
    { all: [new RegExp(LOOP(String.raw`\d+`, String.raw`\d+`, String.raw`\d+`))] },
    { all: [new RegExp(String.raw`${LOOP(0, 11, 2)}:`)] },
    { all: [EVENS] },
    { all: ['run', EVENS] },
  ],
];
