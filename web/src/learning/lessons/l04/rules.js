// Rules of lesson l04, listed by mission and step, one rule a step. Each mission's last step
// needs a clean run and the mission's own lines. The product of mission 3 may stand in
// brackets, as mission 2 taught, its factors in either order, and the total's label may be
// written without its hamza. A sum or a product may have its numbers in either order, and
// each result may be printed after a label, as the model program prints its last one.
import { eitherOrder, printOf } from '../../missions/rule-patterns.js';

const N = (digits) => String.raw`(?<![\d.])${digits}(?![\d.])`;
const print = (value) => new RegExp(printOf(value));
const ADD = print(eitherOrder(N(5), String.raw`\s*\+\s*`, N(3)));
const SUBTRACT = print(String.raw`${N(10)}\s*-\s*${N(4)}`);
const MULTIPLY = print(eitherOrder(N(6), String.raw`\s*\*\s*`, N(7)));
const DIVIDE = print(String.raw`${N(20)}\s*\/\s*${N(4)}`);
const FACTORS = eitherOrder(N(25), String.raw`\s*\*\s*`, N(4));
const PRODUCT = String.raw`(?:${FACTORS}|\(\s*${FACTORS}\s*\))`;
const BOOKS = new RegExp(String.raw`اطبع\s*\(\s*["']ثمن الكتب:["']\s*,\s*${PRODUCT}\s*\)`);
const TOTAL = new RegExp(String.raw`اطبع\s*\(\s*["']ال[إا]جمالي:["']\s*,\s*(?:${PRODUCT}\s*\+\s*10|10\s*\+\s*${PRODUCT})\s*\)`);

export const missions = [
  [
    { all: [ADD] },
    { all: [SUBTRACT] },
    { any: [print(String.raw`\d+\s*\+\s*\d+\s*-\s*\d+`), print(String.raw`\d+\s*-\s*\d+\s*\+\s*\d+`)] },
    { all: ['run', ADD, SUBTRACT] },
  ],
  [
    { all: [MULTIPLY] },
    { all: [DIVIDE] },
    { all: [print(String.raw`\(\s*\d+\s*\+\s*\d+\s*\)\s*\*\s*\d+`)] },
    { all: ['run', MULTIPLY, DIVIDE] },
  ],
  [
    { all: [/اطبع\s*\(\s*["']ثمن الكتب:["']\s*,/] },
    { all: [BOOKS] },
    { all: [TOTAL] },
    { all: ['run', BOOKS, TOTAL] },
  ],
];
