// Rules of lesson l10, one per mission step, keyed by the step key. Mission 1 converts the
// asked age at once and adds 10; mission 2 asks two numbers, converts both and adds them. The
// learner's name أ may be typed with or without the hamza, and is not the end of a longer name.
const AGE_CONVERTED = /العمر\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(/;
const AGE_PLUS_TEN = /العمر\s*\+\s*10(?![\d.])|(?<![\d.])10\s*\+\s*العمر/;
const A = String.raw`(?<![\u0600-\u06FF\w])[أاإ]`;
const B = String.raw`(?<![\u0600-\u06FF\w])ب`;
const A_ASKED = new RegExp(String.raw`${A}\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(`);
const B_ASKED = new RegExp(String.raw`${B}\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(`);
const SUM_PRINTED = new RegExp(String.raw`اطبع\s*\(\s*(?:${A}\s*\+\s*ب|ب\s*\+\s*${A})\s*\)`);

export const rules = [
  { key: 'm0-s0', all: [AGE_CONVERTED] },
  { key: 'm0-s1', all: [AGE_PLUS_TEN] },
  { key: 'm0-s2', all: ['run', AGE_CONVERTED, AGE_PLUS_TEN] },
  { key: 'm1-s0', all: [A_ASKED] },
  { key: 'm1-s1', all: [B_ASKED, SUM_PRINTED] },
  { key: 'm1-s2', all: ['run', A_ASKED, B_ASKED, SUM_PRINTED] },
];
