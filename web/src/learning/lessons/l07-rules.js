// Rules of lesson l07, one per mission step, keyed by the step key. The three missions add
// to one program: divisions of 17 by 5, powers, then the remainder of a number by 2, with a
// comment on that line, the one part read in the code as written.
const WHOLE_DIVISION = /اطبع\s*\(\s*17\s*\/\/\s*5\s*\)/;
const REMAINDER = /اطبع\s*\(\s*17\s*%\s*5\s*\)/;
const TWO_TO_EIGHT = /اطبع\s*\(\s*2\s*\*\*\s*8\s*\)/;
const THREE_CUBED = /اطبع\s*\(\s*3\s*\*\*\s*3\s*\)/;
const NUMBER_SET = /عدد\s*=\s*\d+/;
const NUMBER_BY_TWO = /اطبع\s*\(\s*عدد\s*%\s*2\s*\)/;

export const rules = [
  // A single slash: "17 // 5" does not match, since 5 must follow the one slash.
  { key: 'm0-s0', all: [/اطبع\s*\(\s*17\s*\/\s*5\s*\)/] },
  { key: 'm0-s1', all: [WHOLE_DIVISION] },
  { key: 'm0-s2', all: [REMAINDER] },
  { key: 'm0-s3', all: ['run', WHOLE_DIVISION, REMAINDER] },
  { key: 'm1-s0', all: [TWO_TO_EIGHT] },
  { key: 'm1-s1', all: [THREE_CUBED] },
  { key: 'm1-s2', all: [/اطبع\s*\(\s*3\s*\*\s*3\s*\*\s*3\s*\)/] },
  { key: 'm1-s3', all: ['run', TWO_TO_EIGHT, THREE_CUBED] },
  { key: 'm2-s0', all: [NUMBER_SET] },
  { key: 'm2-s1', all: [NUMBER_BY_TWO] },
  { key: 'm2-s2', all: [NUMBER_BY_TWO, { written: /اطبع\s*\(\s*عدد\s*%\s*2\s*\)[ \t]*#.*(?:زوجي|فردي)/ }] },
  { key: 'm2-s3', all: ['run', NUMBER_SET, NUMBER_BY_TWO] },
];
