// Rules of lesson l06, one per mission step, keyed by the step key. Each mission's last step
// needs a clean run and the mission's own rule.
const AGE_SET = /العمر\s*=\s*\d+/;
const AGE_PRINTED = /اطبع\s*\(\s*العمر\s*\)/;
const A_SET = /أ\s*=\s*\d+/;
const B_SET = /ب\s*=\s*\d+/;
const SUM_PRINTED = /اطبع\s*\(\s*أ\s*\+\s*ب\s*\)/;
const TOTAL_SET = /الإجمالي\s*=\s*السعر\s*\*\s*الكمية/;

export const rules = [
  { key: 'm0-s0', all: [/العمر\s*=/] },
  { key: 'm0-s1', all: [AGE_SET] },
  { key: 'm0-s2', all: [AGE_PRINTED] },
  { key: 'm0-s3', all: ['run', AGE_SET, AGE_PRINTED] },
  { key: 'm1-s0', all: [A_SET] },
  { key: 'm1-s1', all: [B_SET] },
  { key: 'm1-s2', all: [SUM_PRINTED] },
  { key: 'm1-s3', all: ['run', A_SET, B_SET, SUM_PRINTED] },
  { key: 'm2-s0', all: [/السعر\s*=\s*\d+/, /الكمية\s*=\s*\d+/] },
  { key: 'm2-s1', all: [TOTAL_SET] },
  { key: 'm2-s2', all: [/اطبع\s*\(\s*["']الإجمالي:["']\s*,\s*الإجمالي\s*\)/] },
  { key: 'm2-s3', all: ['run', /السعر\s*=/, /الكمية\s*=/, TOTAL_SET] },
];
