// Rules of lesson l07, listed by mission and step, one rule a step. The three missions add
// to one program: divisions of 17 by 5, powers, then the remainder of a number by 2, with a
// comment on that line, the one part read in the code as written. Each result may be printed
// after a label.
import { printOf } from '../../missions/rule-patterns.js';

const PRINT = (value) => printOf(String.raw`${value}(?![\d.])`);
const print = (value) => new RegExp(PRINT(value));
const WHOLE_DIVISION = print(String.raw`17\s*\/\/\s*5`);
const REMAINDER = print(String.raw`17\s*%\s*5`);
const TWO_TO_EIGHT = print(String.raw`2\s*\*\*\s*8`);
const THREE_CUBED = print(String.raw`3\s*\*\*\s*3`);
const NUMBER_SET = /عدد\s*=\s*\d+/;
const NUMBER_BY_TWO = print(String.raw`عدد\s*%\s*2`);

export const missions = [
  [
    // A single slash: "17 // 5" does not match, since 5 must follow the one slash.
    { all: [print(String.raw`17\s*\/\s*5`)] },
    { all: [WHOLE_DIVISION] },
    { all: [REMAINDER] },
    { all: ['run', WHOLE_DIVISION, REMAINDER] },
  ],
  [
    { all: [TWO_TO_EIGHT] },
    { all: [THREE_CUBED] },
    { all: [print(String.raw`3\s*\*\s*3\s*\*\s*3`)] },
    { all: ['run', TWO_TO_EIGHT, THREE_CUBED] },
  ],
  [
    { all: [NUMBER_SET] },
    { all: [NUMBER_BY_TWO] },
    { all: [NUMBER_BY_TWO, { written: new RegExp(String.raw`${PRINT(String.raw`عدد\s*%\s*2`)}[ \t]*#.*(?:زوجي|فردي)`) }] },
    { all: ['run', NUMBER_SET, NUMBER_BY_TWO] },
  ],
];
