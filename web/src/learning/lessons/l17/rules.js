// Rules of lesson l17, listed by mission and step, one rule a step. Each mission is judged
// on its own loop, so it ticks alone as well as under the missions before it. The loop's name
// is the learner's own (فاكهة, رقم in the steps), caught after لكل and asked for in the
// condition and the print under that loop. A block line is a line after the colon, indented;
// comments and empty lines may stand between. A value may be printed after a label, and a
// condition's number may stand on either side. The number's print after أوقف or أكمل stands
// at the إذا's own level, after its block: indented under the word it would never run.
import {
  AFTER_NAME as WHOLE, BLOCK, BLOCK_LINES, OWN_NAME, comparison, printOf, statement, withCondition,
} from '../../missions/rule-patterns.js';

const IF = (condition) => String.raw`${withCondition('إذا', condition)}\s*:`;
const FRUITS = /الفواكه\s*=\s*\[/;
// The fruit loop's name is group 1.
const FRUIT_HEAD = String.raw`${statement('لكل')}\s+${OWN_NAME}\s+في\s+الفواكه\s*`;
const FRUIT_LOOP = new RegExp(String.raw`${FRUIT_HEAD}:`);
const FRUIT_PRINTED = new RegExp(String.raw`${FRUIT_HEAD}${BLOCK}${printOf(String.raw`\1`)}`);
// A loop over 1 to 10: its indentation is group 1, its name group 2. What it holds is looked
// for among the lines of its block only, so each loop's block is read once.
const NUMBER_LOOP = String.raw`^([ \t]*)${statement('لكل')}\s+${OWN_NAME}\s+في\s+نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:`;
const NAME = String.raw`\2`;
const IN_LOOP = String.raw`${NUMBER_LOOP}[ \t]*\n${BLOCK_LINES}?`;
const STOP_AT_SIX = IF(comparison(NAME, '==', 6));
const EVEN = IF(comparison(String.raw`(?:${NAME}\s*%\s*2|\(\s*${NAME}\s*%\s*2\s*\))`, '==', 0));
// A condition on the loop's name, in that loop's block.
const inLoop = (condition) => new RegExp(String.raw`${IN_LOOP}\1[ \t]+${condition}`, 'm');
// In the loop's block, the إذا at its level (group 3), the word alone in its block, then the
// number's print back at that level.
const PRINT_AFTER = (condition, word) => new RegExp(
  String.raw`${IN_LOOP}(\1[ \t]+)${condition}[ \t]*\n(?:[ \t]*\n)*\3[ \t]+${word}${WHOLE}[ \t]*\n(?:[ \t]*\n)*\3${printOf(NAME)}`,
  'm',
);
const PRINTED = PRINT_AFTER(STOP_AT_SIX, 'أوقف');
const PRINT_AFTER_SKIP = PRINT_AFTER(EVEN, 'أكمل');
// Mission 3's loop: one over 1 to 10 that is not mission 2's, whose first line stops at 6.
const SKIP_LOOP = new RegExp(String.raw`${NUMBER_LOOP}(?![ \t]*\n(?:[ \t]*\n)*[ \t]+${STOP_AT_SIX})`, 'm');

export const missions = [
  [
    { all: [FRUITS] },
    { all: [FRUIT_LOOP] },
    { all: [FRUIT_PRINTED] },
    { all: ['run', FRUITS, FRUIT_PRINTED] },
  ],
  [
    { all: [new RegExp(NUMBER_LOOP, 'm')] },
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
