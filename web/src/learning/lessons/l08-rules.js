// Rules of lesson l08, one per mission step, keyed by the step key. Mission 1 prints a name
// and an age separated by commas; mission 2 adds a city and joins a sentence with +.
const BOTH_NAMES = /اطبع\s*\(.*الاسم.*العمر|اطبع\s*\(.*العمر.*الاسم/;

export const rules = [
  { key: 'm0-s0', all: [/الاسم\s*=\s*["'][^"']+["']/, /العمر\s*=\s*\d+/] },
  // Both names in one print, the first followed by a comma.
  { key: 'm0-s1', all: [/اطبع\s*\(.*الاسم\s*,.*العمر|اطبع\s*\(.*العمر\s*,.*الاسم/] },
  { key: 'm0-s2', all: ['run', BOTH_NAMES] },
  { key: 'm1-s0', all: [/المدينة\s*=\s*["'][^"']+["']/] },
  { key: 'm1-s1', all: [/اطبع\s*\(.*\+\s*المدينة|اطبع\s*\(.*المدينة\s*\+/, /اطبع\s*\(.*\+\s*نص\s*\(\s*العمر\s*\)/] },
  { key: 'm1-s2', all: ['run', /الاسم\s*=/, /العمر\s*=/, /المدينة\s*=/] },
];
