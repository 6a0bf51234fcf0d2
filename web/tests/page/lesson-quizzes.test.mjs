// Every lesson's quiz, finished in the real page with every question answered right as its
// record gives the answer: three points for each question, the full score and its result.
// The quizzes follow one another on one page, as a learner takes them: each case counts the
// points its own quiz adds and reads its own lesson's progress.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LESSONS } from '../../src/learning/catalogue.js';
import { sharedPage } from '../support/harness.mjs';
import { stored } from '../support/missions-page.mjs';
import { finishAllRight, openQuizPage, showQuiz, storedPoints } from '../support/quiz-page.mjs';

const shared = sharedPage((t, session) => openQuizPage(t, session));

for (const lesson of LESSONS) {
  test(`${lesson.id}: every question answered right finishes with the full score`, async () => {
    const { page } = shared;
    const pointsBefore = await storedPoints(page);
    assert.equal((await stored(page, lesson.id)).progress?.quizDone ?? false, false);
    await showQuiz(page, lesson.id);
    assert.equal(await page.locator('#edu-quiz-result-panel').isVisible(), false);
    const n = lesson.questions.length;
    assert.equal(await page.locator('.edu-question-slide').count(), n);
    await finishAllRight(page, lesson);
    assert.equal(await storedPoints(page) - pointsBefore, 3 * n);
    assert.equal(await page.locator('#edu-qr-score').textContent(), `${n} / ${n}`);
    assert.equal(await page.locator('#edu-qr-icon').textContent(), '🏆');
    assert.equal(await page.locator('#edu-quiz-badge').textContent(), `${n} / ${n}`);
    const { progress } = await stored(page, lesson.id);
    assert.deepEqual([progress.quizDone, progress.quizScore, progress.quizTotal], [true, n, n]);
  });
}
