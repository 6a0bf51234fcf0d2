// Rules of lesson l02, listed by mission and step, one rule a step. Each mission's last step
// needs a clean run and the mission's own rule. A number may be printed after a label, as
// the model program prints the year.
import { printOf } from '../../missions/rule-patterns.js';

const number = (digits) => new RegExp(printOf(String.raw`${digits}(?![\d.])`));
const HUNDRED = number('100');
const YEAR = number('2025');
const PI = number(String.raw`3\.14`);
const COUNT_TEXT = /اطبع\s*\(\s*["']العدد:["']\s*,/;
const COUNT_LINE = /اطبع\s*\(\s*["']العدد:["']\s*,\s*42\s*\)/;

export const missions = [
  [
    { all: [HUNDRED] },
    { all: [YEAR] },
    { all: ['run', HUNDRED, YEAR] },
  ],
  [
    { all: [number(String.raw`\d+\.\d+`)] },
    { all: [PI] },
    { all: ['run', PI] },
  ],
  [
    { all: [COUNT_TEXT] },
    { all: [COUNT_LINE] },
    { all: ['run', COUNT_LINE] },
  ],
];
