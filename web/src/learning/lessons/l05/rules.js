// Rules of lesson l05, listed by mission and step, one rule a step. Each mission's last step
// needs a clean run and the mission's own lines; mission 3 prints the name of mission 1, so
// it needs that name set somewhere in the program. A print may start with a label, as the
// model program prints the hobby.
import { printOf } from '../../missions/rule-patterns.js';

const print = (value) => new RegExp(printOf(value));
const NAME_SET = /الاسم\s*=\s*["'][^"']+["']/;
const NAME_PRINTED = print('الاسم');
const MESSAGE_SET = /الرسالة\s*=\s*["'][^"']+["']/;
const MESSAGE_PRINTED = print('الرسالة');
const CITY_SET = /المدينة\s*=\s*["'][^"']+["']/;
const COUNTRY_SET = /البلد\s*=\s*["'][^"']+["']/;
const NAME_AND_CITY = print(String.raw`الاسم\s*,\s*المدينة`);
const CITY_AND_COUNTRY = print(String.raw`المدينة\s*,\s*البلد`);

export const missions = [
  [
    { all: [/الاسم\s*=/] },
    { all: [NAME_SET] },
    { all: [NAME_PRINTED] },
    { all: ['run', NAME_SET, NAME_PRINTED] },
  ],
  [
    { all: [MESSAGE_SET] },
    { all: [MESSAGE_PRINTED] },
    { all: [{ pattern: MESSAGE_PRINTED, atLeast: 3 }] },
    { all: ['run', MESSAGE_SET, { pattern: MESSAGE_PRINTED, atLeast: 3 }] },
  ],
  [
    { all: [CITY_SET] },
    { all: [COUNTRY_SET] },
    { all: [NAME_AND_CITY] },
    { all: [CITY_AND_COUNTRY] },
    { all: ['run', /الاسم\s*=/, CITY_SET, COUNTRY_SET, NAME_AND_CITY, CITY_AND_COUNTRY] },
  ],
];
