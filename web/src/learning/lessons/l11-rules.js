// Rules of lesson l11, one per mission step, keyed by the step key. Mission 1 prints three
// comparisons of numbers; mission 2 compares two variables.
const GREATER = /اطبع\s*\(\s*10\s*>\s*5\s*\)/;
const EQUAL = /اطبع\s*\(\s*3\s*==\s*3\s*\)/;
const LESS = /اطبع\s*\(\s*7\s*<\s*2\s*\)/;
// "أ == 10" does not match: 10 must follow the one sign.
const A_SET = /أ\s*=\s*10/;
const B_SET = /ب\s*=\s*20/;

export const rules = [
  { key: 'm0-s0', all: [GREATER] },
  { key: 'm0-s1', all: [EQUAL] },
  { key: 'm0-s2', all: [LESS] },
  { key: 'm0-s3', all: ['run', GREATER, EQUAL, LESS] },
  { key: 'm1-s0', all: [A_SET] },
  { key: 'm1-s1', all: [B_SET] },
  { key: 'm1-s2', all: [/اطبع\s*\(\s*أ\s*<\s*ب\s*\)/] },
  { key: 'm1-s3', all: [/اطبع\s*\(\s*أ\s*==\s*ب\s*\)/] },
  { key: 'm1-s4', all: ['run', A_SET, B_SET, /اطبع\s*\(\s*أ\s*[><=!]+\s*ب\s*\)/] },
];
