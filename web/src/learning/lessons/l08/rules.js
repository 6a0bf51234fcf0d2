// Rules of lesson l08, listed by mission and step, one rule a step. Mission 1 prints a name
// and an age separated by commas; mission 2 adds a city and joins a sentence with +, using
// the age of mission 1; its last step needs the name and the age of mission 1 set somewhere in
// the program, so that the introduction is whole. The + glues its parts, so
// each join of the city and the age needs a space written inside the text beside it.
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

export const missions = [
  [
    { all: [/الاسم\s*=\s*["'][^"']+["']/, /العمر\s*=\s*\d+/] },
    // Both names in one print, the first followed by a comma.
    { all: [COMMAS] },
    { all: ['run', COMMAS] },
  ],
  [
    { all: [CITY_SET] },
    { all: [CITY_JOINED, AGE_JOINED, ...CITY_SPACED, ...AGE_SPACED] },
    { all: ['run', /الاسم\s*=/, /العمر\s*=/, CITY_SET, CITY_JOINED, AGE_JOINED, ...CITY_SPACED, ...AGE_SPACED] },
  ],
];
