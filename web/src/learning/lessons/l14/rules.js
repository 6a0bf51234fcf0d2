// Rules of lesson l14, listed by mission and step, one rule a step. وإلا_إذا and وإلا must
// start their lines, and each block line is a line after the colon (empty lines and comments
// may stand between), four spaces in, or one tab, which the Tab key types. A condition may
// stand in brackets.
import { BLOCK_STEP as BLOCK, withCondition as WORD } from '../../missions/rule-patterns.js';

const TOP = WORD('إذا', String.raw`الدرجة\s*>=\s*90(?![\d.])`);
const TOP_BLOCK = new RegExp(String.raw`${TOP}\s*${BLOCK}اطبع\s*\(`);
const GOOD_BLOCK = new RegExp(String.raw`^${WORD('وإلا_إذا', String.raw`الدرجة\s*>=\s*80(?![\d.])`)}\s*${BLOCK}اطبع\s*\(`, 'm');
const ELSE_BLOCK = (name) => new RegExp(String.raw`${name}[\s\S]*^وإلا\s*${BLOCK}اطبع\s*\(`, 'm');
const HOT_BLOCK = new RegExp(String.raw`${WORD('إذا', String.raw`الحرارة\s*>=?\s*30(?![\d.])`)}\s*${BLOCK}اطبع\s*\(`);
const MILD_BLOCK = new RegExp(String.raw`^وإلا_إذا(?:\s+|\s*\()\s*الحرارة[^\n]*${BLOCK}اطبع\s*\(`, 'm');

export const missions = [
  [
    { all: [/الدرجة\s*=\s*\d+/, TOP_BLOCK] },
    { all: [GOOD_BLOCK] },
    { all: [ELSE_BLOCK('الدرجة')] },
    { all: ['run', TOP_BLOCK, GOOD_BLOCK, ELSE_BLOCK('الدرجة')] },
  ],
  [
    { all: [/الحرارة\s*=\s*\d+/] },
    { all: [HOT_BLOCK] },
    { all: [MILD_BLOCK, ELSE_BLOCK('الحرارة')] },
    { all: ['run', /الحرارة\s*=/, HOT_BLOCK, MILD_BLOCK] },
  ],
];
