// Rules of lesson l17, one per mission step, keyed by the step key.
const fruits = /الفواكه\s*=\s*\[/;
const fruitLoop = /لكل\s+فاكهة\s+في\s+الفواكه\s*:/;
const numberLoop = /لكل\s+رقم\s+في\s+نطاق/;
const stopAtSix = /إذا\s+رقم\s*==\s*6\s*:/;
const even = /رقم\s*%\s*2\s*==\s*0/;

export const rules = [
  { key: 'm0-s0', all: [fruits] },
  { key: 'm0-s1', all: [fruitLoop] },
  { key: 'm0-s2', all: [/لكل\s+فاكهة\s+في\s+الفواكه\s*:[ ]*\n +اطبع\s*\(\s*فاكهة\s*\)/] },
  { key: 'm0-s3', all: ['run', fruits, fruitLoop] },
  { key: 'm1-s0', all: [/لكل\s+رقم\s+في\s+نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:/] },
  { key: 'm1-s1', all: [stopAtSix] },
  { key: 'm1-s2', all: [/إذا\s+رقم\s*==\s*6\s*:\s*أوقف/, /اطبع\s*\(\s*رقم\s*\)/] },
  { key: 'm1-s3', all: ['run', numberLoop, stopAtSix, /أوقف/] },
  { key: 'm2-s0', all: [{ pattern: /لكل\s+رقم\s+في\s+نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:/, atLeast: 2 }] },
  { key: 'm2-s1', all: [/إذا\s+رقم\s*%\s*2\s*==\s*0\s*:/] },
  { key: 'm2-s2', all: [/إذا\s+رقم\s*%\s*2\s*==\s*0\s*:\s*أكمل/, { pattern: /اطبع\s*\(\s*رقم\s*\)/, atLeast: 2 }] },
  { key: 'm2-s3', all: ['run', even, /أكمل/] },
];
