// Rules of lesson l18, one per mission step, keyed by the step key. Mission 2 accepts Arabic
// names for the list of numbers.
const fruits = /الفواكه\s*=\s*\[/;
const numberList = /[\w\u0600-\u06FF]+\s*=\s*\[\s*\d+/;
const colours = /الألوان\s*=\s*\[/;
const addColour = /الألوان\.إضافة\s*\(/;

export const rules = [
  { key: 'm0-s0', all: [/الفواكه\s*=\s*\[[^\]]+\]/] },
  { key: 'm0-s1', all: [/اطبع\s*\(\s*الفواكه\s*\[\s*0\s*\]\s*\)/] },
  { key: 'm0-s2', all: [/اطبع\s*\(\s*الفواكه\s*\[\s*-1\s*\]\s*\)/] },
  { key: 'm0-s3', all: ['run', fruits, /الفواكه\s*\[\s*0\s*\]/, /الفواكه\s*\[\s*-1\s*\]/] },
  { key: 'm1-s0', all: [numberList] },
  { key: 'm1-s1', all: [/لكل\s+درجة\s+في\s+الدرجات\s*:/, /اطبع\s*\(\s*درجة\s*\)/] },
  { key: 'm1-s2', all: ['run', numberList, /لكل/] },
  { key: 'm2-s0', all: [colours] },
  { key: 'm2-s1', all: [/الألوان\.إضافة\s*\(\s*["'][^"']+["']\s*\)/] },
  { key: 'm2-s2', all: [{ pattern: addColour, atLeast: 2 }, /اطبع\s*\(\s*طول\s*\(\s*الألوان\s*\)\s*\)/] },
  { key: 'm2-s3', all: ['run', colours, addColour, /طول\s*\(\s*الألوان\s*\)/] },
];
