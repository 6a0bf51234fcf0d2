// The code the learning panel draws without a viewer follows the direction button as the
// viewers do: a lesson page's code blocks, drawn before a change or after it, lay each line
// out right to left with the indentation on the right, or left to right with it on the left;
// a quiz's fill line drawn while the editor reads left to right starts so.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { openQuizPage, showQuiz, slide } from '../support/quiz-page.mjs';

const shared = sharedPage((t, session) => openQuizPage(t, session));

async function setDirection(page, direction) {
  const now = await page.evaluate(() => (document.getElementById('center-area').classList.contains('ltr-mode') ? 'ltr' : 'rtl'));
  if (now !== direction) await page.click('#toggle-direction-btn');
  await page.waitForFunction((d) => document.getElementById('center-area').classList.contains(`${d}-mode`), direction);
}

function showLesson(page, id) {
  return page.evaluate((lessonId) => { window.__edu_assistant__.renderLessonDetail(lessonId); window.showEduView('lesson'); }, id);
}

// l17's first block, as drawn: the way its loop line's four words follow one another, and
// the side of the indented line on which its indentation stands.
function firstBlockLayout(page) {
  return page.evaluate(() => {
    const block = document.querySelector('#edu-lesson-detail-card pre.edu-expl-code-block');
    const loop = [...block.querySelectorAll('.cm-keyword')].find((el) => el.textContent === 'لكل');
    const words = [loop, loop.nextElementSibling, loop.nextElementSibling.nextElementSibling, loop.nextElementSibling.nextElementSibling.nextElementSibling];
    const lefts = words.map((el) => el.getBoundingClientRect().left);
    const ascending = lefts.every((left, k) => k === 0 || left > lefts[k - 1]);
    const descending = lefts.every((left, k) => k === 0 || left < lefts[k - 1]);
    const indent = block.querySelector('.cm-indent-level').getBoundingClientRect();
    const command = block.querySelector('.cm-indent-level').nextElementSibling.getBoundingClientRect();
    return {
      dir: block.getAttribute('dir'),
      words: words.map((el) => el.textContent).join(' '),
      order: ascending ? 'left to right' : descending ? 'right to left' : 'mixed',
      indentation: indent.right <= command.left + 0.5 ? 'left' : indent.left >= command.right - 0.5 ? 'right' : 'inside',
    };
  });
}

const LAYOUT = {
  rtl: { dir: 'rtl', words: 'لكل فاكهة في الفواكه', order: 'right to left', indentation: 'right' },
  ltr: { dir: 'ltr', words: 'لكل فاكهة في الفواكه', order: 'left to right', indentation: 'left' },
};

test('a lesson\'s code blocks follow the direction button, drawn before the change or after it', async () => {
  const { page } = shared;
  await setDirection(page, 'rtl');
  await showLesson(page, 'l17');
  assert.deepEqual(await firstBlockLayout(page), LAYOUT.rtl);
  await setDirection(page, 'ltr');
  assert.deepEqual(await firstBlockLayout(page), LAYOUT.ltr, 'the block on the page turns');
  await showLesson(page, 'l17');
  assert.deepEqual(await firstBlockLayout(page), LAYOUT.ltr, 'a block drawn while left to right');
  await setDirection(page, 'rtl');
  assert.deepEqual(await firstBlockLayout(page), LAYOUT.rtl, 'and back');
});

test('a quiz\'s fill line drawn while the editor reads left to right starts left to right', async () => {
  const { page } = shared;
  await setDirection(page, 'ltr');
  await showQuiz(page, 'l01');
  const line = slide(page, 5).locator('.edu-fill-code-wrap');
  assert.deepEqual(await line.evaluate((el) => [el.classList.contains('ltr-dir'), getComputedStyle(el).direction]), [true, 'ltr']);
  await setDirection(page, 'rtl');
  assert.deepEqual(await line.evaluate((el) => [el.classList.contains('ltr-dir'), getComputedStyle(el).direction]), [false, 'rtl']);
});
