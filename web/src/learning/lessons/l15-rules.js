// Rules of lesson l15, one per mission step, keyed by the step key. و and أو must stand as
// words of their own: white space on both sides, or a bracket, since each condition may stand
// in brackets (and so may the whole). Block lines as in the lessons before: a line after the
// colon, four spaces in or one tab, comments and empty lines between allowed. The two
// conditions may come in either order, since و and أو do not depend on it.
import { BLOCK_STEP as BLOCK, eitherOrder } from '../missions/rule-patterns.js';

// The word ticks as soon as it is typed, before the blank that will follow it.
const JOIN = (word) => String.raw`(?:(?<=\))\s*|\s+)${word}(?![\u0600-\u06FF\w])\s*`;
const IF = String.raw`إذا(?:\s+|\s*(?=\())\(?\s*`;
const OPTIONAL = (condition) => String.raw`(?:${condition}|\(\s*${condition}\s*\))`;
const ADULT = OPTIONAL(String.raw`العمر\s*>=\s*18(?![\d.])`);
const PASSED = OPTIONAL(String.raw`الدرجة\s*>=\s*60(?![\d.])`);
const BOTH = String.raw`${eitherOrder(ADULT, JOIN('و'), PASSED)}\s*\)?\s*`;
const DAY = (day) => OPTIONAL(String.raw`اليوم\s*==\s*["']${day}["']`);
const WEEKEND = String.raw`${eitherOrder(DAY('الجمعة'), JOIN('أو'), DAY('السبت'))}\s*\)?\s*`;
const ELSE_BLOCK = new RegExp(String.raw`^وإلا\s*${BLOCK}اطبع\s*\(`, 'm');
const WEEKEND_BLOCK = new RegExp(String.raw`${IF}${WEEKEND}${BLOCK}اطبع\s*\(`);

export const rules = [
  { key: 'm0-s0', all: [/العمر\s*=\s*\d+/, /الدرجة\s*=\s*\d+/] },
  { key: 'm0-s1', all: [new RegExp(String.raw`${IF}(?:${ADULT}|${PASSED})${JOIN('و')}`)] },
  { key: 'm0-s2', all: [new RegExp(String.raw`${BOTH}:`)] },
  { key: 'm0-s3', all: [new RegExp(String.raw`${BOTH}${BLOCK}اطبع\s*\(`), ELSE_BLOCK] },
  { key: 'm0-s4', all: ['run', new RegExp(String.raw`${IF}${BOTH}${BLOCK}اطبع\s*\(`), ELSE_BLOCK] },
  { key: 'm1-s0', all: [/اليوم\s*=\s*["'][^"'\n]+["']/] },
  { key: 'm1-s1', all: [new RegExp(String.raw`${IF}(?:${DAY('الجمعة')}|${DAY('السبت')})${JOIN('أو')}`)] },
  { key: 'm1-s2', all: [WEEKEND_BLOCK] },
  { key: 'm1-s3', all: ['run', WEEKEND_BLOCK] },
];
