// Rules of lesson l09, one per mission step, keyed by the step key. Mission 1 asks for the
// name and greets; mission 2 asks a second question, of any name, and prints its answer.
const NAME_ASKED = /الاسم\s*=\s*ادخل\s*\(/;
const NAME_PRINTED = /اطبع\s*\(.*الاسم/;

export const rules = [
  { key: 'm0-s0', all: [/ادخل\s*\(\s*["'][^"']*["']\s*\)/] },
  { key: 'm0-s1', all: [NAME_ASKED] },
  { key: 'm0-s2', all: [NAME_PRINTED] },
  { key: 'm0-s3', all: ['run', NAME_ASKED, NAME_PRINTED] },
  // Two answers kept in variables, whatever the learner names the second one.
  { key: 'm1-s0', all: [{ pattern: /=\s*ادخل\s*\(/, atLeast: 2 }] },
  { key: 'm1-s1', all: [{ pattern: /اطبع\s*\(/, atLeast: 2 }] },
  { key: 'm1-s2', all: ['run', { pattern: /ادخل\s*\(/, atLeast: 2 }, /اطبع/] },
];
