// Rules of lesson l18, listed by mission and step, one rule a step. Mission 2 accepts Arabic
// names for the list of numbers; the name الألوان may be typed with or without the hamza. A
// loop's line is a line after its colon, indented; comments and empty lines may stand between.
// A value may be printed after a label, as the model program prints, and the count may be
// kept in a name first. The loop's name is the learner's own (درجة in the step), caught after
// لكل and asked for in its print; the last fruit may be reached from the list's length too.
import { BLOCK, OWN_NAME, printOf, printedValue } from '../../missions/rule-patterns.js';

const FRUITS = /الفواكه\s*=\s*\[/;
const FIRST = new RegExp(printOf(String.raw`الفواكه\s*\[\s*0\s*\]`));
const LAST = new RegExp(printOf(String.raw`الفواكه\s*\[\s*(?:-\s*1|طول\s*\(\s*الفواكه\s*\)\s*-\s*1)\s*\]`));
const NUMBER_LIST = /[\w\u0600-\u06FF]+\s*=\s*\[\s*\d+/;
const GRADES_PRINTED = new RegExp(String.raw`لكل\s+${OWN_NAME}\s+في\s+الدرجات\s*${BLOCK}${printOf(String.raw`\1`)}`);
const COLOURS = 'ال[أاإ]لوان';
const COLOURS_SET = new RegExp(String.raw`${COLOURS}\s*=\s*\[`);
const ADD_COLOUR = new RegExp(String.raw`${COLOURS}\.إضافة\s*\(\s*["'][^"'\n]+["']\s*\)`);
const COUNT_PRINTED = printedValue(String.raw`طول\s*\(\s*${COLOURS}\s*\)`);

export const missions = [
  [
    { all: [/الفواكه\s*=\s*\[[^\]]+\]/] },
    { all: [FIRST] },
    { all: [LAST] },
    { all: ['run', FRUITS, FIRST, LAST] },
  ],
  [
    { all: [NUMBER_LIST] },
    { all: [GRADES_PRINTED] },
    { all: ['run', NUMBER_LIST, GRADES_PRINTED] },
  ],
  [
    { all: [COLOURS_SET] },
    { all: [ADD_COLOUR] },
    { all: [{ pattern: ADD_COLOUR, atLeast: 2 }, COUNT_PRINTED] },
    { all: ['run', COLOURS_SET, { pattern: ADD_COLOUR, atLeast: 2 }, COUNT_PRINTED] },
  ],
];
