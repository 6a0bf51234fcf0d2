// In l11, whose text teaches how to read a mirrored ">", the sign is drawn the same way in
// the editor, a code block of the lesson page, a mission step and inline code of the lesson
// text, in both editor directions: right to left, as the editor draws every line that starts
// with an Arabic word. The way is read from where the character before the sign stands: on
// the sign's right, the run is right to left (the sign mirrored).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startSession } from '../support/harness.mjs';
import { waitForModelCode } from '../support/learning-page.mjs';
import { openLessonMissions, openMissionsPage } from '../support/missions-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// The way the first ">" with a character before it is drawn in each element found.
function wayIn(page, targets) {
  return page.evaluate((wanted) => {
    const wayOf = (element) => {
      if (!element) return 'missing';
      const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
      const chars = [];
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        for (let i = 0; i < node.textContent.length; i += 1) chars.push({ node, i, ch: node.textContent[i] });
      }
      const sign = chars.findIndex((c, k) => c.ch === '>' && chars.slice(0, k).some((b) => b.ch.trim() !== ''));
      if (sign === -1) return 'no sign';
      let before = sign - 1;
      while (chars[before].ch.trim() === '') before -= 1;
      const centre = ({ node, i }) => {
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const box = range.getBoundingClientRect();
        return box.left + box.width / 2;
      };
      const [a, b] = [centre(chars[before]), centre(chars[sign])];
      if (a === b) return 'not drawn';
      return a > b ? 'rtl' : 'ltr';
    };
    // The element whose own text is exactly `text`, or the first that holds it.
    const find = ([selector, text]) => {
      const all = [...document.querySelectorAll(selector)];
      return all.find((el) => el.textContent === text) ?? all.find((el) => el.textContent.includes(text));
    };
    return Object.fromEntries(Object.entries(wanted).map(([name, target]) => [name, wayOf(find(target))]));
  }, targets);
}

async function ways(page) {
  await page.evaluate(() => { window.__edu_assistant__.renderLessonDetail('l11'); window.showEduView('lesson'); });
  await waitForModelCode(page, 'l11');
  const lesson = await wayIn(page, {
    codeBlock: ['#edu-lesson-detail-card pre.edu-expl-code-block', '7 > 2'],
    inlineCode: ['#edu-lesson-detail-card code.inline-code', '10 > 5'],
    modelCode: ['#edu-code-example-l11 .CodeMirror-line', '>'],
    editor: ['#editor-container .CodeMirror-line', '>'],
  });
  await openLessonMissions(page, 'l11');
  await page.click('#edu-view-tasks .edu-task-start');
  const missions = await wayIn(page, {
    missionStep: ['#edu-view-tasks .edu-task-text code.inline-code', 'اطبع(10 > 5)'],
  });
  return { ...lesson, ...missions };
}

const all = (way) => ({ editor: way, codeBlock: way, inlineCode: way, modelCode: way, missionStep: way });

for (const direction of ['rtl', 'ltr']) {
  test(`a ">" is drawn one way in the code views of l11, editor ${direction}`, async (t) => {
    const page = await openMissionsPage(t, session);
    if (direction === 'ltr') await page.click('#toggle-direction-btn');
    assert.equal(await page.evaluate(() => document.getElementById('center-area').classList.contains('ltr-mode')), direction === 'ltr');
    await page.evaluate(() => window._editorInstance.setValue('اطبع(10 > 5)'));
    assert.deepEqual(await ways(page), all('rtl'));
  });
}
