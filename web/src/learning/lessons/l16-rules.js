// Rules of lesson l16, one per mission step, keyed by the step key. The repeated line is a
// line after the loop's colon (empty lines and comments may stand between), four spaces in,
// or one tab, which the Tab key types. The table's product closes its print, outside quotes.
const BLOCK = String.raw`:[ \t]*\n(?:[ \t]*\n)*(?: {4}|\t)`;
const RANGE = (...numbers) => String.raw`نطاق\s*\(\s*${numbers.join(String.raw`\s*,\s*`)}\s*\)`;
const LOOP = (...numbers) => String.raw`لكل\s+رقم\s+في\s+${RANGE(...numbers)}\s*`;
const PRINT_NUMBER = String.raw`اطبع\s*\(\s*رقم\s*\)`;
const ONE_TO_FIVE = new RegExp(String.raw`${LOOP(1, 6)}${BLOCK}${PRINT_NUMBER}`);
const TABLE_LINE = new RegExp(String.raw`${LOOP(1, 11)}${BLOCK}اطبع\s*\(.*,\s*(?:3\s*\*\s*رقم|رقم\s*\*\s*3)\s*\)`);
const EVENS = new RegExp(String.raw`${LOOP(0, 11, 2)}${BLOCK}${PRINT_NUMBER}`);

export const rules = [
  { key: 'm0-s0', all: [/لكل\s+رقم\s+في/] },
  { key: 'm0-s1', all: [new RegExp(LOOP(1, 6))] },
  { key: 'm0-s2', all: [ONE_TO_FIVE] },
  { key: 'm0-s3', all: ['run', ONE_TO_FIVE] },
  { key: 'm1-s0', all: [new RegExp(String.raw`${LOOP(1, 11)}:`)] },
  { key: 'm1-s1', all: [new RegExp(String.raw`${LOOP(1, 11)}${BLOCK}اطبع\s*\(`)] },
  { key: 'm1-s2', all: [TABLE_LINE] },
  { key: 'm1-s3', all: ['run', TABLE_LINE] },
  { key: 'm2-s0', all: [new RegExp(LOOP(String.raw`\d+`, String.raw`\d+`, String.raw`\d+`))] },
  { key: 'm2-s1', all: [new RegExp(String.raw`${LOOP(0, 11, 2)}:`)] },
  { key: 'm2-s2', all: [EVENS] },
  { key: 'm2-s3', all: ['run', EVENS] },
];
