// Rules of lesson l05, one per mission step, keyed by the step key. Each mission's last step
// needs a clean run and the mission's own lines; mission 3 prints the name of mission 1, so
// it needs that name set somewhere in the program. A print may start with a label, as the
// model program prints the hobby.
import { printOf } from '../missions/rule-patterns.js';

const print = (value) => new RegExp(printOf(value));
const NAME_SET = /الاسم\s*=\s*["'][^"']+["']/;
const NAME_PRINTED = print('الاسم');
const MESSAGE_SET = /الرسالة\s*=\s*["'][^"']+["']/;
const MESSAGE_PRINTED = print('الرسالة');
const CITY_SET = /المدينة\s*=\s*["'][^"']+["']/;
const COUNTRY_SET = /البلد\s*=\s*["'][^"']+["']/;
const NAME_AND_CITY = print(String.raw`الاسم\s*,\s*المدينة`);
const CITY_AND_COUNTRY = print(String.raw`المدينة\s*,\s*البلد`);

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
