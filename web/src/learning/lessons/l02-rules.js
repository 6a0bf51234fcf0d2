// Rules of lesson l02, one per mission step, keyed by the step key. Each mission's last step
// needs a clean run and the mission's own rule. A number may be printed after a label, as
// the model program prints the year.
import { printOf } from '../missions/rule-patterns.js';

const number = (digits) => new RegExp(printOf(String.raw`${digits}(?![\d.])`));
const HUNDRED = number('100');
const YEAR = number('2025');
const PI = number(String.raw`3\.14`);
const COUNT_TEXT = /اطبع\s*\(\s*["']العدد:["']\s*,/;
const COUNT_LINE = /اطبع\s*\(\s*["']العدد:["']\s*,\s*42\s*\)/;

export const rules = [
  { key: 'm0-s0', all: [HUNDRED] },
  { key: 'm0-s1', all: [YEAR] },
  { key: 'm0-s2', all: ['run', HUNDRED, YEAR] },
  { key: 'm1-s0', all: [number(String.raw`\d+\.\d+`)] },
  { key: 'm1-s1', all: [PI] },
  { key: 'm1-s2', all: ['run', PI] },
  { key: 'm2-s0', all: [COUNT_TEXT] },
  { key: 'm2-s1', all: [COUNT_LINE] },
  { key: 'm2-s2', all: ['run', COUNT_LINE] },
];
