// Rules of lesson l05, one per mission step, keyed by the step key. Each mission's last step
// needs a clean run and the mission's own rule.
const NAME_SET = /الاسم\s*=\s*["'][^"']+["']/;
const NAME_PRINTED = /اطبع\s*\(\s*الاسم\s*\)/;
const MESSAGE_SET = /الرسالة\s*=\s*["'][^"']+["']/;
const MESSAGE_PRINTED = /اطبع\s*\(\s*الرسالة\s*\)/;
const NAME_AND_CITY = /اطبع\s*\(\s*الاسم\s*,\s*المدينة\s*\)/;

export const rules = [
  { key: 'm0-s0', all: [/الاسم\s*=/] },
  { key: 'm0-s1', all: [NAME_SET] },
  { key: 'm0-s2', all: [NAME_PRINTED] },
  { key: 'm0-s3', all: ['run', NAME_SET, NAME_PRINTED] },
  { key: 'm1-s0', all: [MESSAGE_SET] },
  { key: 'm1-s1', all: [MESSAGE_PRINTED] },
  { key: 'm1-s2', all: [{ pattern: MESSAGE_PRINTED, atLeast: 3 }] },
  { key: 'm1-s3', all: ['run', MESSAGE_SET, { pattern: MESSAGE_PRINTED, atLeast: 3 }] },
  { key: 'm2-s0', all: [/المدينة\s*=\s*["'][^"']+["']/] },
  { key: 'm2-s1', all: [/البلد\s*=\s*["'][^"']+["']/] },
  { key: 'm2-s2', all: [NAME_AND_CITY] },
  { key: 'm2-s3', all: [/اطبع\s*\(\s*المدينة\s*,\s*البلد\s*\)/] },
  { key: 'm2-s4', all: ['run', /الاسم\s*=/, /المدينة\s*=/, NAME_AND_CITY] },
];
