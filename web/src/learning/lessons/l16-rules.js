// Rules of lesson l16, one per mission step, keyed by the step key. The repeated line is the
// line after the loop's colon, four spaces in (or one tab, which the Tab key types).
export const rules = [
  { key: 'm0-s0', all: [/لكل\s+رقم\s+في/] },
  { key: 'm0-s1', all: [/لكل\s+رقم\s+في\s+نطاق\s*\(\s*1\s*,\s*6\s*\)/] },
  { key: 'm0-s2', all: [/نطاق\s*\(\s*1\s*,\s*6\s*\)\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(\s*رقم\s*\)/] },
  { key: 'm0-s3', all: ['run', /لكل\s+رقم\s+في\s+نطاق\s*\(\s*1\s*,\s*6\s*\)\s*:/, /اطبع\s*\(\s*رقم\s*\)/] },
  { key: 'm1-s0', all: [/لكل\s+رقم\s+في\s+نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:/] },
  { key: 'm1-s1', all: [/نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(/] },
  { key: 'm1-s2', all: [/نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(.*3\s*\*\s*رقم/] },
  { key: 'm1-s3', all: ['run', /لكل\s+رقم\s+في\s+نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:/, /3\s*\*\s*رقم/] },
  { key: 'm2-s0', all: [/لكل\s+رقم\s+في\s+نطاق\s*\(\s*\d+\s*,\s*\d+\s*,\s*\d+\s*\)/] },
  { key: 'm2-s1', all: [/لكل\s+رقم\s+في\s+نطاق\s*\(\s*0\s*,\s*11\s*,\s*2\s*\)\s*:/] },
  { key: 'm2-s2', all: [/نطاق\s*\(\s*0\s*,\s*11\s*,\s*2\s*\)\s*:[ ]*\n(?: {4}|\t)اطبع\s*\(\s*رقم\s*\)/] },
  { key: 'm2-s3', all: ['run', /لكل\s+رقم\s+في\s+نطاق\s*\(\s*0\s*,\s*11\s*,\s*2\s*\)\s*:/] },
];
