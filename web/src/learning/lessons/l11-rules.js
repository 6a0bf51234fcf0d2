// Rules of lesson l11, one per mission step, keyed by the step key. Mission 1 prints three
// comparisons of numbers; mission 2 compares two variables. The learner's name أ may be typed
// with or without the hamza, and is not the end of a longer name.
const GREATER = /اطبع\s*\(\s*10\s*>\s*5\s*\)/;
const EQUAL = /اطبع\s*\(\s*3\s*==\s*3\s*\)/;
const LESS = /اطبع\s*\(\s*7\s*<\s*2\s*\)/;
const A = String.raw`(?<![\u0600-\u06FF\w])[أاإ]`;
const B = String.raw`(?<![\u0600-\u06FF\w])ب`;
// "أ == 10" does not match: 10 must follow the one sign.
const A_SET = new RegExp(String.raw`${A}\s*=\s*10(?![\d.])`);
const B_SET = new RegExp(String.raw`${B}\s*=\s*20(?![\d.])`);
const A_LESS = new RegExp(String.raw`اطبع\s*\(\s*${A}\s*<\s*ب\s*\)`);
const A_EQUAL = new RegExp(String.raw`اطبع\s*\(\s*${A}\s*==\s*ب\s*\)`);

export const rules = [
  { key: 'm0-s0', all: [GREATER] },
  { key: 'm0-s1', all: [EQUAL] },
  { key: 'm0-s2', all: [LESS] },
  { key: 'm0-s3', all: ['run', GREATER, EQUAL, LESS] },
  { key: 'm1-s0', all: [A_SET] },
  { key: 'm1-s1', all: [B_SET] },
  { key: 'm1-s2', all: [A_LESS] },
  { key: 'm1-s3', all: [A_EQUAL] },
  { key: 'm1-s4', all: ['run', A_SET, B_SET, A_LESS, A_EQUAL] },
];
