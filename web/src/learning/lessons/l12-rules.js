// Rules of lesson l12, one per mission step, keyed by the step key. A block line is a line
// after the condition's colon (empty lines and comments may stand between), four spaces in,
// or one tab, which the Tab key types. A condition may stand in brackets.
import { BLOCK_STEP as BLOCK } from '../missions/rule-patterns.js';

const IF = (condition) => String.raw`إذا(?:\s+${condition}|\s*\(\s*${condition}\s*\))`;
const AT_LEAST = (n) => IF(String.raw`الدرجة\s*>=\s*${n}(?![\d.])`);
const BELOW_100 = IF(String.raw`الرصيد\s*<\s*100(?![\d.])`);
const GRADE_SET = /الدرجة\s*=\s*95(?![\d.])/;
const BALANCE_SET = /الرصيد\s*=\s*50(?![\d.])/;
const EXCELLENT = new RegExp(String.raw`${AT_LEAST(90)}\s*${BLOCK}اطبع\s*\(.*ممتاز`);
const LOW = new RegExp(String.raw`${BELOW_100}\s*${BLOCK}اطبع\s*\(.*منخفض`);
const SEVENTY = new RegExp(String.raw`${AT_LEAST(70)}\s*${BLOCK}اطبع\s*\(`);
const FIFTY = new RegExp(String.raw`${AT_LEAST(50)}\s*${BLOCK}اطبع\s*\(`);

export const rules = [
  { key: 'm0-s0', all: [GRADE_SET] },
  { key: 'm0-s1', all: [new RegExp(AT_LEAST(90))] },
  { key: 'm0-s2', all: [new RegExp(String.raw`${AT_LEAST(90)}\s*:`)] },
  { key: 'm0-s3', all: [EXCELLENT] },
  { key: 'm0-s4', all: ['run', GRADE_SET, EXCELLENT] },
  { key: 'm1-s0', all: [BALANCE_SET] },
  { key: 'm1-s1', all: [new RegExp(BELOW_100)] },
  { key: 'm1-s2', all: [new RegExp(String.raw`${BELOW_100}\s*:`)] },
  { key: 'm1-s3', all: [LOW] },
  { key: 'm1-s4', all: ['run', BALANCE_SET, LOW] },
  { key: 'm2-s0', all: [new RegExp(String.raw`${AT_LEAST(70)}\s*:`)] },
  { key: 'm2-s1', all: [SEVENTY] },
  { key: 'm2-s2', all: [new RegExp(String.raw`${AT_LEAST(50)}\s*:`)] },
  { key: 'm2-s3', all: [FIFTY] },
  { key: 'm2-s4', all: ['run', /الدرجة\s*=/, SEVENTY, FIFTY] },
];
