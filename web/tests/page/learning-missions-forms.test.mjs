// The missions view over a fixture catalogue: title forms, markup kept as text, the stored
// mission index brought into range, a mission without steps, steps found before the start,
// the older flat task list and steps with ids, a lesson with nothing, the bar counting only
// the lesson's own step keys, and a reset deducting what the total allows.
// Cases on lessons that no other case touches follow one another on one page started without
// stored progress; a case with stored progress, or on a lesson another case has worked, opens
// a page of its own.
import assert from 'node:assert/strict';
import { openLearningPage } from '../support/fixture-catalogue.mjs';
import { sharedPage, test } from '../support/harness.mjs';
import { isShown, missionView, pressNext, pressStart, stored } from '../support/missions-page.mjs';

const CATALOGUE = 'mission-forms.js';
const EXPORTS = { eduState: 'learning/progress-store.js' };

async function openForms(t, session, storage = null) {
  const page = await openLearningPage(t, session, { catalogue: CATALOGUE, exports: EXPORTS, interpreter: false, storage });
  await page.waitForFunction(() => window._editorInstance !== undefined);
  return page;
}

let sharedForms;
const shared = sharedPage(async (t, session) => {
  sharedForms = await openForms(t, session);
  return sharedForms;
});

function showMissions(page, lessonId) {
  return page.evaluate((id) => {
    window.__appExports.eduState.currentLessonId = id;
    window.showEduView('tasks');
  }, lessonId);
}

const edit = (page, text) => page.evaluate((code) => window._editorInstance.setValue(code), text);
const missionIndex = (page, id) => page.evaluate((lessonId) => window.__appExports.eduState.lessonProgress[lessonId].currentMissionIdx, id);

const stateWith = (lessonId, progress) => JSON.stringify({ score: 0, currentLessonId: null, lessonProgress: { [lessonId]: progress } });

test('titles: the part before the first colon in bold, the rest after a bar; markup stays text', async () => {
  const page = sharedForms;
  await showMissions(page, 'fm01');
  const cases = [
    // [bold, whole title line]
    ['المهمة ١', 'المهمة ١ | اطبع أرقاما صحيحة'],
    ['بلا فاصلة', 'بلا فاصلة'],
    ['<i>عنوان</i>', '<i>عنوان</i> | أ: `ب`'],
  ];
  for (const [m, [bold, line]] of cases.entries()) {
    await edit(page, 'أبجده'.slice(0, [3, 4, 5][m]));
    const view = await missionView(page);
    assert.deepEqual([view.bold, view.title], [bold, line], `mission ${m + 1}`);
    assert.equal(await page.evaluate(() => document.querySelectorAll('#edu-view-tasks .edu-task-group-title i').length), 0);
    await pressNext(page);
  }
  // A step's inline code is code, its markup text.
  await page.evaluate(() => { window.__appExports.eduState.lessonProgress.fm01.currentMissionIdx = 0; window.showEduView('tasks'); });
  const step = await page.evaluate(() => {
    const text = document.querySelector('#edu-view-tasks .edu-task-text');
    return { code: text.querySelector('code.inline-code')?.textContent, bold: text.querySelectorAll('b').length, whole: text.textContent };
  });
  assert.deepEqual(step, { code: '<b>اطبع</b>', bold: 0, whole: 'اكتب <b>اطبع</b>' });
  const hint = await page.evaluate(() => {
    const el = document.getElementById('edu-tasks-hint');
    return { text: el.textContent, code: el.querySelector('code.inline-code')?.textContent, bold: el.querySelectorAll('b').length };
  });
  assert.deepEqual(hint, { text: '💡 استعمل اطبع <b>دائما</b>', code: 'اطبع', bold: 0 });
  const crumbs = await page.evaluate(() => [...document.querySelectorAll('#edu-view-tasks .edu-breadcrumb-item')].map((item) => item.textContent));
  assert.deepEqual(crumbs.slice(2), ['تمارين المهام', 'مهام المهام']);
});

test('older forms: a flat task list is one mission; steps with ids are done by their ids', async () => {
  const page = sharedForms;
  await showMissions(page, 'fm02');
  await edit(page, 'ب');
  let view = await missionView(page);
  assert.deepEqual([view.bold, view.title, view.badge], ['المهمة ١', 'المهمة ١', '1 / 2']);
  assert.deepEqual(view.steps.map((s) => [s.text, s.done]), [['خطوة أولى', false], ['خطوة ثانية', true]]);
  assert.deepEqual([view.lessonBadge, view.percent], ['1 / 2', '50%']);
  assert.equal(view.nextText, 'تمارين قائمة مسطحة');

  await showMissions(page, 'fm03');
  await edit(page, 'مرحبا ج');
  view = await missionView(page);
  assert.deepEqual(view.steps.map((s) => [s.text, s.done, s.check]), [['قل مرحبا', true, '✓'], ['بلا معرف', false, ''], ['خطوة ثالثة', true, '✓']]);
  assert.deepEqual((await stored(page, 'fm03')).progress.tasksDone, ['hello', 'm0-s2']);
  assert.deepEqual([view.lessonBadge, view.percent, view.bar], ['2 / 3', '67%', '67%']);
});

