// Rules of lesson l05, one per mission step, keyed by the step key. Each mission's last step
// needs a clean run and the mission's own lines; mission 3 prints the name of mission 1, so
// it needs that name set somewhere in the program.
const NAME_SET = /الاسم\s*=\s*["'][^"']+["']/;
const NAME_PRINTED = /اطبع\s*\(\s*الاسم\s*\)/;
const MESSAGE_SET = /الرسالة\s*=\s*["'][^"']+["']/;
const MESSAGE_PRINTED = /اطبع\s*\(\s*الرسالة\s*\)/;
const CITY_SET = /المدينة\s*=\s*["'][^"']+["']/;
const COUNTRY_SET = /البلد\s*=\s*["'][^"']+["']/;
const NAME_AND_CITY = /اطبع\s*\(\s*الاسم\s*,\s*المدينة\s*\)/;
const CITY_AND_COUNTRY = /اطبع\s*\(\s*المدينة\s*,\s*البلد\s*\)/;

export const rules = [
  { key: 'm0-s0', all: [/الاسم\s*=/] },
  { key: 'm0-s1', all: [NAME_SET] },
  { key: 'm0-s2', all: [NAME_PRINTED] },
  { key: 'm0-s3', all: ['run', NAME_SET, NAME_PRINTED] },
  { key: 'm1-s0', all: [MESSAGE_SET] },
  { key: 'm1-s1', all: [MESSAGE_PRINTED] },
  { key: 'm1-s2', all: [{ pattern: MESSAGE_PRINTED, atLeast: 3 }] },
  { key: 'm1-s3', all: ['run', MESSAGE_SET, { pattern: MESSAGE_PRINTED, atLeast: 3 }] },
  { key: 'm2-s0', all: [CITY_SET] },
  { key: 'm2-s1', all: [COUNTRY_SET] },
  { key: 'm2-s2', all: [NAME_AND_CITY] },
  { key: 'm2-s3', all: [CITY_AND_COUNTRY] },
  { key: 'm2-s4', all: ['run', /الاسم\s*=/, CITY_SET, COUNTRY_SET, NAME_AND_CITY, CITY_AND_COUNTRY] },
];
