// Rules of lesson l09, one per mission step, keyed by the step key. Mission 1 asks for the
// name and greets; mission 2 asks another question, kept under a name of the learner's own
// other than الاسم, and prints that name, so it stands alone as well as under mission 1.
const NAME_ASKED = /الاسم\s*=\s*ادخل\s*\(/;
// The name printed as a name, not inside quotation marks.
const NAME_PRINTED = /اطبع\s*\([^\n]*(?<![\u0600-\u06FF\w"'])الاسم(?![\u0600-\u06FF\w"'])/;
const OTHER_ASKED = String.raw`^[ \t]*(?!الاسم[ \t]*=)([^\s=()#,"']+)[ \t]*=[ \t]*ادخل\s*\(`;
const OTHER_PRINTED = new RegExp(String.raw`${OTHER_ASKED}[\s\S]*اطبع\s*\([^\n]*(?<![\u0600-\u06FF\w"'])\1(?![\u0600-\u06FF\w"'])`, 'm');

export const rules = [
  { key: 'm0-s0', all: [/ادخل\s*\(\s*["'][^"']*["']\s*\)/] },
  { key: 'm0-s1', all: [NAME_ASKED] },
  { key: 'm0-s2', all: [NAME_PRINTED] },
  { key: 'm0-s3', all: ['run', NAME_ASKED, NAME_PRINTED] },
  { key: 'm1-s0', all: [new RegExp(OTHER_ASKED, 'm')] },
  { key: 'm1-s1', all: [OTHER_PRINTED] },
  { key: 'm1-s2', all: ['run', OTHER_PRINTED] },
];
