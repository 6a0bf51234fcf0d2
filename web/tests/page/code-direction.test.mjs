// In l11, whose text teaches how to read a mirrored ">", the sign is drawn the same way in the
// editor, a code block of the lesson page and inline code of the lesson text, right to left
// as the editor draws it by default. The way is read from where the character before the
// sign stands: on the sign's right, the run is right to left (the sign mirrored).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startSession } from '../support/harness.mjs';
import { waitForModelCode } from '../support/learning-page.mjs';
import { openMissionsPage } from '../support/missions-page.mjs';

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
    const find = ([selector, text]) => [...document.querySelectorAll(selector)].find((el) => el.textContent.includes(text));
    return Object.fromEntries(Object.entries(wanted).map(([name, target]) => [name, wayOf(find(target))]));
  }, targets);
}

async function ways(page) {
  await page.evaluate(() => { window.__edu_assistant__.renderLessonDetail('l11'); window.showEduView('lesson'); });
  await waitForModelCode(page, 'l11');
  const lesson = await wayIn(page, {
    codeBlock: ['#edu-lesson-detail-card pre.edu-expl-code-block', '7 > 2'],
    inlineCode: ['#edu-lesson-detail-card code.inline-code', '10 > 5'],
    editor: ['#editor-container .CodeMirror-line', '>'],
  });
  return lesson;
}

test('a ">" is drawn one way in the code views of l11', async (t) => {
  const page = await openMissionsPage(t, session);
  await page.evaluate(() => window._editorInstance.setValue('اطبع(10 > 5)'));
  const all = (way) => ({ editor: way, codeBlock: way, inlineCode: way });
  assert.deepEqual(await ways(page), all('rtl'));
});
