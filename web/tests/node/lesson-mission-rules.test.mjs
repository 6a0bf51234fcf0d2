// Every lesson's step rules judged on its test facts' mission programs without a page: the
// model grown mission by mission and each learner's program tick every step of their mission
// after a run, and each counter-example leaves its step unticked. The page walks run the same
// programs through the real editor and runner; this table answers in a moment.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { LESSONS, LESSON_RULES } from '../../src/learning/catalogue.js';
import { loadTestFacts } from '../../../scripts/lessons/lesson-parts.mjs';
import { missionFactFaults } from '../../../scripts/lessons/mission-facts.mjs';

const PROGRAMS = [
  ['the model, grown mission by mission, ticks every step of the missions so far', '.add'],
  ['each learner\'s program ticks every step of its mission', '.learners['],
  ['each counter-example leaves its step unticked', '.misses['],
];

for (const lesson of LESSONS) {
  describe(`lesson ${lesson.id} mission rules`, async () => {
    const faults = missionFactFaults(lesson, LESSON_RULES[lesson.id], await loadTestFacts(lesson.id));
    for (const [name, field] of PROGRAMS) {
      test(name, () => assert.deepEqual(faults.filter((fault) => fault.field.includes(field)).map((fault) => fault.message), []));
    }
  });
}
