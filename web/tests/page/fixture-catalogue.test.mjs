// The fixture catalogue bundled in place of the real one: every module of the page sees the
// fixture's lessons (the store's check of the current lesson included), and the page can set
// the number of lessons.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { FIXTURE_CATALOGUE } from '../support/fixture-catalogue.mjs';
import { bundlePage, serveBundle } from '../support/page-bundle.mjs';

let session;
let bundle;
before(async () => {
  session = await startSession();
  bundle = await bundlePage({ exports: {
    LESSONS: 'learning/catalogue.js',
    eduState: 'learning/progress-store.js',
    loadEduState: 'learning/progress-store.js',
  }, replace: { 'learning/catalogue.js': FIXTURE_CATALOGUE } });
});
after(() => session?.close());

async function openWith(t, initScripts = []) {
  const page = await openPage(t, session, { open: false, initScripts });
  await serveBundle(page, bundle);
  await page.goto(session.url('/index.html'), { waitUntil: 'load', timeout: 120000 });
  return page;
}

test('twelve copies of l01 stand in for the catalogue, in the store as well', async (t) => {
  const page = await openWith(t, ['localStorage.setItem("edu-assistant-v1", \'{"currentLessonId":"l12"}\');']);
  const seen = await page.evaluate(() => {
    const { LESSONS, eduState, loadEduState } = window.__appExports;
    loadEduState();
    return { ids: LESSONS.map((lesson) => lesson.id), titles: LESSONS.map((lesson) => lesson.title), current: eduState.currentLessonId };
  });
  assert.deepEqual(seen.ids, ['l01', 'l02', 'l03', 'l04', 'l05', 'l06', 'l07', 'l08', 'l09', 'l10', 'l11', 'l12']);
  assert.equal(new Set(seen.titles).size, 12);
  assert.equal(seen.current, 'l12');
});

test('the page sets the number of lessons before the script module runs', async (t) => {
  const page = await openWith(t, ['window.__fixtureLessonCount = 3;']);
  assert.equal(await page.evaluate(() => window.__appExports.LESSONS.length), 3);
});
