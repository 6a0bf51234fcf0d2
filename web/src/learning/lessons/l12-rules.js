// Rules of lesson l12, one per mission step, keyed by the step key. A block line is the
// line after the condition's colon, four spaces in (or one tab, which the Tab key types).
export const rules = [
  { key: 'm0-s0', all: [/الدرجة\s*=\s*95/] },
  { key: 'm0-s1', all: [/إذا\s+الدرجة\s*>=\s*90/] },
  { key: 'm0-s2', all: [/إذا\s+الدرجة\s*>=\s*90\s*:/] },
  { key: 'm0-s3', all: [/إذا\s+الدرجة\s*>=\s*90\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(.*ممتاز/] },
  { key: 'm0-s4', all: ['run', /الدرجة\s*=\s*95/, /إذا\s+الدرجة\s*>=\s*90\s*:/, /اطبع\s*\(.*ممتاز/] },
  { key: 'm1-s0', all: [/الرصيد\s*=\s*\d+/] },
  { key: 'm1-s1', all: [/إذا\s+الرصيد\s*<\s*100/] },
  { key: 'm1-s2', all: [/إذا\s+الرصيد\s*<\s*100\s*:/] },
  { key: 'm1-s3', all: [/إذا\s+الرصيد\s*<\s*100\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/] },
  { key: 'm1-s4', all: ['run', /الرصيد\s*=/, /إذا\s+الرصيد\s*<\s*100\s*:/] },
  { key: 'm2-s0', all: [/إذا\s+الدرجة\s*>=\s*70\s*:/] },
  { key: 'm2-s1', all: [/إذا\s+الدرجة\s*>=\s*70\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/] },
  { key: 'm2-s2', all: [/إذا\s+الدرجة\s*>=\s*50\s*:/] },
  { key: 'm2-s3', all: [/إذا\s+الدرجة\s*>=\s*50\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/] },
  { key: 'm2-s4', all: ['run', /إذا\s+الدرجة\s*>=\s*90/, /إذا\s+الدرجة\s*>=\s*70/, /إذا\s+الدرجة\s*>=\s*50/] },
];
