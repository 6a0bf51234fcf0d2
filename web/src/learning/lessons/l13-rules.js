// Rules of lesson l13, one per mission step, keyed by the step key. وإلا must start its line
// (the level of its إذا), and each block line is four spaces in (or one tab, which the Tab key
// types).
export const rules = [
  { key: 'm0-s0', all: [/الدرجة\s*=\s*75/] },
  { key: 'm0-s1', all: [/إذا\s+الدرجة\s*>=\s*60\s*:/] },
  { key: 'm0-s2', all: [/إذا\s+الدرجة\s*>=\s*60\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(.*ناجح/] },
  { key: 'm0-s3', all: [/^وإلا\s*:/m] },
  { key: 'm0-s4', all: [/^وإلا\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(.*راسب/m] },
  { key: 'm0-s5', all: ['run', /الدرجة\s*=\s*75/, /إذا\s+الدرجة\s*>=\s*60\s*:/, /وإلا\s*:/] },
  { key: 'm1-s0', all: [/رقم\s*=\s*\d+/] },
  { key: 'm1-s1', all: [/إذا\s+رقم\s*%\s*2\s*==\s*0\s*:/] },
  { key: 'm1-s2', all: [/رقم\s*%\s*2\s*==\s*0\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(.*زوجي/] },
  { key: 'm1-s3', all: [/^وإلا\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(.*فردي/m] },
  { key: 'm1-s4', all: ['run', /رقم\s*%\s*2\s*==\s*0/, /وإلا\s*:/] },
];
