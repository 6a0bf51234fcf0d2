// Every lesson's quiz, finished in the real page with every question answered right as its
// record gives the answer: three points for each question, the full score and its result;
// then the fix answers the lessons' test data records, each taken or refused with its reason.
// The quizzes follow one another on one page, as a learner takes them: each case counts the
// points its own quiz adds and reads its own lesson's progress.
import assert from 'node:assert/strict';
import { LESSONS } from '../../src/learning/catalogue.js';
import { sharedPage, test } from '../support/harness.mjs';
import { stored } from '../support/missions-page.mjs';
import { checkFix, finishAllRight, openQuizPage, showQuiz, slide, storedPoints } from '../support/quiz-page.mjs';
import { loadTestFacts } from '../../../scripts/lessons/lesson-parts.mjs';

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

test('the fix answers the test data records: the card takes the right ones and tells why it refuses the others', async () => {
  const { page } = shared;
  for (const lesson of LESSONS) {
    const data = await loadTestFacts(lesson.id);
    for (const answer of (data.answers ?? []).filter(({ question }) => lesson.questions[question].type === 'fix')) {
      const what = `${lesson.id} questions[${answer.question}] ${JSON.stringify(answer.code)}`;
      await showQuiz(page, lesson.id);
      await page.locator(`.edu-nav-dot[data-dot="${answer.question}"]`).click();
      await checkFix(page, answer.question, answer.code);
      // Either way the explanation box opens: the question's explanation, or the reason.
      const card = slide(page, answer.question).locator('.edu-exercise-card');
      await card.locator('.edu-answer-explanation:not(.edu-hidden)').waitFor();
      const [completed, text] = await card.evaluate((el) => [el.classList.contains('edu-completed'), el.querySelector('.edu-expl-text').textContent]);
      assert.equal(completed, answer.right, `${what}: ${text}`);
      if (!answer.right) assert.match(text, /^لم يقبل الحل: /, what);
    }
  }
});
