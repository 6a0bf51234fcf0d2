// Rules of lesson l17, listed by mission and step, one rule a step. Each mission is judged
// on its own loop, so it ticks alone as well as under the missions before it. The loop's name
// is the learner's own (فاكهة, رقم in the steps), caught after لكل and asked for in the
// condition and the print under that loop. A block line is a line after the colon, indented;
// comments and empty lines may stand between. A value may be printed after a label, and a
// condition's number may stand on either side. The number's print after أوقف or أكمل stands
// at the إذا's own level, after its block: indented under the word it would never run.
import {
  AFTER_NAME as WHOLE, BLOCK, OWN_NAME, STATEMENT_START, comparison, printOf, withCondition,
} from '../../missions/rule-patterns.js';

// The loop's name is group 1 of every pattern that holds a loop.
const NAME = String.raw`\1`;
const IF = (condition) => String.raw`${withCondition('إذا', condition)}\s*:`;
const NUMBER_LOOP = String.raw`${STATEMENT_START}لكل\s+${OWN_NAME}\s+في\s+نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:`;
const FRUITS = /الفواكه\s*=\s*\[/;
const FRUIT_HEAD = String.raw`${STATEMENT_START}لكل\s+${OWN_NAME}\s+في\s+الفواكه\s*`;
const FRUIT_LOOP = new RegExp(String.raw`${FRUIT_HEAD}:`);
const FRUIT_PRINTED = new RegExp(String.raw`${FRUIT_HEAD}${BLOCK}${printOf(NAME)}`);
const STOP_AT_SIX = IF(comparison(NAME, '==', 6));
const EVEN = IF(comparison(String.raw`(?:${NAME}\s*%\s*2|\(\s*${NAME}\s*%\s*2\s*\))`, '==', 0));
// A condition on the loop's name, in that loop.
const inLoop = (condition) => new RegExp(String.raw`${NUMBER_LOOP}[\s\S]*?${condition}`);
// In the loop, the إذا at its level (group 2), the word alone in its block, then the number's
// print back at that level.
const PRINT_AFTER = (condition, word) => new RegExp(
  String.raw`${NUMBER_LOOP}[\s\S]*?^([ \t]*)${condition}[ \t]*\n(?:[ \t]*\n)*\2[ \t]+${word}${WHOLE}[ \t]*\n(?:[ \t]*\n)*\2${printOf(NAME)}`,
  'm',
);
const PRINTED = PRINT_AFTER(STOP_AT_SIX, 'أوقف');
const PRINT_AFTER_SKIP = PRINT_AFTER(EVEN, 'أكمل');
// Mission 3's loop: one over 1 to 10 that is not mission 2's, whose first line stops at 6.
const SKIP_LOOP = new RegExp(String.raw`${NUMBER_LOOP}(?![ \t]*\n(?:[ \t]*\n)*[ \t]+${STOP_AT_SIX})`);

export const missions = [
  [
    { all: [FRUITS] },
    { all: [FRUIT_LOOP] },
    { all: [FRUIT_PRINTED] },
    { all: ['run', FRUITS, FRUIT_PRINTED] },
  ],
  [
    { all: [new RegExp(NUMBER_LOOP)] },
    { all: [inLoop(STOP_AT_SIX)] },
    { all: [PRINTED] },
    { all: ['run', PRINTED] },
  ],
  [
    { all: [SKIP_LOOP] },
    { all: [inLoop(EVEN)] },
    { all: [PRINT_AFTER_SKIP] },
    { all: ['run', SKIP_LOOP, PRINT_AFTER_SKIP] },
  ],
];
