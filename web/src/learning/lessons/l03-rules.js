// Rules of lesson l03, one per mission step, keyed by the step key. Comments stand at the start
// of a line, so those patterns take the m flag. Each mission's last step needs a clean run and
// the mission's own rule.
const TITLE_COMMENT = /^#.*برنامج/m;
const SIDE_COMMENT = /اطبع\s*\(.*\)[ \t]*#/;
const TRIAL_LINE = /اطبع\s*\(\s*["']سطر للتجربة["']\s*\)/;

export const rules = [
  { key: 'm0-s0', all: [/^#/m] },
  { key: 'm0-s1', all: [TITLE_COMMENT] },
  { key: 'm0-s2', all: [/^\s*اطبع\s*\(/m] },
  { key: 'm0-s3', all: ['run', TITLE_COMMENT, /اطبع\s*\(/] },
  { key: 'm1-s0', all: [/اطبع\s*\(\s*2025\s*\)/] },
  { key: 'm1-s1', all: [SIDE_COMMENT] },
  { key: 'm1-s2', all: ['run', /اطبع\s*\(.*\)\s*#/] },
  { key: 'm2-s0', all: [TRIAL_LINE] },
  { key: 'm2-s1', all: [/^\s*#\s*اطبع\s*\(\s*["']سطر للتجربة["']/m] },
  { key: 'm2-s2', all: [/^\s*اطبع\s*\(\s*["']انتهى البرنامج["']\s*\)/m] },
  { key: 'm2-s3', all: ['run', /#\s*اطبع/, { pattern: /^اطبع/m, atLeast: 2 }] },
];
