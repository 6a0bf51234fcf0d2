// The learning panel's start-up, its views and breadcrumbs, and the lessons list, on the real
// page with a fixture catalogue of four lessons where several are needed. The cases of a page
// started without stored progress follow one another on one such page; a case that needs its
// own start-up (what the page holds while it starts, stored progress) opens a page of its own.
import assert from 'node:assert/strict';
import { FIXTURE_CATALOGUE, openLearningPage } from '../support/fixture-catalogue.mjs';
import { sharedPage, test } from '../support/harness.mjs';
import { clickInPage, lessonCards, listTotals, clearCurrentLesson, shownViews, viewMarks } from '../support/learning-page.mjs';

const FOUR = 'four-lessons.js';
const EXPORTS = { eduState: 'learning/progress-store.js' };

// A page started without stored progress or points, over the four lessons.
let page;
const shared = sharedPage(async (t, session) => {
  page = await openLearningPage(t, session, { catalogue: FOUR, interpreter: false, exports: EXPORTS });
  return page;
});

const HIDDEN_BUT = (shown) => ['welcome', 'lessons', 'lesson', 'quiz', 'exercises', 'tasks']
  .map((name) => (name === shown ? `${name}:` : `${name}:class+none`));

// What the page holds at the moment the panel publishes its window members.
function recordPublication() {
  window.__loadFired = false;
  window.addEventListener('load', () => { window.__loadFired = true; });
  let published;
  Object.defineProperty(window, '__edu_assistant__', {
    configurable: true,
    get: () => published,
    set(value) {
      published = value;
      window.__atPublication = {
        readyState: document.readyState,
        loadFired: window.__loadFired,
        // The chat panel's sample block is a viewer from the parse on; no other may exist yet.
        editors: [...document.querySelectorAll('.CodeMirror')].filter((el) => !el.closest('#ai-chat-panel')).length,
        score: document.getElementById('edu-stat-score').textContent,
        marks: [...document.querySelectorAll('#ai-content > .edu-page-scroll')]
          .map((view) => `${view.id.replace('edu-view-', '')}:${view.classList.contains('edu-hidden') ? 'class' : ''}${view.style.display === 'none' ? '+none' : ''}`),
        members: Object.keys(value),
      };
    },
  });
}

const POINTS = JSON.stringify({ totalPoints: 37, level: 1, experience: 40, daily: { points: 0, date: '2020-01-01' }, history: [], awardedExercises: [] });

test('start-up: the panel is up, with the stored score, before the workbench boots; then its members are published', async (t) => {
  const page = await openLearningPage(t, shared.session, { interpreter: false, storage: { 'learning-points-system': POINTS }, initScripts: [recordPublication] });
  const at = await page.evaluate(() => window.__atPublication);
  assert.deepEqual(at, {
    readyState: 'interactive',
    loadFired: false,
    editors: 0,
    score: '37',
    marks: HIDDEN_BUT('welcome'),
    members: ['renderLessonDetail', 'renderLessonsList', 'renderQuiz', 'showEduView'],
  });
  assert.equal(await page.evaluate(() => window.showEduView === window.__edu_assistant__.showEduView), true);
  assert.deepEqual(await shownViews(page), ['welcome']);
  assert.equal(await page.textContent('#edu-stat-score'), '37');
});

test('start-up without stored points shows 0 in place of the markup\'s placeholder', async () => {
  assert.equal(await page.textContent('#edu-stat-score'), '0');
});

test('the start button and the lessons tab rebuild the list; the lessons tab keeps the welcome view; disabled tabs do nothing', async () => {
  // Before any case of the shared page builds the list.
  assert.equal(await page.textContent('#edu-stat-lessons'), '20', 'the markup\'s count until the list is first built');
  await page.click('#tab-edu');
  assert.deepEqual(await shownViews(page), ['welcome']);
  assert.equal((await lessonCards(page)).length, 4);
  assert.equal(await page.textContent('#edu-stat-lessons'), '4');

  await page.click('#edu-btn-start');
  assert.deepEqual(await shownViews(page), ['lessons']);
  await page.click('#tab-edu');
  assert.deepEqual(await shownViews(page), ['welcome']);
  assert.equal(await page.evaluate(() => document.getElementById('tab-edu').classList.contains('ai-tab-active')), true);

  for (const tab of ['#tab-exercises', '#tab-chat']) {
    await page.click(tab, { force: true });
    assert.deepEqual(await shownViews(page), ['welcome'], tab);
  }
  assert.equal(await page.evaluate(() => document.getElementById('ai-chat-panel').style.display), 'none');
});

