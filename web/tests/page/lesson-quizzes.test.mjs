// Every lesson's quiz, finished in the real page with every question answered right as its
// record gives the answer: three points for each question, the full score and its result.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { LESSONS } from '../../src/learning/catalogue.js';
import { startSession } from '../support/harness.mjs';
import { finishAllRight, openQuizPage, showQuiz, storedPoints } from '../support/quiz-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

for (const lesson of LESSONS) {
  test(`${lesson.id}: every question answered right finishes with the full score`, async (t) => {
    const page = await openQuizPage(t, session);
    await showQuiz(page, lesson.id);
    const n = lesson.questions.length;
    assert.equal(await page.locator('.edu-question-slide').count(), n);
    await finishAllRight(page, lesson);
    assert.equal(await storedPoints(page), 3 * n);
    assert.equal(await page.locator('#edu-qr-score').textContent(), `${n} / ${n}`);
    assert.equal(await page.locator('#edu-qr-icon').textContent(), '🏆');
    assert.equal(await page.locator('#edu-quiz-badge').textContent(), `${n} / ${n}`);
    const progress = await page.evaluate((id) => JSON.parse(localStorage.getItem('edu-assistant-v1')).lessonProgress[id], lesson.id);
    assert.deepEqual([progress.quizDone, progress.quizScore, progress.quizTotal], [true, n, n]);
  });
}
