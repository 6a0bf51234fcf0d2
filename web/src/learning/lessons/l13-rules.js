// Rules of lesson l13, one per mission step, keyed by the step key. وإلا must start its line
// (the level of its إذا), and each block line is a line after the colon (empty lines and
// comments may stand between), four spaces in, or one tab, which the Tab key types. A
// condition may stand in brackets.
import { BLOCK_STEP as BLOCK } from '../missions/rule-patterns.js';

const IF = (condition) => String.raw`إذا(?:\s+${condition}|\s*\(\s*${condition}\s*\))`;
const PASSED = IF(String.raw`الدرجة\s*>=\s*60(?![\d.])`);
const EVEN = IF(String.raw`(?:رقم\s*%\s*2|\(\s*رقم\s*%\s*2\s*\))\s*==\s*0(?![\d.])`);
const GRADE_SET = /الدرجة\s*=\s*75(?![\d.])/;
const PASSED_BLOCK = new RegExp(String.raw`${PASSED}\s*${BLOCK}اطبع\s*\(.*ناجح`);
const FAILED_BLOCK = new RegExp(String.raw`^وإلا\s*${BLOCK}اطبع\s*\(.*راسب`, 'm');
const EVEN_BLOCK = new RegExp(String.raw`${EVEN}\s*${BLOCK}اطبع\s*\(.*زوجي`);
const ODD_BLOCK = new RegExp(String.raw`^وإلا\s*${BLOCK}اطبع\s*\(.*فردي`, 'm');

export const rules = [
  { key: 'm0-s0', all: [GRADE_SET] },
  { key: 'm0-s1', all: [new RegExp(String.raw`${PASSED}\s*:`)] },
  { key: 'm0-s2', all: [PASSED_BLOCK] },
  { key: 'm0-s3', all: [/^وإلا\s*:/m] },
  { key: 'm0-s4', all: [FAILED_BLOCK] },
  { key: 'm0-s5', all: ['run', GRADE_SET, PASSED_BLOCK, FAILED_BLOCK] },
  { key: 'm1-s0', all: [/رقم\s*=\s*\d+/] },
  { key: 'm1-s1', all: [new RegExp(String.raw`${EVEN}\s*:`)] },
  { key: 'm1-s2', all: [EVEN_BLOCK] },
  { key: 'm1-s3', all: [ODD_BLOCK] },
  { key: 'm1-s4', all: ['run', EVEN_BLOCK, ODD_BLOCK] },
];