test('showEduView: one view at a time with both marks; an unknown name hides all six; tasks without a lesson keeps its list', async () => {
  // A fresh start makes the first lesson current; without one the missions view is not filled.
  await page.evaluate(() => { window.__appExports.eduState.currentLessonId = null; });
  for (const name of ['lessons', 'lesson', 'quiz', 'exercises', 'tasks', 'welcome']) {
    await page.evaluate((n) => window.showEduView(n), name);
    assert.deepEqual(await viewMarks(page), HIDDEN_BUT(name), name);
  }
  await page.evaluate(() => window.showEduView('nothing'));
  assert.deepEqual(await shownViews(page), []);
  await page.evaluate(() => window.showEduView('tasks'));
  assert.equal(await page.evaluate(() => document.getElementById('edu-tasks-list').children.length), 0);
});

test('every breadcrumb leads to its target; the lesson item does nothing while no lesson is current', async () => {
  await clearCurrentLesson(page);
  const crumb = (view, target) => `#edu-view-${view} .edu-breadcrumb-item[data-edu-nav="${target}"]`;
  // The quiz and missions views write their lesson item's text when they render; until then
  // it is empty and has no area to click on.
  const clickCrumb = async (view, target) => {
    const selector = crumb(view, target);
    if (await page.textContent(selector) === '') await clickInPage(page, selector);
    else await page.click(selector);
  };
  const trails = { lessons: ['welcome'], lesson: ['welcome', 'lessons'], quiz: ['welcome', 'lessons', 'lesson'], exercises: ['welcome'], tasks: ['welcome', 'lessons', 'lesson'] };
  for (const [view, targets] of Object.entries(trails)) {
    for (const target of targets) {
      await page.evaluate((v) => window.showEduView(v), view);
      await clickCrumb(view, target);
      const expected = target === 'lesson' ? [view] : [target];
      assert.deepEqual(await shownViews(page), expected, `${view} → ${target} without a lesson`);
    }
  }
  // The current item and the separators are no links.
  await page.evaluate(() => window.showEduView('lessons'));
  await page.click('#edu-view-lessons .edu-breadcrumb-item.edu-active');
  await page.click('#edu-view-lessons .edu-breadcrumb-sep');
  assert.deepEqual(await shownViews(page), ['lessons']);

  // With a current lesson the lesson item renders its page; the lessons item rebuilds the list.
  await page.evaluate(() => { window.__appExports.eduState.currentLessonId = 'fx03'; });
  for (const view of ['quiz', 'tasks']) {
    await page.evaluate((v) => window.showEduView(v), view);
    await page.evaluate(() => { document.getElementById('edu-bc-lesson-name').textContent = ''; });
    await clickCrumb(view, 'lesson');
    assert.deepEqual(await shownViews(page), ['lesson'], view);
    assert.equal(await page.textContent('#edu-bc-lesson-name'), 'شكل أقدم');
  }
  await page.evaluate(() => { document.getElementById('edu-lessons-list-container').replaceChildren(); });
  await page.click(crumb('lesson', 'lessons'));
  assert.deepEqual(await shownViews(page), ['lessons']);
  assert.equal((await lessonCards(page)).length, 4);
});

