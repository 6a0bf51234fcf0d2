// Mission-rule benchmark, in node: one check of each lesson's step rules (what a key or a
// run in the page costs the tracker) on long documents: 30,000 learner lines, a 1 MB data list
// on one line, and 3,000 small programs of the shapes the rules look for (a name set to 1 and
// an إذا on it, a loop over 1 to 10 with an إذا inside, a counter set to 1 and a loop on it
// that never counts, the names l14 asks for on every line)
// that tick nothing, so every rule reads on to the end. Prints the median per lesson; the goal: every check under 50 ms, so that no
// rule reads a long document once for every line of it. Exits with status 1 when one misses.
//   node bench/mission-rules.mjs [checks per document, default 5]
import { LESSON_RULES } from '../web/src/learning/catalogue.js';
import { ruleHolds, ruleSource } from '../web/src/learning/missions/step-rules.js';
import { learnerDocument } from './learner-document.mjs';
import { median } from './median.mjs';

const CHECKS = Number(process.argv[2] ?? 5);
const GOAL_MS = 50;
const repeat = (count, make) => Array.from({ length: count }, (_, i) => make(i)).join('');
const DOCUMENTS = {
  '30,000 lines': learnerDocument(30000),
  '1 MB line': `بيانات = [${Array.from({ length: 100000 }, (_, i) => i).join(', ')}]`,
  'names set to 1': repeat(3000, (i) => `س${i} = 1\nإذا س${i} == 1:\n    اطبع("س")\n    \n`),
  'loops to 10': repeat(3000, (i) => `لكل ر${i} في نطاق(1, 11):\n    إذا ر${i} == 6:\n        مرر\n`),
  'counters from 1': repeat(3000, (i) => `ع${i} = 1\nطالما ع${i} <= 10:\n    س = ع${i}\n`),
  'names on every line': repeat(10000, (i) => `الحرارة = ${i}\nالدرجة = ${i}\n`),
};

let missed = 0;
for (const [name, code] of Object.entries(DOCUMENTS)) {
  const worst = Object.entries(LESSON_RULES).map(([id, rules]) => {
    const times = Array.from({ length: CHECKS }, () => {
      const start = performance.now();
      // One source a check, as the tracker shares it: the comments are cut once.
      const context = { source: ruleSource(code), runTriggered: true };
      for (const rule of rules) ruleHolds(rule, context);
      return performance.now() - start;
    });
    return [id, median(times)];
  }).sort((a, b) => b[1] - a[1]);
  const [id, ms] = worst[0];
  console.log(`${name}: slowest ${id} ${ms.toFixed(1)} ms (goal < ${GOAL_MS} ms)`);
  if (ms >= GOAL_MS) missed += 1;
}
process.exit(missed > 0 ? 1 : 0);
