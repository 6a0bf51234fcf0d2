// Rules of lesson l19, listed by mission and step, one rule a step. The names الأسماء and
// الأرقام may be typed with or without the hamza; mission 2 searches the list of mission 1,
// which it needs set somewhere in the program. A list may be printed after a label, and the
// sorted copy kept in a name first.
import { printOf, printedValue, withCondition } from '../../missions/rule-patterns.js';

const NAMES = 'ال[أاإ]سماء';
const NUMBERS = 'ال[أاإ]رقام';
const NAMES_SET = new RegExp(String.raw`${NAMES}\s*=\s*\[`);
const ADD_NAME = new RegExp(String.raw`${NAMES}\.إضافة\s*\(`);
const REMOVE_NAME = new RegExp(String.raw`${NAMES}\.حذف\s*\(`);
const NAMES_PRINTED = new RegExp(printOf(NAMES));
const MEMBER = String.raw`["'][^"'\n]+["']\s+في\s+${NAMES}`;
const ASKED = new RegExp(String.raw`${withCondition('إذا', MEMBER)}\s*:`);
const POSITION = new RegExp(String.raw`${NAMES}\.فهرس\s*\(`);
const NUMBERS_SET = new RegExp(String.raw`${NUMBERS}\s*=\s*\[\s*\d`);
const SORT_IN_PLACE = new RegExp(String.raw`${NUMBERS}\.ترتيب\s*\(\s*\)`);

export const missions = [
  [
    { all: [NAMES_SET] },
    { all: [ADD_NAME] },
    { all: [REMOVE_NAME, NAMES_PRINTED] },
    { all: ['run', NAMES_SET, ADD_NAME, REMOVE_NAME] },
  ],
  [
    { all: [ASKED] },
    { all: [POSITION] },
    { all: ['run', NAMES_SET, ASKED, POSITION] },
  ],
  [
    { all: [NUMBERS_SET] },
    { all: [printedValue(String.raw`رتب\s*\(\s*${NUMBERS}\s*\)`)] },
    { all: [SORT_IN_PLACE, new RegExp(printOf(NUMBERS))] },
    { all: ['run', NUMBERS_SET, SORT_IN_PLACE] },
  ],
];