test('a fresh start: only the first lesson is open, the others locked and deaf to clicks, nothing done', async () => {
  await clearCurrentLesson(page);
  await page.evaluate(() => window.showEduView('welcome'));
  await page.click('#edu-btn-start');
  const cards = await lessonCards(page);
  assert.deepEqual(cards.map(({ num, classes, fill }) => [num, classes.join(' '), fill]), [
    ['١', '', '0%'], ['🔒', 'edu-locked', '0%'], ['🔒', 'edu-locked', '0%'], ['🔒', 'edu-locked', '0%'],
  ]);
  assert.deepEqual(cards[0], { num: '١', name: '🖨️ طباعة النصوص', meta: '10 نقطة · 8 دقائق · مبتدئ', green: null, classes: [], fill: '0%' });
  assert.deepEqual(await listTotals(page), { badge: '0 / 4', label: '0%', fill: '0%', count: '4' });

  for (const index of [2, 3, 4]) {
    await page.click(`#edu-lessons-list-container > .edu-lesson-card:nth-child(${index})`);
    assert.deepEqual(await shownViews(page), ['lessons']);
  }
  assert.equal(await page.evaluate(() => window.__appExports.eduState.currentLessonId), null);
  await page.click('#edu-lessons-list-container > .edu-lesson-card:nth-child(1)');
  assert.deepEqual(await shownViews(page), ['lesson']);
  assert.equal(await page.evaluate(() => window.__appExports.eduState.currentLessonId), 'l01');
});

test('a done lesson whose predecessor is not done shows locked and done, counts in the total and cannot be opened', async (t) => {
  const progress = {
    l01: { tasksDone: ['m0-s0', 'm0-s1', 'm0-s2'], quizDone: true },
    fx03: { tasksDone: ['m0-s0'], quizDone: true },
  };
  const state = JSON.stringify({ score: 0, currentLessonId: null, lessonProgress: progress });
  const page = await openLearningPage(t, shared.session, { catalogue: FOUR, interpreter: false, exports: EXPORTS, storage: { 'edu-assistant-v1': state } });
  await page.click('#edu-btn-start');
  const cards = await lessonCards(page);
  // l01 has 15 steps: 3 done is 20 %. fx03's flat tasks are two steps: 1 done is 50 %.
  assert.deepEqual(cards.map(({ num, classes, fill }) => [num, classes.join(' '), fill]), [
    ['✓', 'edu-done', '20%'], ['٢', '', '0%'], ['🔒', 'edu-done edu-locked', '50%'], ['٤', '', '0%'],
  ]);
  assert.equal(cards[2].meta, '10 نقطة · 6 دقائق · مبتدئ · مكتمل ✓');
  assert.equal(cards[2].green, 'rgb(74, 222, 128)');
  assert.deepEqual(await listTotals(page), { badge: '2 / 4', label: '50%', fill: '50%', count: '4' });

  await page.click('#edu-lessons-list-container > .edu-lesson-card:nth-child(3)');
  assert.deepEqual(await shownViews(page), ['lessons']);
  await page.click('#edu-lessons-list-container > .edu-lesson-card:nth-child(4)');
  assert.deepEqual(await shownViews(page), ['lesson']);
  assert.equal(await page.textContent('#edu-bc-lesson-name'), 'درس مختصر');
});

test('a stored progress beyond a lesson\'s steps keeps its bar at 100 %', async (t) => {
  const progress = { fx04: { tasksDone: ['m0-s0', 'old-1', 'old-2'], quizDone: false } };
  const state = JSON.stringify({ lessonProgress: progress });
  const page = await openLearningPage(t, shared.session, { catalogue: FOUR, interpreter: false, storage: { 'edu-assistant-v1': state } });
  await page.click('#edu-btn-start');
  assert.equal((await lessonCards(page))[3].fill, '100%');
});

test('numbers: Arabic-Indic up to ten (ten included), Western digits past it; every other lesson done', async (t) => {
  const done = ['l01', 'l03', 'l05', 'l07', 'l09', 'l11'];
  const state = JSON.stringify({ lessonProgress: Object.fromEntries(done.map((id) => [id, { tasksDone: [], quizDone: true }])) });
  const page = await openLearningPage(t, shared.session, { catalogue: FIXTURE_CATALOGUE, interpreter: false, storage: { 'edu-assistant-v1': state } });
  await page.click('#edu-btn-start');
  assert.deepEqual((await lessonCards(page)).map(({ num, classes }) => `${num}${classes.includes('edu-locked') ? ' locked' : ''}`), [
    '✓', '٢', '🔒 locked', '٤', '🔒 locked', '٦', '🔒 locked', '٨', '🔒 locked', '١٠', '🔒 locked', '12',
  ]);
  assert.deepEqual(await listTotals(page), { badge: '6 / 12', label: '50%', fill: '50%', count: '12' });
});
