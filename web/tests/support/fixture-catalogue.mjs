// Opens the real page with the lesson catalogue (web/src/learning/catalogue.js) replaced by a
// fixture module, for page tests that need lessons of their own (several lessons, odd records):
//
//   import { openLearningPage } from '../support/fixture-catalogue.mjs';
//   const page = await openLearningPage(t, session, {
//     catalogue: 'four-lessons.js',              // under web/tests/support/catalogues/, or an absolute path
//                                                // (FIXTURE_CATALOGUE: twelve copies of l01); omitted or
//                                                // null: the real catalogue
//     exports: { lessonViewers: 'learning/code-viewer.js' }, // on window.__appExports (page-bundle.mjs)
//     interpreter: false,                        // stub Brython's two large scripts when no program runs
//     storage: { 'edu-assistant-v1': '{...}' },  // local storage texts set before the page's scripts run
//     ...openPage options (initScripts, viewport, allowErrors, bridge)
//   });
//
// A fixture module exports what catalogue.js exports: LESSONS, findLesson, LESSON_SUMMARIES and
// LESSON_RULES. Its own import of '../../../src/learning/catalogue.js' reaches the real one, so a
// fixture may extend the real course.
import { isAbsolute } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage } from './harness.mjs';
import { bundlePage, serveBundle } from './page-bundle.mjs';

const cataloguesDir = fileURLToPath(new URL('./catalogues/', import.meta.url));

// Stand-in for learning/catalogue.js: copies of l01 as twelve lessons (fixture-catalogue.js).
export const FIXTURE_CATALOGUE = fileURLToPath(new URL('./fixture-catalogue.js', import.meta.url));

export function cataloguePath(catalogue) {
  return isAbsolute(catalogue) ? catalogue : cataloguesDir + catalogue;
}

export function bundleWithCatalogue(catalogue, exports = {}) {
  const replace = catalogue ? { 'learning/catalogue.js': cataloguePath(catalogue) } : {};
  return bundlePage({ exports, replace });
}

// Runs before the page's scripts: lays the given texts into local storage once per page.
function seedStorage(entries) {
  if (sessionStorage.getItem('__seeded')) return;
  sessionStorage.setItem('__seeded', '1');
  for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
}

export async function openLearningPage(t, session, options = {}) {
  const { catalogue = null, exports = {}, interpreter = true, storage = null, initScripts = [], ...pageOptions } = options;
  const seed = storage ? [`(${seedStorage})(${JSON.stringify(storage)});`] : [];
  const page = await openPage(t, session, { ...pageOptions, initScripts: [...seed, ...initScripts], open: false });
  await serveBundle(page, await bundleWithCatalogue(catalogue, exports), { stubInterpreter: !interpreter });
  await page.goto(session.url('/index.html'), { waitUntil: 'load' });
  return page;
}
