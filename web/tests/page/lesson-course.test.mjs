// The real course in the real page: the welcome view counts every lesson of the catalogue (20
// once the course is complete; the node catalogue test holds the complete course to twenty).
import assert from 'node:assert/strict';
import { LESSONS } from '../../src/learning/catalogue.js';
import { openLearningPage } from '../support/fixture-catalogue.mjs';
import { after, before, startSession, test } from '../support/harness.mjs';
import { lessonCards, shownViews } from '../support/learning-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('the welcome view counts the lessons of the real catalogue', async (t) => {
  const page = await openLearningPage(t, session, { interpreter: false });
  // The markup's own figure stands until the list is built, so clear it first.
  await page.evaluate(() => { document.getElementById('edu-stat-lessons').textContent = ''; });
  await page.click('#tab-edu');
  assert.deepEqual(await shownViews(page), ['welcome']);
  assert.equal((await lessonCards(page)).length, LESSONS.length);
  assert.equal(await page.textContent('#edu-stat-lessons'), String(LESSONS.length));
});
