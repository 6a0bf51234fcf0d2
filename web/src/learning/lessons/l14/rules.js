// Rules of lesson l14, listed by mission and step, one rule a step. وإلا_إذا and وإلا must
// start their lines, and each block line is a line after the colon (empty lines and comments
// may stand between), four spaces in, or one tab, which the Tab key types. A condition may
// stand in brackets, its number on either side; each condition names its own bound and its
// block prints the message its step shows. Mission 2 also takes the chain the other way
// round, from cold to hot (<= 20, then <= 30, then وإلا).
import { BLOCK_STEP as BLOCK, comparison, withCondition } from '../../missions/rule-patterns.js';

const IF = (condition) => withCondition('إذا', condition);
const ELSE_IF = (condition) => String.raw`^${withCondition('وإلا_إذا', condition)}`;
const PRINTS = (message) => String.raw`\s*${BLOCK}اطبع\s*\([^\n]*${message}`;
const block = (head, message) => new RegExp(`${head}${PRINTS(message)}`, 'm');
// A وإلا after the name, found first and the name looked back for, so a long program is
// read back once for each وإلا rather than on to the end for each mention of the name.
const ELSE_BLOCK = (name, message) => new RegExp(String.raw`^وإلا(?<=${name}[\s\S]*وإلا)${PRINTS(message)}`, 'm');
const GRADE = (n) => comparison('الدرجة', '>=', n);
const HEAT = (signs, n) => comparison('الحرارة', signs, n);

const TOP_BLOCK = block(IF(GRADE(90)), 'ممتاز');
const GOOD_BLOCK = block(ELSE_IF(GRADE(80)), 'جيد جدا');
const REST_BLOCK = ELSE_BLOCK('الدرجة', 'حاول');
const HOT_BLOCK = block(IF(HEAT(['>', '>='], 30)), 'حار');
const MILD_BLOCK = block(ELSE_IF(HEAT(['>', '>='], 20)), 'معتدل');
const COLD_ELSE = ELSE_BLOCK('الحرارة', 'بارد');
// From cold to hot: بارد first, معتدل up to 30, حار under وإلا.
const COLD_BLOCK = block(IF(HEAT(['<', '<='], 20)), 'بارد');
const MILD_UP_BLOCK = block(ELSE_IF(HEAT(['<', '<='], 30)), 'معتدل');
const HOT_ELSE = ELSE_BLOCK('الحرارة', 'حار');
const HOT = { any: [HOT_BLOCK, { all: [COLD_BLOCK, HOT_ELSE] }] };
const MILD_AND_COLD = { any: [{ all: [MILD_BLOCK, COLD_ELSE] }, { all: [COLD_BLOCK, MILD_UP_BLOCK] }] };

export const missions = [
  [
    { all: [/الدرجة\s*=\s*\d+/, TOP_BLOCK] },
    { all: [GOOD_BLOCK] },
    { all: [REST_BLOCK] },
    { all: ['run', TOP_BLOCK, GOOD_BLOCK, REST_BLOCK] },
  ],
  [
    { all: [/الحرارة\s*=\s*\d+/] },
    { all: [HOT] },
    { all: [MILD_AND_COLD] },
    { all: ['run', /الحرارة\s*=/, HOT, MILD_AND_COLD] },
  ],
];
