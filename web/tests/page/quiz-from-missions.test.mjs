// A learner's whole way through lesson l01 in the real page: its missions done in the real
// editor and runner, the last mission's button opening the lesson's quiz, and the quiz
// answered right to its result.
import assert from 'node:assert/strict';
import { findLesson } from '../../src/learning/catalogue.js';
import l01Data from '../../src/learning/lessons/l01/test-facts.mjs';
import { after, before, startSession, test } from '../support/harness.mjs';
import {
  isShown, missionView, openLessonMissions, openMissionsPage, pressNext, pressStart, runProgram, setProgram,
} from '../support/missions-page.mjs';
import { finishAllRight, storedPoints } from '../support/quiz-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('l01: the last mission opens the quiz, which finishes with its result', async (t) => {
  const page = await openMissionsPage(t, session);
  const lesson = findLesson('l01');
  await openLessonMissions(page, 'l01');
  let program = '';
  for (const mission of l01Data.missions) {
    await pressStart(page);
    program += mission.add;
    await setProgram(page, program);
    assert.equal(await runProgram(page, mission.input ?? []), true);
    await page.waitForFunction(() => !document.querySelector('#edu-view-tasks .edu-task-nav button:last-child').disabled);
    await pressNext(page);
  }
  assert.equal(await isShown(page, 'edu-view-quiz'), true);
  assert.equal(await isShown(page, 'edu-view-tasks'), false);
  assert.equal((await missionView(page)).shown, false);
  assert.equal(await page.locator('#edu-quiz-lesson-title').textContent(), 'تمارين: طباعة النصوص');
  assert.equal(await page.locator('.edu-question-slide').count(), lesson.questions.length);

  const missionPoints = await storedPoints(page);
  await finishAllRight(page, lesson);
  assert.equal(await storedPoints(page) - missionPoints, 36);
  assert.equal(await page.locator('#edu-qr-score').textContent(), '12 / 12');
  assert.equal(await page.locator('#edu-quiz-result-panel').isVisible(), true);
});
