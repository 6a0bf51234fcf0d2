// Rules of lesson l20, listed by mission and step, one rule a step. The counters may carry
// the names the lesson's sections use (العداد, الرقم) as well as the missions' own (عداد,
// رقم); a name is whole, so رقم is not the start of الرقم_السري. A condition may stand in
// brackets, and a loop line is a line after the colon, indented; comments and empty lines
// may stand between. A value may be printed after a label, as the model program prints.
import { BLOCK, printOf, whole, withCondition } from '../../missions/rule-patterns.js';

const NAME = (name) => whole(`(?:ال)?${name}`);
const COUNTER = NAME('عداد');
const NUMBER = NAME('رقم');
const WHILE = (condition) => withCondition('طالما', condition);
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
const FOUND = new RegExp(String.raw`${withCondition('إذا', GUESSED)}\s*:`);
const STOP = new RegExp(whole('أوقف'));

export const missions = [
  [
    { all: [COUNTER_SET] },
    { all: [new RegExp(COUNTER_WHILE)] },
    { all: [COUNTER_LOOP] },
    { all: [new RegExp(String.raw`${COUNTER_WHILE}\s*${BLOCK}${printOf(COUNTER)}`)] },
    { all: [COUNTED] },
    { all: ['run', COUNTER_SET, COUNTER_LOOP, COUNTED] },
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
    { all: [/التخمين\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(/] },
    { all: [FOUND, STOP] },
    { all: ['run', SECRET, FOREVER, FOUND, STOP] },
  ],
];
