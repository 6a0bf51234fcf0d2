// Rules of lesson l19, one per mission step, keyed by the step key. The names الأسماء and
// الأرقام may be typed with or without the hamza; mission 2 searches the list of mission 1,
// which it needs set somewhere in the program. A list may be printed after a label, and the
// sorted copy kept in a name first.
import { printOf, printedValue } from '../missions/rule-patterns.js';

const NAMES = 'ال[أاإ]سماء';
const NUMBERS = 'ال[أاإ]رقام';
const NAMES_SET = new RegExp(String.raw`${NAMES}\s*=\s*\[`);
const ADD_NAME = new RegExp(String.raw`${NAMES}\.إضافة\s*\(`);
const REMOVE_NAME = new RegExp(String.raw`${NAMES}\.حذف\s*\(`);
const NAMES_PRINTED = new RegExp(printOf(NAMES));
const MEMBER = String.raw`["'][^"'\n]+["']\s+في\s+${NAMES}`;
const ASKED = new RegExp(String.raw`إذا(?:\s+${MEMBER}|\s*\(\s*${MEMBER}\s*\))\s*:`);
const POSITION = new RegExp(String.raw`${NAMES}\.فهرس\s*\(`);
const NUMBERS_SET = new RegExp(String.raw`${NUMBERS}\s*=\s*\[\s*\d`);
const SORT_IN_PLACE = new RegExp(String.raw`${NUMBERS}\.ترتيب\s*\(\s*\)`);

export const rules = [
  { key: 'm0-s0', all: [NAMES_SET] },
  { key: 'm0-s1', all: [ADD_NAME] },
  { key: 'm0-s2', all: [REMOVE_NAME, NAMES_PRINTED] },
  { key: 'm0-s3', all: ['run', NAMES_SET, ADD_NAME, REMOVE_NAME] },
  { key: 'm1-s0', all: [ASKED] },
  { key: 'm1-s1', all: [POSITION] },
  { key: 'm1-s2', all: ['run', NAMES_SET, ASKED, POSITION] },
  { key: 'm2-s0', all: [NUMBERS_SET] },
  { key: 'm2-s1', all: [printedValue(String.raw`رتب\s*\(\s*${NUMBERS}\s*\)`)] },
  { key: 'm2-s2', all: [SORT_IN_PLACE, new RegExp(printOf(NUMBERS))] },
  { key: 'm2-s3', all: ['run', NUMBERS_SET, SORT_IN_PLACE] },
];
