// Rules of lesson l14, one per mission step, keyed by the step key. وإلا_إذا and وإلا must
// start their lines, and each block line is four spaces in (or one tab, which the Tab key
// types).
export const rules = [
  { key: 'm0-s0', all: [/الدرجة\s*=\s*\d+/, /إذا\s+الدرجة\s*>=\s*90\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/] },
  { key: 'm0-s1', all: [/^وإلا_إذا\s+الدرجة\s*>=\s*80\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/m] },
  { key: 'm0-s2', all: [/الدرجة[\s\S]*^وإلا\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/m] },
  { key: 'm0-s3', all: ['run', /إذا\s+الدرجة\s*>=\s*90/, /وإلا_إذا/, /وإلا\s*:/] },
  { key: 'm1-s0', all: [/الحرارة\s*=\s*\d+/] },
  { key: 'm1-s1', all: [/إذا\s+الحرارة\s*>=?\s*30\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/] },
  { key: 'm1-s2', all: [/^وإلا_إذا\s+الحرارة[^\n]*:[ ]*\n(?: {4}|\t)اطبع\s*\(/m, /الحرارة[\s\S]*^وإلا\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/m] },
  { key: 'm1-s3', all: ['run', /الحرارة\s*=/, /وإلا_إذا/] },
];
