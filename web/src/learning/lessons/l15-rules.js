// Rules of lesson l15, one per mission step, keyed by the step key. و and أو must stand as
// words of their own, with white space on both sides.
export const rules = [
  { key: 'm0-s0', all: [/العمر\s*=\s*\d+/, /الدرجة\s*=\s*\d+/] },
  { key: 'm0-s1', all: [/إذا\s+العمر\s*>=\s*18\s+و\s/] },
  { key: 'm0-s2', all: [/العمر\s*>=\s*18\s+و\s+الدرجة\s*>=\s*60\s*:/] },
  { key: 'm0-s3', all: [/الدرجة\s*>=\s*60\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/, /^وإلا\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/m] },
  { key: 'm0-s4', all: ['run', /العمر\s*>=\s*18\s+و\s+الدرجة\s*>=\s*60/, /وإلا\s*:/] },
  { key: 'm1-s0', all: [/اليوم\s*=\s*["'][^"'\n]+["']/] },
  { key: 'm1-s1', all: [/إذا\s+اليوم\s*==\s*["']الجمعة["']\s+أو\s/] },
  { key: 'm1-s2', all: [/اليوم\s*==\s*["']الجمعة["']\s+أو\s+اليوم\s*==\s*["']السبت["']\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/] },
  { key: 'm1-s3', all: ['run', /اليوم\s*==\s*["']الجمعة["']\s+أو\s+اليوم\s*==\s*["']السبت["']/] },
];
