// Rules of lesson l09, listed by mission and step, one rule a step. Mission 1 asks for the
// name and greets; mission 2 asks another question, kept under a name of the learner's own
// other than الاسم, and prints that name, so it stands alone as well as under mission 1.
const NAME_ASKED = /الاسم\s*=\s*ادخل\s*\(/;
// The name printed as a name, not inside quotation marks.
const NAME_PRINTED = /اطبع\s*\([^\n]*(?<![\u0600-\u06FF\w"'])الاسم(?![\u0600-\u06FF\w"'])/;
const OTHER_ASKED = String.raw`^[ \t]*(?!الاسم[ \t]*=)([^\s=()#,"']+)[ \t]*=[ \t]*ادخل\s*\(`;
const OTHER_PRINTED = new RegExp(String.raw`${OTHER_ASKED}[\s\S]*اطبع\s*\([^\n]*(?<![\u0600-\u06FF\w"'])\1(?![\u0600-\u06FF\w"'])`, 'm');

export const missions = [
  [
    { all: [/ادخل\s*\(\s*["'][^"']*["']\s*\)/] },
    { all: [NAME_ASKED] },
    { all: [NAME_PRINTED] },
    { all: ['run', NAME_ASKED, NAME_PRINTED] },
  ],
  [
    { all: [new RegExp(OTHER_ASKED, 'm')] },
    { all: [OTHER_PRINTED] },
    { all: ['run', OTHER_PRINTED] },
  ],
];
