// Rules of lesson l15, listed by mission and step, one rule a step. و and أو must stand as
// words of their own: white space on both sides, or a bracket, since each condition may stand
// in brackets (and so may the whole). Block lines as in the lessons before: a line after the
// colon, four spaces in or one tab, comments and empty lines between allowed. The two
// conditions may come in either order, since و and أو do not depend on it, and each its
// number or text on either side. إذا starts its statement, and each branch of mission 1 prints
// its own message.
import { BLOCK_STEP as BLOCK, comparison, eitherOrder, statement } from '../../missions/rule-patterns.js';

// The word ticks as soon as it is typed, before the blank that will follow it.
const JOIN = (word) => String.raw`(?:(?<=\))\s*|\s+)${word}(?![\u0600-\u06FF\w])\s*`;
const IF = String.raw`${statement('إذا')}(?:\s+|\s*(?=\())\(?\s*`;
const OPTIONAL = (condition) => String.raw`(?:${condition}|\(\s*${condition}\s*\))`;
const ADULT = OPTIONAL(comparison('العمر', '>=', 18));
const PASSED = OPTIONAL(comparison('الدرجة', '>=', 60));
const BOTH = String.raw`${eitherOrder(ADULT, JOIN('و'), PASSED)}\s*\)?\s*`;
const DAY = (day) => OPTIONAL(comparison('اليوم', '==', `["']${day}["']`));
const WEEKEND = String.raw`${eitherOrder(DAY('الجمعة'), JOIN('أو'), DAY('السبت'))}\s*\)?\s*`;
const ACCEPTED = String.raw`${BLOCK}اطبع\s*\([^\n]*(?<!غير\s*)مقبول`;
const ELSE_BLOCK = new RegExp(String.raw`^وإلا\s*${BLOCK}اطبع\s*\([^\n]*غير\s*مقبول`, 'm');
const WEEKEND_BLOCK = new RegExp(String.raw`${IF}${WEEKEND}${BLOCK}اطبع\s*\(`);

export const missions = [
  [
    { all: [/العمر\s*=\s*\d+/, /الدرجة\s*=\s*\d+/] },
    { all: [new RegExp(String.raw`${IF}(?:${ADULT}|${PASSED})${JOIN('و')}`)] },
    { all: [new RegExp(String.raw`${BOTH}:`)] },
    { all: [new RegExp(String.raw`${BOTH}${ACCEPTED}`), ELSE_BLOCK] },
    { all: ['run', new RegExp(String.raw`${IF}${BOTH}${ACCEPTED}`), ELSE_BLOCK] },
  ],
  [
    { all: [/اليوم\s*=\s*["'][^"'\n]+["']/] },
    { all: [new RegExp(String.raw`${IF}(?:${DAY('الجمعة')}|${DAY('السبت')})${JOIN('أو')}`)] },
    { all: [WEEKEND_BLOCK] },
    { all: ['run', WEEKEND_BLOCK] },
  ],
];
