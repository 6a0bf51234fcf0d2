// Rules of lesson l02, one per mission step, keyed by the step key. Each mission's last step
// needs a clean run and the mission's own rule.
const HUNDRED = /اطبع\s*\(\s*100\s*\)/;
const YEAR = /اطبع\s*\(\s*2025\s*\)/;
const PI = /اطبع\s*\(\s*3\.14\s*\)/;
const COUNT_TEXT = /اطبع\s*\(\s*["']العدد:["']\s*,/;
const COUNT_LINE = /اطبع\s*\(\s*["']العدد:["']\s*,\s*42\s*\)/;

export const rules = [
  { key: 'm0-s0', all: [HUNDRED] },
  { key: 'm0-s1', all: [YEAR] },
  { key: 'm0-s2', all: ['run', HUNDRED, YEAR] },
  { key: 'm1-s0', all: [/اطبع\s*\(\s*\d+\.\d+\s*\)/] },
  { key: 'm1-s1', all: [PI] },
  { key: 'm1-s2', all: ['run', PI] },
  { key: 'm2-s0', all: [COUNT_TEXT] },
  { key: 'm2-s1', all: [COUNT_LINE] },
  { key: 'm2-s2', all: ['run', COUNT_LINE] },
];
