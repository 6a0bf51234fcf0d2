// Rules of lesson l10, one per mission step, keyed by the step key. Mission 1 converts the
// asked age at once and adds 10; mission 2 asks two numbers, converts both and adds them.
const AGE_CONVERTED = /العمر\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(/;
const AGE_PLUS_TEN = /العمر\s*\+\s*10/;

export const rules = [
  { key: 'm0-s0', all: [AGE_CONVERTED] },
  { key: 'm0-s1', all: [AGE_PLUS_TEN] },
  { key: 'm0-s2', all: ['run', AGE_CONVERTED, AGE_PLUS_TEN] },
  { key: 'm1-s0', all: [/أ\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(/] },
  { key: 'm1-s1', all: [/ب\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(/, /اطبع\s*\(\s*أ\s*\+\s*ب\s*\)/] },
  { key: 'm1-s2', all: ['run', /صحيح_لـ\s*\(\s*ادخل\s*\(/, { pattern: /صحيح_لـ/, atLeast: 2 }] },
];
