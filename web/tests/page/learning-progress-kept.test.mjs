// Progress that cannot be kept is told, once, in the terminal: a host whose data folder cannot
// hold the page's storage, and a storage so full that the points history frees no room. Values
// stored as text are read as what they say.
import assert from 'node:assert/strict';
import { findLesson } from '../../src/learning/catalogue.js';
import { after, before, startSession, test } from '../support/harness.mjs';
import { answerRight, nextSlide, openQuizPage, showQuiz } from '../support/quiz-page.mjs';
import { terminalLines } from '../support/workbench-probe.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const warnings = async (page) => (await terminalLines(page)).filter((line) => line.startsWith('terminal-warning'));
const lostText = (reason) => `terminal-warning: لا يمكن حفظ تقدمك في الدروس ولا نقاطك (${reason})، فما تنجزه الآن يضيع عند إغلاق البرنامج.`;

test('numbers and flags stored as text: the score shows 150 and the next lesson is open', async (t) => {
  const page = await openQuizPage(t, session, {
    initScripts: [() => {
      localStorage.setItem('learning-points-system', '{"totalPoints":"150"}');
      localStorage.setItem('edu-assistant-v1', '{"lessonProgress":{"l01":{"quizDone":"true","quizScore":"12","quizTotal":"12"}}}');
    }],
  });
  assert.equal(await page.locator('#edu-stat-score').textContent(), '150');
  await page.evaluate(() => window.__edu_assistant__.renderLessonsList());
  const cards = page.locator('#edu-lessons-list-container > .edu-lesson-card');
  assert.deepEqual(await cards.evaluateAll((els) => els.slice(0, 3).map((el) => el.classList.contains('edu-locked'))), [false, false, true]);
});

test('a host whose data folder cannot hold the storage: told once at start-up', async (t) => {
  const page = await openQuizPage(t, session, {
    bridge: true,
    initScripts: ['window.__bridgeHandlers.check_page_storage = () => { throw "Not a directory (os error 20)"; };'],
  });
  await page.waitForFunction(() => document.querySelector('#terminal-content .terminal-warning'));
  assert.deepEqual(await warnings(page), [lostText('تعذرت الكتابة في مجلد بيانات البرنامج: Not a directory (os error 20)')]);
});

test('a storage too full for the points, history or not: told once, and the quiz goes on', async (t) => {
  const page = await openQuizPage(t, session);
  // Fills the page's storage to the last few characters.
  await page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 23; size >= 1;) {
      try {
        localStorage.setItem(`fill-${n}`, 'x'.repeat(size));
        n += 1;
      } catch {
        size >>= 1;
      }
    }
  });
  await showQuiz(page, 'l01');
  const { questions } = findLesson('l01');
  await answerRight(page, questions[0], 0);
  assert.deepEqual(await warnings(page), [lostText('لا مكان لها في ذاكرة البرنامج')]);
  await nextSlide(page, 0);
  await answerRight(page, questions[1], 1);
  assert.equal((await warnings(page)).length, 1, 'told once');
});
