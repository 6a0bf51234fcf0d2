// Rules of lesson l20, one per mission step, keyed by the step key. The counters may carry
// the names the lesson's sections use (العداد, الرقم) as well as the missions' own (عداد,
// رقم); a name is whole, so رقم is not the start of الرقم_السري. A condition may stand in
// brackets, and a loop line is a line after the colon, indented; comments and empty lines
// may stand between. A value may be printed after a label, as the model program prints.
import { BLOCK, printOf, whole } from '../missions/rule-patterns.js';

const NAME = (name) => whole(`(?:ال)?${name}`);
const COUNTER = NAME('عداد');
const NUMBER = NAME('رقم');
const WHILE = (condition) => String.raw`طالما(?:\s+${condition}|\s*\(\s*${condition}\s*\))`;
const UP_BY_ONE = (name) => String.raw`(?:${name}\s*=\s*${name}\s*\+\s*1|${name}\s*\+=\s*1)(?![\d.])`;

const COUNTER_SET = new RegExp(String.raw`${COUNTER}\s*=\s*1(?![\d.])`);
const COUNTER_WHILE = WHILE(String.raw`${COUNTER}\s*<=\s*5(?![\d.])`);
const COUNTER_LOOP = new RegExp(String.raw`${COUNTER_WHILE}\s*:`);
const COUNTED = new RegExp(String.raw`\n[ \t]+${UP_BY_ONE(COUNTER)}`);
const SUM_START = /المجموع\s*=\s*0(?![\d.])/;
const SUM_LOOP = new RegExp(String.raw`${WHILE(String.raw`${NUMBER}\s*<=\s*10(?![\d.])`)}\s*:`);
const ADD_TO_SUM = new RegExp(String.raw`المجموع\s*=\s*المجموع\s*\+\s*${NUMBER}|المجموع\s*\+=\s*${NUMBER}`);
const SUM_PRINTED = /^اطبع\s*\([^)\n]*المجموع\s*\)/m;
const SECRET = /الرقم_السري\s*=\s*\d+/;
const FOREVER = new RegExp(String.raw`${WHILE('True')}\s*:`);
const GUESSED = String.raw`(?:التخمين\s*==\s*الرقم_السري|الرقم_السري\s*==\s*التخمين)`;
const FOUND = new RegExp(String.raw`إذا(?:\s+${GUESSED}|\s*\(\s*${GUESSED}\s*\))\s*:`);
const STOP = new RegExp(whole('أوقف'));

export const rules = [
  { key: 'm0-s0', all: [COUNTER_SET] },
  { key: 'm0-s1', all: [new RegExp(COUNTER_WHILE)] },
  { key: 'm0-s2', all: [COUNTER_LOOP] },
  { key: 'm0-s3', all: [new RegExp(String.raw`${COUNTER_WHILE}\s*${BLOCK}${printOf(COUNTER)}`)] },
  { key: 'm0-s4', all: [COUNTED] },
  { key: 'm0-s5', all: ['run', COUNTER_SET, COUNTER_LOOP, COUNTED] },
  { key: 'm1-s0', all: [SUM_START] },
  { key: 'm1-s1', all: [new RegExp(String.raw`^[ \t]*${NUMBER}\s*=\s*1(?![\d.])`, 'm')] },
  { key: 'm1-s2', all: [SUM_LOOP] },
  { key: 'm1-s3', all: [ADD_TO_SUM] },
  { key: 'm1-s4', all: [new RegExp(UP_BY_ONE(NUMBER)), SUM_PRINTED] },
  { key: 'm1-s5', all: ['run', SUM_START, SUM_LOOP, ADD_TO_SUM, SUM_PRINTED] },
  { key: 'm2-s0', all: [SECRET] },
  { key: 'm2-s1', all: [FOREVER] },
  { key: 'm2-s2', all: [/التخمين\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(/] },
  { key: 'm2-s3', all: [FOUND, STOP] },
  { key: 'm2-s4', all: ['run', SECRET, FOREVER, FOUND, STOP] },
];
