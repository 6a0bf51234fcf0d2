// Rules of lesson l03, listed by mission and step, one rule a step. The comments the missions
// ask for are looked for in the code as written; every other part reads it without comments,
// so a commented-out line prints nothing here either. Comments stand at the start of a line,
// so those patterns take the m flag. Each mission's last step needs a clean run and the
// mission's own lines. The year may be printed after a label.
import { printOf } from '../../missions/rule-patterns.js';

const YEAR = printOf(String.raw`2025(?![\d.])`);
const TITLE_COMMENT = { written: /^[ \t]*#.*برنامج/m };
const SIDE_COMMENT = { written: new RegExp(String.raw`${YEAR}[ \t]*#`) };
const TRIAL_LINE = /اطبع\s*\(\s*["']سطر للتجربة["']\s*\)/;
const TRIAL_DISABLED = { written: /^[ \t]*#\s*اطبع\s*\(\s*["']سطر للتجربة["']/m };
// Holds while no print of the trial line is left running.
const TRIAL_SILENT = /^(?![\s\S]*اطبع\s*\(\s*["']سطر للتجربة["'])/;
const END_LINE = /^\s*اطبع\s*\(\s*["']انتهى البرنامج["']\s*\)/m;

export const missions = [
  [
    { all: [{ written: /^[ \t]*#/m }] },
    { all: [TITLE_COMMENT] },
    { all: [/^\s*اطبع\s*\(/m] },
    { all: ['run', TITLE_COMMENT, /اطبع\s*\(/] },
  ],
  [
    { all: [new RegExp(YEAR)] },
    { all: [SIDE_COMMENT] },
    { all: ['run', SIDE_COMMENT] },
  ],
  [
    // Written: once step 2 turns the line into a comment, it still counts as written.
    { all: [{ written: TRIAL_LINE }] },
    { all: [TRIAL_DISABLED] },
    { all: [END_LINE] },
    { all: ['run', TRIAL_DISABLED, TRIAL_SILENT, END_LINE] },
  ],
];
