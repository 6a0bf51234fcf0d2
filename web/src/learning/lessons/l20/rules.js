// Rules of lesson l20, listed by mission and step, one rule a step. The counters of missions 1
// and 2 may carry any name of the learner's own, caught at the loop where it is the condition's
// name and set to 1 before it, and then asked for in the print, the sum and the step of one.
// Mission 2's counter set to 1 counts after the sum's start, so mission 1's counter above it
// ticks nothing of mission 2; one set before it counts once the loop on it is written. A
// condition may stand in brackets, its number on either side, and a loop line is a line after
// the colon, indented; comments and empty lines may stand between. A value may be printed after
// a label, as the model program prints. The game loops on True or its Arabic word صحيح, may
// convert the guess on a line of its own, and prints «أحسنت» under its إذا before أوقف and
// «حاول» after that block.
import {
  AFTER_NAME, BLOCK, BLOCK_LINES, OWN_NAME, comparison, printOf, statement, withCondition,
} from '../../missions/rule-patterns.js';

const WHILE = (condition) => withCondition('طالما', condition);
const UP_BY_ONE = (name) => String.raw`(?:${name}\s*=\s*${name}\s*\+\s*1|${name}\s*\+=\s*1)(?![\d.])`;

// The counter's name is group 1 of every pattern that reads a counted loop, the loop's
// indentation group 2. The loop is found first and the name caught at it, then its setting to
// 1 looked for before it, so each loop line is read back once rather than every line set to 1
// read on to the end; what the loop does is read in its block alone.
const COUNTER_SET = String.raw`^[ \t]*${OWN_NAME}\s*=\s*1(?![\d.])`;
const countedWhile = (bound) => {
  const named = String.raw`${statement('طالما')}(?=[\s(]*(?:${bound}\s*>=\s*)?${OWN_NAME})(?<=^[ \t]*\1\s*=\s*1(?![\d.])[\s\S]*?)`;
  const below = comparison(String.raw`\1`, '<=', bound);
  return String.raw`${named}(?<=^([ \t]*)طالما)(?:\s+${below}|\s*\(\s*${below}\s*\))`;
};
// A line of the loop's block that does `what` with the counter; the block's lines are empty
// or deeper than the loop, two kinds that exclude each other, so the block is read once.
const inLoop = (loop, what) => new RegExp(String.raw`${loop}[ \t]*\n(?:[ \t]*\n|\2[ \t]+\S[^\n]*\n)*?\2[ \t]+${what}`, 'm');
const COUNTER_WHILE = countedWhile(5);
const COUNTER_LOOP = String.raw`${COUNTER_WHILE}\s*:`;
const COUNTED = inLoop(COUNTER_LOOP, UP_BY_ONE(String.raw`\1`));
const SUM_START = /المجموع\s*=\s*0(?![\d.])/;
// A name other than the sum set to 1 on a line after the first المجموع = 0: the text is read
// once from its start, never past that first setting of the sum.
const SUM_COUNTER_SET = new RegExp(String.raw`^(?:(?!المجموع\s*=\s*0(?![\d.]))[\s\S])*المجموع\s*=\s*0(?![\d.])`
  + String.raw`[^\n]*\n(?:[^\n]*\n)*?[ \t]*(?!المجموع${AFTER_NAME})${OWN_NAME}\s*=\s*1(?![\d.])`);
const SUM_LOOP_HEAD = String.raw`${countedWhile(10)}\s*:`;
const SUM_LOOP = new RegExp(SUM_LOOP_HEAD, 'm');
const ADD_TO_SUM = inLoop(SUM_LOOP_HEAD, String.raw`(?:المجموع\s*=\s*المجموع\s*\+\s*\1|المجموع\s*\+=\s*\1)${AFTER_NAME}`);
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
    { any: [SUM_COUNTER_SET, SUM_LOOP] },
    { all: [SUM_LOOP] },
    { all: [ADD_TO_SUM] },
    { all: [inLoop(SUM_LOOP_HEAD, UP_BY_ONE(String.raw`\1`)), SUM_PRINTED] },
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
