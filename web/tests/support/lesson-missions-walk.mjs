// Lessons' missions walked in the real page: the test data's programs set into the real
// editor one mission after another on one growing program and run with the real runner. Each
// mission's steps must all tick with its next button enabled right after the run, earlier
// missions must stay done, a mission's last step must wait for the run, and each mission's
// counter-examples must leave their steps unticked even after a clean run. Before its model, each
// mission is also done by learners' own programs, each alone in the editor, which must tick
// every step of it as well. A lesson without test data fails.
import assert from 'node:assert/strict';
import { LESSON_RULES } from '../../src/learning/catalogue.js';
import { missionsOf } from '../../src/learning/lesson-records.js';
import { stepKeyFor } from '../../src/learning/missions/step-key.js';
import { loadTestFacts, testFactsName } from '../../../scripts/lessons/lesson-parts.mjs';
import { before, describe, sharedPage, test } from './harness.mjs';
import {
  isShown, missionView, openLessonMissions, openMissionsPage, pressNext, pressStart, runProgram, setProgram, stored,
  terminalText,
} from './missions-page.mjs';


// One page for each file that walks lessons.
let page;

const stepKeysOf = (lesson) => missionsOf(lesson).map((mission, m) => mission.steps.map((step, s) => stepKeyFor(step, m, s)));

async function doneKeys(lessonId) {
  return (await stored(page, lessonId)).progress?.tasksDone ?? [];
}

// Runs the editor's program answering its prompts; it must run cleanly and, unless told
// otherwise, ask exactly as often as the test data answers.
async function runClean(input, what, { exactPrompts = true } = {}) {
  const asked = page.prompts.length;
  const clean = await runProgram(page, input);
  assert.equal(clean, true, `${what} runs cleanly: ${await terminalText(page)}`);
  if (exactPrompts) assert.equal(page.prompts.length - asked, input.length, `${what}: input() asked as often as the test data answers`);
}

// The lessons' walks in one file share one page, so the interpreter loads once a file; the
// course is spread over a few files so that they run side by side.
export function walkLessonMissions(lessons) {
  sharedPage(async (t, session) => { page = await openMissionsPage(t, session); });

  for (const lesson of lessons) {
    describe(`lesson ${lesson.id} missions`, () => {
      let data;
      before(async () => {
        data = await loadTestFacts(lesson.id);
      });

      test('the rule keys are exactly the step keys, each once, in order', () => {
        const keys = stepKeysOf(lesson).flat();
        assert.deepEqual((LESSON_RULES[lesson.id] ?? []).map((rule) => rule.key), keys);
        assert.equal(new Set(keys).size, keys.length, 'step keys are unique');
      });

      test('has one test data entry per mission', () => {
        assert.ok(data, `${testFactsName(lesson.id)} is missing`);
        assert.equal(data.missions?.length, missionsOf(lesson).length, 'one entry per mission');
      });

      test('the missions walked on one growing program tick every step, in order', async () => {
        assert.ok(data?.missions, 'no missions in the test data');
        const steps = stepKeysOf(lesson);
        await setProgram(page, ''); // under the lesson before: this lesson starts from nothing
        await openLessonMissions(page, lesson.id);
        let program = '';
        for (const [m, mission] of data.missions.entries()) {
          const what = `mission ${m + 1}`;
          let view = await missionView(page);
          assert.equal(view.title?.startsWith(view.bold), true);
          assert.equal(view.nextDisabled, !view.steps.every((step) => step.done), `${what}: next is disabled while steps remain`);
          await pressStart(page);
          for (const [i, learner] of (mission.learners ?? []).entries()) {
            const who = `${what}, learner ${i + 1}${learner.note ? ` (${learner.note})` : ''}`;
            await setProgram(page, learner.code);
            await runClean(learner.input ?? [], who);
            view = await missionView(page);
            assert.deepEqual(view.steps.map((step) => step.done), steps[m].map(() => true), `${who}: every step ticked`);
            assert.equal(view.nextDisabled, false, `${who}: next is enabled`);
          }
          program += mission.add;
          await setProgram(page, program);
          if (steps[m].length > 0) {
            assert.ok(!(await doneKeys(lesson.id)).includes(steps[m].at(-1)), `${what}: the last step waits for a run`);
          }
          await runClean(mission.input ?? [], what);

          const done = await doneKeys(lesson.id);
          for (const key of steps.slice(0, m + 1).flat()) assert.ok(done.includes(key), `${what}: ${key} is done`);
          view = await missionView(page);
          assert.deepEqual(view.steps.map((step) => step.done), steps[m].map(() => true), `${what}: every step ticked`);
          assert.equal(view.badge, `${steps[m].length} / ${steps[m].length}`);
          assert.equal(view.nextDisabled, false, `${what}: next is enabled right after the run`);
          await pressNext(page);
        }
        assert.equal(await isShown(page, 'edu-view-quiz'), true, 'the last mission leads to the quiz');
      });

      test('each mission\'s counter-examples leave their steps unticked after a clean run', async () => {
        assert.ok(data?.missions, 'no missions in the test data');
        const steps = stepKeysOf(lesson);
        await openLessonMissions(page, lesson.id);
        for (const [m, mission] of data.missions.entries()) {
          assert.ok(mission.misses?.length > 0, `mission ${m + 1} has counter-examples`);
          for (const [i, { key, code, input, note }] of mission.misses.entries()) {
            const what = `mission ${m + 1}'s counter-example ${i + 1}${note ? ` (${note})` : ''}`;
            assert.ok(steps[m].includes(key), `${what} names one of its steps (${key})`);
            await setProgram(page, code);
            await runClean(input ?? mission.input ?? [], what, { exactPrompts: false });
            assert.ok(!(await doneKeys(lesson.id)).includes(key), `${what}: ${key} stays unticked`);
          }
        }
      });
    });
  }
}
