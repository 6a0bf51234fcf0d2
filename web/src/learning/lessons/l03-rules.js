// Rules of lesson l03, one per mission step, keyed by the step key. The comments the missions
// ask for are looked for in the code as written; every other part reads it without comments,
// so a commented-out line prints nothing here either. Comments stand at the start of a line,
// so those patterns take the m flag. Each mission's last step needs a clean run and the
// mission's own lines. The year may be printed after a label.
import { printOf } from '../missions/rule-patterns.js';

const YEAR = printOf(String.raw`2025(?![\d.])`);
const TITLE_COMMENT = { written: /^[ \t]*#.*برنامج/m };
const SIDE_COMMENT = { written: new RegExp(String.raw`${YEAR}[ \t]*#`) };
const TRIAL_LINE = /اطبع\s*\(\s*["']سطر للتجربة["']\s*\)/;
const TRIAL_DISABLED = { written: /^[ \t]*#\s*اطبع\s*\(\s*["']سطر للتجربة["']/m };
// Holds while no print of the trial line is left running.
const TRIAL_SILENT = /^(?![\s\S]*اطبع\s*\(\s*["']سطر للتجربة["'])/;
const END_LINE = /^\s*اطبع\s*\(\s*["']انتهى البرنامج["']\s*\)/m;

export const rules = [
  { key: 'm0-s0', all: [{ written: /^[ \t]*#/m }] },
  { key: 'm0-s1', all: [TITLE_COMMENT] },
  { key: 'm0-s2', all: [/^\s*اطبع\s*\(/m] },
  { key: 'm0-s3', all: ['run', TITLE_COMMENT, /اطبع\s*\(/] },
  { key: 'm1-s0', all: [new RegExp(YEAR)] },
  { key: 'm1-s1', all: [SIDE_COMMENT] },
  { key: 'm1-s2', all: ['run', SIDE_COMMENT] },
  // Written: once step 2 turns the line into a comment, it still counts as written.
  { key: 'm2-s0', all: [{ written: TRIAL_LINE }] },
  { key: 'm2-s1', all: [TRIAL_DISABLED] },
  { key: 'm2-s2', all: [END_LINE] },
  { key: 'm2-s3', all: ['run', TRIAL_DISABLED, TRIAL_SILENT, END_LINE] },
];
