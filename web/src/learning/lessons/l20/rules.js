// Rules of lesson l20, listed by mission and step, one rule a step. Mission 1's counter may
// carry any name of the learner's own, caught where it is set to 1 and then asked for in the
// loop's condition, its print and its step of one; mission 2's counter the names the lesson's
// sections use (العداد, الرقم) as well as the mission's own (عداد, رقم); a name is whole, so
// رقم is not the start of الرقم_السري. A condition may stand in brackets, its number on either
// side, and a loop line is a line after the colon, indented; comments and empty lines may
// stand between. A value may be printed after a label, as the model program prints. The game
// loops on True or its Arabic word صحيح, may convert the guess on a line of its own, and
// prints «أحسنت» under its إذا before أوقف and «حاول» after that block.
import {
  AFTER_NAME, BLOCK, BLOCK_LINES, OWN_NAME, comparison, printOf, statement, whole, withCondition,
} from '../../missions/rule-patterns.js';

const NAME = (name) => whole(`(?:ال)?${name}`);
const NUMBER = NAME('رقم');
const WHILE = (condition) => withCondition('طالما', condition);
const UP_BY_ONE = (name) => String.raw`(?:${name}\s*=\s*${name}\s*\+\s*1|${name}\s*\+=\s*1)(?![\d.])`;

// The counter's name is group 1 of every pattern of mission 1. The loop is found first and
// the name caught at it, then its setting to 1 looked for before it, so each loop line is
// read back once rather than every line set to 1 read on to the end.
const COUNTER_SET = String.raw`^[ \t]*${OWN_NAME}\s*=\s*1(?![\d.])`;
const NAMED_WHILE = String.raw`${statement('طالما')}(?=[\s(]*(?:5\s*>=\s*)?${OWN_NAME})(?<=^[ \t]*\1\s*=\s*1(?![\d.])[\s\S]*)`;
const BELOW_SIX = comparison(String.raw`\1`, '<=', 5);
const COUNTER_WHILE = String.raw`${NAMED_WHILE}(?:\s+${BELOW_SIX}|\s*\(\s*${BELOW_SIX}\s*\))`;
const COUNTER_LOOP = String.raw`${COUNTER_WHILE}\s*:`;
const COUNTED = new RegExp(String.raw`${COUNTER_LOOP}[ \t]*\n(?:[^\n]*\n)*?[ \t]+${UP_BY_ONE(String.raw`\1`)}`, 'm');
const SUM_START = /المجموع\s*=\s*0(?![\d.])/;
const SUM_LOOP = new RegExp(String.raw`${WHILE(comparison(NUMBER, '<=', 10))}\s*:`);
const ADD_TO_SUM = new RegExp(String.raw`المجموع\s*=\s*المجموع\s*\+\s*${NUMBER}|المجموع\s*\+=\s*${NUMBER}`);
const SUM_PRINTED = /^اطبع\s*\([^)\n]*المجموع\s*\)/m;
const SECRET = /الرقم_السري\s*=\s*\d+/;
const FOREVER = new RegExp(String.raw`${WHILE('(?:True|صحيح)')}\s*:`);
const GUESS_READ = {
  any: [
    /التخمين\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(/,
    new RegExp(String.raw`${OWN_NAME}\s*=\s*ادخل\s*\([^\n]*\n[\s\S]*?التخمين\s*=\s*صحيح_لـ\s*\(\s*\1\s*\)`),
  ],
};
const GUESSED = String.raw`(?:التخمين\s*==\s*الرقم_السري|الرقم_السري\s*==\s*التخمين)`;
// The إذا's indentation is group 1: its block, lines deeper than it, prints «أحسنت» and then
// stops; «حاول» is printed back at its level, or under its وإلا.
const IN_BLOCK = `${BLOCK_LINES}?`;
const FOUND = new RegExp(String.raw`^([ \t]*)${withCondition('إذا', GUESSED)}\s*:[ \t]*\n${IN_BLOCK}`
  + String.raw`\1[ \t]+اطبع\s*\([^\n]*أحسنت[^\n]*\n${IN_BLOCK}\1[ \t]+أوقف${AFTER_NAME}[^\n]*\n${IN_BLOCK}`
  + String.raw`\1(?:وإلا\s*:[ \t]*\n(?:[ \t]*\n)*\1[ \t]+)?اطبع\s*\([^\n]*حاول`, 'm');

export const missions = [
  [
    { all: [new RegExp(COUNTER_SET, 'm')] },
    { all: [new RegExp(COUNTER_WHILE, 'm')] },
    { all: [new RegExp(COUNTER_LOOP, 'm')] },
    { all: [new RegExp(String.raw`${COUNTER_WHILE}\s*${BLOCK}${printOf(String.raw`\1`)}`, 'm')] },
    { all: [COUNTED] },
    { all: ['run', COUNTED] },
  ],
  [
    { all: [SUM_START] },
    { all: [new RegExp(String.raw`^[ \t]*${NUMBER}\s*=\s*1(?![\d.])`, 'm')] },
    { all: [SUM_LOOP] },
    { all: [ADD_TO_SUM] },
    { all: [new RegExp(UP_BY_ONE(NUMBER)), SUM_PRINTED] },
    { all: ['run', SUM_START, SUM_LOOP, ADD_TO_SUM, SUM_PRINTED] },
  ],
  [
    { all: [SECRET] },
    { all: [FOREVER] },
    { all: [GUESS_READ] },
    { all: [FOUND] },
    { all: ['run', SECRET, FOREVER, FOUND] },
  ],
];
