// Rules of lesson l08, listed by mission and step, one rule a step. Mission 1 prints a name
// and an age separated by commas; mission 2 adds a city and joins a sentence with +, using
// the age of mission 1; its last step needs the name and the age of mission 1 set somewhere in
// the program, so that the introduction is whole. The + glues its parts, so
// each join of the city and the age needs a space written inside the text beside it. The
// sentence may also be kept under a name of the learner's own, on one line, and that name
// printed.
import { OWN_NAME, printOf } from '../../missions/rule-patterns.js';

const COMMAS = /اطبع\s*\(.*الاسم\s*,.*العمر|اطبع\s*\(.*العمر\s*,.*الاسم/;
const CITY_SET = /المدينة\s*=\s*["'][^"']+["']/;
const CITY_JOINED = /اطبع\s*\(.*\+\s*المدينة|اطبع\s*\(.*المدينة\s*\+/;
const AGE_JOINED = /اطبع\s*\(.*\+\s*نص\s*\(\s*العمر\s*\)/;
// Each side of the city and the age: the print's start or end, or a text with a space there.
const CITY_SPACED = [
  /اطبع\s*\(\s*المدينة|[ \t]["']\s*\+\s*المدينة/,
  /المدينة\s*\)|المدينة\s*\+\s*["'][ \t]/,
];
const AGE_SPACED = [
  /اطبع\s*\(\s*نص\s*\(\s*العمر|[ \t]["']\s*\+\s*نص\s*\(\s*العمر/,
  /نص\s*\(\s*العمر\s*\)\s*\)|نص\s*\(\s*العمر\s*\)\s*\+\s*["'][ \t]/,
];

// The same pieces looked for ahead on the line that keeps the sentence, from its = on.
const KEPT_PIECES = [
  String.raw`[^\n]*(?:\+\s*المدينة|المدينة\s*\+)`,
  String.raw`[^\n]*\+\s*نص\s*\(\s*العمر\s*\)`,
  String.raw`[ \t]*المدينة|[^\n]*[ \t]["']\s*\+\s*المدينة`,
  String.raw`[^\n]*المدينة[ \t]*$|[^\n]*المدينة\s*\+\s*["'][ \t]`,
  String.raw`[ \t]*نص\s*\(\s*العمر|[^\n]*[ \t]["']\s*\+\s*نص\s*\(\s*العمر`,
  String.raw`[^\n]*نص\s*\(\s*العمر\s*\)[ \t]*$|[^\n]*نص\s*\(\s*العمر\s*\)\s*\+\s*["'][ \t]`,
];
const KEPT = new RegExp(
  String.raw`^[ \t]*${OWN_NAME}[ \t]*=${KEPT_PIECES.map((piece) => `(?=${piece})`).join('')}[^\n]*\n[\s\S]*${printOf(String.raw`\1`)}`,
  'm',
);
const SENTENCE = { any: [{ all: [CITY_JOINED, AGE_JOINED, ...CITY_SPACED, ...AGE_SPACED] }, KEPT] };

export const missions = [
  [
    { all: [/الاسم\s*=\s*["'][^"']+["']/, /العمر\s*=\s*\d+/] },
    // Both names in one print, the first followed by a comma.
    { all: [COMMAS] },
    { all: ['run', COMMAS] },
  ],
  [
    { all: [CITY_SET] },
    { all: [SENTENCE] },
    { all: ['run', /الاسم\s*=/, /العمر\s*=/, CITY_SET, SENTENCE] },
  ],
];
