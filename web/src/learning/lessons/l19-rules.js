// Rules of lesson l19, one per mission step, keyed by the step key. Mission 2 accepts Arabic
// names after في.
const names = /الأسماء\s*=\s*\[/;
const addName = /الأسماء\.إضافة\s*\(/;
const removeName = /الأسماء\.حذف\s*\(/;
const numbers = /أرقام\s*=\s*\[/;
const sortInPlace = /أرقام\.ترتيب\s*\(\s*\)/;

export const rules = [
  { key: 'm0-s0', all: [names] },
  { key: 'm0-s1', all: [addName] },
  { key: 'm0-s2', all: [removeName, /اطبع\s*\(\s*الأسماء\s*\)/] },
  { key: 'm0-s3', all: ['run', names, addName, removeName] },
  { key: 'm1-s0', all: [/إذا\s+["'][^"']+["']\s+في\s+الأسماء\s*:/] },
  { key: 'm1-s1', all: [/الأسماء\.فهرس\s*\(/] },
  { key: 'm1-s2', all: ['run', /في\s+[\w\u0600-\u06FF]+/, /إذا/] },
  { key: 'm2-s0', all: [/الأرقام\s*=\s*\[\s*\d/] },
  { key: 'm2-s1', all: [/رتب\s*\(\s*الأرقام\s*\)/] },
  { key: 'm2-s2', all: [sortInPlace, /اطبع\s*\(\s*الأرقام\s*\)/] },
  { key: 'm2-s3', all: ['run', numbers, sortInPlace] },
];
