// The warnings and notes of every lesson (its bullets) read in order at the window's default
// size and at 1366×768: each piece of a bullet, text or inline code, starts no higher than
// the line on which the piece before it ended, as in one paragraph; side-by-side columns
// would start every piece on the first line.
import assert from 'node:assert/strict';
import { openLearningPage } from '../support/fixture-catalogue.mjs';
import { sharedPage, test } from '../support/harness.mjs';
import { waitForModelCode } from '../support/learning-page.mjs';

const EXPORTS = { LESSONS: 'learning/catalogue.js' };
const SIZES = [{ width: 1900, height: 1200 }, { width: 1366, height: 768 }];

// One page for both sizes: each case sizes it before it lays out the lessons.
let page;
sharedPage(async (t, session) => {
  page = await openLearningPage(t, session, { interpreter: false, exports: EXPORTS, viewport: SIZES[0] });
  return page;
});

// Per bullet of the lesson page shown: its text, and the first piece found out of order.
function bulletOrder(page) {
  return page.evaluate(() => [...document.querySelectorAll('#edu-lesson-detail-card p.edu-expl-bullet')].map((bullet) => {
    const walker = document.createTreeWalker(bullet, NodeFilter.SHOW_TEXT);
    const pieces = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.textContent.trim() === '') continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      const rects = [...range.getClientRects()].filter((r) => r.width > 0);
      if (rects.length > 0) pieces.push({ text: node.textContent, first: rects[0], last: rects.at(-1) });
    }
    const lines = new Set(pieces.flatMap((p) => [Math.round(p.first.top), Math.round(p.last.top)])).size;
    for (let i = 1; i < pieces.length; i += 1) {
      // Half a line of slack for inline code drawn a little higher than the text around it.
      if (pieces[i].first.top < pieces[i - 1].last.top - pieces[i - 1].last.height / 2) {
        return { text: bullet.textContent, lines, outOfOrder: pieces[i].text };
      }
    }
    return { text: bullet.textContent, lines, outOfOrder: null };
  }));
}

for (const viewport of SIZES) {
  test(`every lesson's bullets read as one paragraph at ${viewport.width}×${viewport.height}`, async () => {
    await page.setViewportSize(viewport);
    await page.waitForFunction(([w, h]) => window.innerWidth === w && window.innerHeight === h, [viewport.width, viewport.height]);
    const ids = await page.evaluate(() => window.__appExports.LESSONS.map((l) => l.id));
    let wrapped = 0;
    for (const id of ids) {
      await page.evaluate((lessonId) => { window.__edu_assistant__.renderLessonDetail(lessonId); window.showEduView('lesson'); }, id);
      await waitForModelCode(page, id);
      for (const bullet of await bulletOrder(page)) {
        assert.equal(bullet.outOfOrder, null, `${id}: «${bullet.text}»`);
        if (bullet.lines > 1) wrapped += 1;
      }
    }
    // The check means something only where bullets wrap.
    assert.ok(wrapped > 0, 'some bullets wrap at this size');
  });
}
