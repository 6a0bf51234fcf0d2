// Every lesson's step rules judged on its test facts' mission programs without a page: the
// model grown mission by mission and each learner's program tick every step of their mission
// after a run, and each counter-example leaves its step unticked. The page walks run the same
// programs through the real editor and runner; this table answers in a moment.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { LESSONS, LESSON_RULES } from '../../src/learning/catalogue.js';
import { missionsOf } from '../../src/learning/lesson-records.js';
import { stepKeyFor } from '../../src/learning/missions/step-key.js';
import { buildStepRuleTable } from '../../src/learning/missions/step-rules.js';
import { createMissionTracker } from '../../src/learning/missions/tracker.js';
import { loadTestFacts } from '../../../scripts/lessons/lesson-parts.mjs';

const tracker = createMissionTracker(buildStepRuleTable(LESSON_RULES));
const holding = (lessonId, code) => tracker.checkTasks(lessonId, { runTriggered: true, code }, { tasksDone: [] }).completedKeys;

for (const lesson of LESSONS) {
  describe(`lesson ${lesson.id} mission rules`, async () => {
    const data = await loadTestFacts(lesson.id);
    const steps = missionsOf(lesson).map((mission, m) => mission.steps.map((step, s) => stepKeyFor(step, m, s)));

    test('the model, grown mission by mission, ticks every step of the missions so far', () => {
      let program = '';
      data.missions.forEach((mission, m) => {
        program += mission.add;
        const done = holding(lesson.id, program);
        for (const key of steps.slice(0, m + 1).flat()) assert.ok(done.includes(key), `mission ${m + 1}: ${key}`);
      });
    });

    test('each learner\'s program ticks every step of its mission', () => {
      const faults = data.missions.flatMap((mission, m) => (mission.learners ?? []).flatMap((learner, i) => {
        const done = holding(lesson.id, learner.code);
        const missing = steps[m].filter((key) => !done.includes(key));
        return missing.length ? [`mission ${m + 1}, learner ${i + 1}${learner.note ? ` (${learner.note})` : ''}: ${missing}`] : [];
      }));
      assert.deepEqual(faults, []);
    });

    test('each counter-example leaves its step unticked', () => {
      const faults = data.missions.flatMap((mission, m) => (mission.misses ?? []).flatMap((miss, i) => (
        holding(lesson.id, miss.code).includes(miss.key)
          ? [`mission ${m + 1}, counter-example ${i + 1}${miss.note ? ` (${miss.note})` : ''}: ${miss.key}`] : [])));
      assert.deepEqual(faults, []);
    });
  });
}
