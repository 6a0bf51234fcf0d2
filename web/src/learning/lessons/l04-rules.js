// Rules of lesson l04, one per mission step, keyed by the step key. Each mission's last step
// needs a clean run and the mission's own lines. The product of mission 3 may stand in
// brackets, as mission 2 taught, its factors in either order, and the total's label may be
// written without its hamza.
const ADD = /اطبع\s*\(\s*5\s*\+\s*3\s*\)/;
const SUBTRACT = /اطبع\s*\(\s*10\s*-\s*4\s*\)/;
const MULTIPLY = /اطبع\s*\(\s*6\s*\*\s*7\s*\)/;
const DIVIDE = /اطبع\s*\(\s*20\s*\/\s*4\s*\)/;
const FACTORS = String.raw`(?:25\s*\*\s*4|4\s*\*\s*25)`;
const PRODUCT = String.raw`(?:${FACTORS}|\(\s*${FACTORS}\s*\))`;
const BOOKS = new RegExp(String.raw`اطبع\s*\(\s*["']ثمن الكتب:["']\s*,\s*${PRODUCT}\s*\)`);
const TOTAL = new RegExp(String.raw`اطبع\s*\(\s*["']ال[إا]جمالي:["']\s*,\s*(?:${PRODUCT}\s*\+\s*10|10\s*\+\s*${PRODUCT})\s*\)`);

export const rules = [
  { key: 'm0-s0', all: [ADD] },
  { key: 'm0-s1', all: [SUBTRACT] },
  { key: 'm0-s2', any: [/اطبع\s*\(\s*\d+\s*\+\s*\d+\s*-\s*\d+\s*\)/, /اطبع\s*\(\s*\d+\s*-\s*\d+\s*\+\s*\d+\s*\)/] },
  { key: 'm0-s3', all: ['run', ADD, SUBTRACT] },
  { key: 'm1-s0', all: [MULTIPLY] },
  { key: 'm1-s1', all: [DIVIDE] },
  { key: 'm1-s2', all: [/اطبع\s*\(\s*\(\s*\d+\s*\+\s*\d+\s*\)\s*\*\s*\d+\s*\)/] },
  { key: 'm1-s3', all: ['run', MULTIPLY, DIVIDE] },
  { key: 'm2-s0', all: [/اطبع\s*\(\s*["']ثمن الكتب:["']\s*,/] },
  { key: 'm2-s1', all: [BOOKS] },
  { key: 'm2-s2', all: [TOTAL] },
  { key: 'm2-s3', all: ['run', BOOKS, TOTAL] },
];