test('a lesson with no tasks, title or hint shows 0 / 0 and 0%, with its next button enabled', async () => {
  const page = sharedForms;
  await showMissions(page, 'fm04');
  const view = await missionView(page);
  assert.deepEqual(
    [view.bold, view.badge, view.lessonBadge, view.percent, view.bar, view.nextDisabled, view.nextText, view.hint],
    ['المهمة ١', '0 / 0', '0 / 0', '0%', '0%', false, 'تمارين الدرس', '💡 '],
  );
});

test('a stored mission index past the end shows the last mission and is corrected; a negative one shows the first', async (t) => {
  const page = await openForms(t, shared.session, { 'edu-assistant-v1': stateWith('fm01', { tasksDone: [], currentMissionIdx: 7 }) });
  await showMissions(page, 'fm01');
  let view = await missionView(page);
  assert.equal(view.bold, 'المهمة ٤');
  assert.equal(await missionIndex(page, 'fm01'), 3);
  // The last mission has no steps: 0 / 0, next enabled, leading to the quiz.
  assert.deepEqual([view.badge, view.steps.length, view.nextDisabled, view.nextText, view.previousShown],
    ['0 / 0', 0, false, 'تمارين المهام', true]);
  await page.evaluate(() => { window.__appExports.eduState.lessonProgress.fm01.currentMissionIdx = -2; window.showEduView('tasks'); });
  view = await missionView(page);
  assert.deepEqual([view.bold, view.previousShown, view.navCards], ['المهمة ١', false, 1]);
  assert.equal(await missionIndex(page, 'fm01'), 0);
  // The last mission's next button opens the quiz view with the lesson's quiz.
  await page.evaluate(() => {
    window.__appExports.eduState.lessonProgress.fm01.currentMissionIdx = 3;
    window.showEduView('tasks');
  });
  await pressNext(page);
  assert.equal(await isShown(page, 'edu-view-quiz'), true);
  const quiz = await page.evaluate(() => ({
    title: document.getElementById('edu-quiz-lesson-title').textContent,
    questions: [...document.querySelectorAll('#edu-quiz-exercises-container .edu-exercise-question')].map((q) => q.textContent),
  }));
  assert.deepEqual(quiz, { title: 'تمارين: المهام', questions: ['سؤال'] });
});

test('steps found before the start show at once when it is pressed; the next rebuild highlights the next', async (t) => {
  const page = await openForms(t, shared.session);
  await showMissions(page, 'fm01');
  await edit(page, 'أب');
  let view = await missionView(page);
  assert.deepEqual(view.steps.map((s) => [s.done, s.hidden]), [[true, true], [true, true], [false, true]]);
  assert.equal(view.locked, true);
  await pressStart(page);
  view = await missionView(page);
  assert.deepEqual(view.steps.map((s) => [s.hidden, s.active]), [[false, false], [false, false], [false, false]]);
  assert.deepEqual([view.locked, view.startShown], [false, false]);
  await edit(page, 'أبد'); // ticks a step of another mission: a rebuild
  view = await missionView(page);
  assert.deepEqual(view.steps.map((s) => s.active), [false, false, true]);
  assert.equal(view.nextDisabled, true);
  const { progress } = await stored(page, 'fm01');
  assert.deepEqual(progress.startedMissions, [0]);
  assert.deepEqual(progress.revealed, { 0: 2, 1: 1 });
});

test('the bar counts only the lesson\'s own step keys, so it never passes its end', async (t) => {
  const page = await openForms(t, shared.session, { 'edu-assistant-v1': stateWith('fm02', { tasksDone: ['t0_s0', 'm0-s0', 'm5-s9', 'm0-s1'] }) });
  await showMissions(page, 'fm02');
  const view = await missionView(page);
  assert.deepEqual([view.badge, view.lessonBadge, view.percent, view.bar], ['2 / 2', '2 / 2', '100%', '100%']);
});

test('a reset clears the mission\'s keys in one deduction that the total limits, and locks it again', async (t) => {
  const page = await openForms(t, shared.session, {
    'edu-assistant-v1': stateWith('fm01', { tasksDone: ['m0-s0', 'm1-s0', 'm0-s1', 'm0-s2'], startedMissions: [0, 1], revealed: { 0: 2 } }),
    'learning-points-system': JSON.stringify({ totalPoints: 2, history: [] }),
  });
  await showMissions(page, 'fm01');
  await page.click('#edu-view-tasks .edu-task-reset');
  const { progress, total, history } = await stored(page, 'fm01');
  assert.deepEqual(progress.tasksDone, ['m1-s0']);
  assert.deepEqual(progress.startedMissions, [1]);
  assert.equal(progress.revealed[0], -1);
  assert.equal(total, 0);
  assert.deepEqual(history.map((entry) => [entry.amount, entry.reason]), [[-2, 'edu-reset']]);
  const view = await missionView(page);
  assert.deepEqual([view.badge, view.locked, view.startShown], ['0 / 3', true, true]);
  assert.ok(view.steps.every((s) => s.hidden && !s.done));
  assert.deepEqual([view.lessonBadge, view.percent], ['1 / 5', '20%']);
});
