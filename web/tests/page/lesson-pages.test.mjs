// Every lesson of the built-in course renders its page in the real page without an error,
// with its title, its steps and its model code in a viewer, and leaves a screenshot in
// build/screenshots/ for a person to look at (l01 also at the workbench's 200 % zoom).
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { openLearningPage } from '../support/fixture-catalogue.mjs';
import { after, before, startSession, test } from '../support/harness.mjs';
import { shownViews, waitForModelCode } from '../support/learning-page.mjs';

const screenshots = fileURLToPath(new URL('../../../build/screenshots/', import.meta.url));

let session;
before(async () => {
  mkdirSync(screenshots, { recursive: true });
  session = await startSession();
});
after(async () => { await session?.close(); });

const EXPORTS = { LESSONS: 'learning/catalogue.js', lessonViewers: 'learning/code-viewer.js', setZoom: 'workbench/layout/zoom.js' };
// Tall enough that most of a lesson page shows in one picture.
const VIEWPORT = { width: 1600, height: 2400 };

function readPage(page) {
  return page.evaluate(() => ({
    title: document.querySelector('#edu-lesson-detail-card h2.edu-lesson-title')?.textContent,
    crumb: document.getElementById('edu-bc-lesson-name').textContent,
    steps: document.querySelectorAll('#edu-lesson-detail-card li.edu-step-item').length,
    sections: document.querySelectorAll('#edu-lesson-detail-card .edu-explanation-box > *').length,
    viewerText: window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises')).at(-1)?.getValue(),
    summaryHeading: document.querySelector('#edu-lesson-nav-card .edu-summary-card h4')?.textContent,
  }));
}

async function screenshot(page, name) {
  await page.evaluate(() => { document.getElementById('ai-content').scrollTop = 0; });
  await page.screenshot({ path: `${screenshots}${name}.png` });
}

test('every lesson of the course renders its page with its viewer; one screenshot each', async (t) => {
  const page = await openLearningPage(t, session, { interpreter: false, exports: EXPORTS, viewport: VIEWPORT });
  const lessons = await page.evaluate(() => window.__appExports.LESSONS.map(({ id, title, steps, sections, codeExample }) => ({
    id, title, steps: steps.length, sections: sections.length, codeExample,
  })));
  assert.ok(lessons.length > 0);
  for (const lesson of lessons) {
    await page.evaluate((id) => { window.__edu_assistant__.renderLessonDetail(id); window.showEduView('lesson'); }, lesson.id);
    await waitForModelCode(page, lesson.id);
    assert.deepEqual(await shownViews(page), ['lesson'], lesson.id);
    assert.deepEqual(await readPage(page), {
      title: lesson.title,
      crumb: lesson.title,
      steps: lesson.steps,
      sections: lesson.sections,
      viewerText: lesson.codeExample,
      summaryHeading: 'خلاصة الدرس',
    }, lesson.id);
    await screenshot(page, `lesson-${lesson.id}`);
  }
});

test('the lesson page of l01 at the workbench\'s 100 % and 200 % zoom', async (t) => {
  const page = await openLearningPage(t, session, { interpreter: false, exports: EXPORTS, viewport: VIEWPORT });
  await page.click('#edu-btn-start');
  await page.click('#edu-lessons-list-container > .edu-lesson-card');
  await waitForModelCode(page, 'l01');
  await screenshot(page, 'lesson-l01-zoom-100');
  await page.evaluate(() => window.__appExports.setZoom(200));
  assert.equal(await page.evaluate(() => window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises')).at(-1).getWrapperElement().style.fontSize), '28px');
  await screenshot(page, 'lesson-l01-zoom-200');
});
