// Rules of lesson l17, listed by mission and step, one rule a step. Each mission is judged
// on its own loop, so it ticks alone as well as under the missions before it. A block line is
// a line after the colon, indented; comments and empty lines may stand between. A value may
// be printed after a label. The number's print after أوقف or أكمل stands at the إذا's own
// level, after its block: indented under the word it would never run.
import { AFTER_NAME as WHOLE, BLOCK, printOf, withCondition } from '../../missions/rule-patterns.js';

const IF = (condition) => String.raw`${withCondition('إذا', condition)}\s*:`;
const NUMBER_LOOP = String.raw`لكل\s+رقم\s+في\s+نطاق\s*\(\s*1\s*,\s*11\s*\)\s*:`;
const FRUITS = /الفواكه\s*=\s*\[/;
const FRUIT_LOOP = /لكل\s+فاكهة\s+في\s+الفواكه\s*:/;
const FRUIT_PRINTED = new RegExp(String.raw`لكل\s+فاكهة\s+في\s+الفواكه\s*${BLOCK}${printOf('فاكهة')}`);
const STOP_AT_SIX = IF(String.raw`رقم\s*==\s*6(?![\d.])`);
const STOPPED = new RegExp(String.raw`${STOP_AT_SIX}\s*أوقف${WHOLE}`);
const EVEN = IF(String.raw`رقم\s*%\s*2\s*==\s*0(?![\d.])`);
const SKIPPED = new RegExp(String.raw`${EVEN}\s*أكمل${WHOLE}`);
// The إذا at its level, the word alone in its block, then the number's print back at that level.
const PRINT_AFTER = (condition, word) => new RegExp(
  String.raw`^([ \t]*)${condition}[ \t]*\n(?:[ \t]*\n)*\1[ \t]+${word}${WHOLE}[ \t]*\n(?:[ \t]*\n)*\1${printOf('رقم')}`,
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
    { all: [new RegExp(STOP_AT_SIX)] },
    { all: [STOPPED, PRINTED] },
    { all: ['run', new RegExp(NUMBER_LOOP), STOPPED, PRINTED] },
  ],
  [
    { all: [SKIP_LOOP] },
    { all: [new RegExp(EVEN)] },
    { all: [SKIPPED, PRINT_AFTER_SKIP] },
    { all: ['run', SKIP_LOOP, SKIPPED, PRINT_AFTER_SKIP] },
  ],
];
