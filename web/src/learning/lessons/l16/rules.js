// Rules of lesson l16, listed by mission and step, one rule a step. The loop's name is the
// learner's own (رقم in the steps), caught after لكل and asked for wherever the loop's line
// uses it. The repeated line is a line after the loop's colon (empty lines and comments may
// stand between), four spaces in, or one tab, which the Tab key types. The number may be
// printed after a label. The table's line prints 3, the sign, the number, "=" and the
// product, the number and the product outside quotes, so that it shows «3 * 1 = 3»; or joins
// them with + and نص(), a blank written at each join.
import {
  BLOCK_STEP as BLOCK, OWN_NAME, eitherOrder, printOf, statement,
} from '../../missions/rule-patterns.js';

const RANGE = (...numbers) => String.raw`نطاق\s*\(\s*${numbers.join(String.raw`\s*,\s*`)}\s*\)`;
// The loop's name is group 1 of every pattern that holds a loop.
const LOOP_NAMED = String.raw`${statement('لكل')}\s+${OWN_NAME}\s+في`;
const LOOP = (...numbers) => String.raw`${LOOP_NAMED}\s+${RANGE(...numbers)}\s*`;
const NAME = String.raw`\1`;
const PRINT_NUMBER = printOf(NAME);
const ONE_TO_FIVE = new RegExp(String.raw`${LOOP(1, 6)}${BLOCK}${PRINT_NUMBER}`);
const sign = (mark) => String.raw`["']${mark}["']`;
const THREE_TIMES = String.raw`(?:3\s*,\s*${sign(String.raw`\*`)}|["']3\s*\*\s*["']|["']3["']\s*,\s*${sign(String.raw`\*`)})`;
const PRODUCT = eitherOrder(String.raw`3(?![\d.])`, String.raw`\s*\*\s*`, NAME);
const TEXT_OF = (value) => String.raw`نص\s*\(\s*${value}\s*\)`;
const JOINED = String.raw`["']3\s*\*\s+["']\s*\+\s*${TEXT_OF(NAME)}\s*\+\s*["']\s+=\s+["']\s*\+\s*${TEXT_OF(PRODUCT)}`;
const TABLE_LINE = new RegExp(String.raw`${LOOP(1, 11)}${BLOCK}اطبع\s*\(\s*(?:${THREE_TIMES}\s*,\s*${NAME}\s*,\s*${sign('=')}\s*,\s*${PRODUCT}|${JOINED})\s*\)`);
const EVENS = new RegExp(String.raw`${LOOP(0, 11, 2)}${BLOCK}${PRINT_NUMBER}`);

export const missions = [
  [
    { all: [new RegExp(LOOP_NAMED)] },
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
