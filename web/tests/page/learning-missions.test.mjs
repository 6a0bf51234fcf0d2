// Lesson l01's missions worked in the real page: typed into the real editor, run with the
// real translator and runner, with the steps, the next button and the points total checked
// after every step; a mission reset; and a run after a tab switch judged on the program that ran.
import assert from 'node:assert/strict';
import { LESSONS } from '../../src/learning/catalogue.js';
import { sharedPage, test } from '../support/harness.mjs';
import {
  isShown, missionView, openMissionsPage, pressNext, pressStart, runProgram, stored,
} from '../support/missions-page.mjs';

const keysOf = (mission, count) => Array.from({ length: count }, (_, s) => `m${mission}-s${s}`);

// Types at the given place of the editor, one key at a time, as the learner does.
async function typeAt(page, line, ch, text) {
  await page.evaluate(([l, c]) => {
    const editor = window._editorInstance;
    editor.focus();
    editor.setCursor({ line: l, ch: c });
  }, [line, ch]);
  await page.keyboard.type(text);
}

async function expectProgress(page, done, note) {
  const { progress, total, shownScore } = await stored(page, 'l01');
  assert.deepEqual(progress.tasksDone, done, note);
  assert.equal(total, done.length, `points: ${note}`);
  assert.equal(shownScore, String(done.length), `shown score: ${note}`);
}

async function openL01TheLearnersWay(page) {
  await page.click('#edu-btn-start');
  await page.click('#edu-lessons-list-container .edu-lesson-card');
  await page.click('#edu-btn-go-tasks');
  assert.equal(await isShown(page, 'edu-view-tasks'), true);
}

// What the page holds when the panel's start-up reads the stored learning state.
function recordStartUp() {
  const getItem = Storage.prototype.getItem;
  Storage.prototype.getItem = function recordingGetItem(key) {
    if (key === 'edu-assistant-v1' && !window.__atStartUp) {
      window.__atStartUp = {
        hooks: ['eduOnEditorChange', 'eduOnRun', 'eduOnToggleDirection'].map((name) => typeof window[name]),
        tracker: typeof window.TaskTracker?.checkTasks,
        detectors: Object.keys(window.TASK_DETECTORS ?? {}),
        assistant: typeof window.__edu_assistant__,
      };
    }
    return getItem.call(this, key);
  };
}

// The start-up check and the walk through l01 share a page: the recording only watches the
// start-up's reads and passes every read through.
let page;
const shared = sharedPage(async (t, session) => {
  page = await openMissionsPage(t, session, { initScripts: [recordStartUp] });
  return page;
});

test('the tracker, its table and the three hooks are published before the panel starts', async () => {
  const atStartUp = await page.evaluate(() => window.__atStartUp);
  const ids = LESSONS.map((lesson) => lesson.id);
  assert.deepEqual(atStartUp, { hooks: ['function', 'function', 'function'], tracker: 'function', detectors: ids, assistant: 'undefined' });
  assert.deepEqual(await page.evaluate(() => window.TaskTracker.getDetectors('l01').map((d) => d.key).slice(0, 2)), ['m0-s0', 'm0-s1']);
});

test('l01: the three missions typed and run, step by step, with the points after each', async () => {
  await page.evaluate(() => window._editorInstance.setValue('')); // no lesson yet: no points
  await openL01TheLearnersWay(page);
  let view = await missionView(page);
  assert.equal(view.bold, 'المهمة ١');
  assert.equal(view.badge, '0 / 5');
  assert.deepEqual([view.locked, view.startShown, view.previousShown], [true, true, false]);
  assert.equal(view.nextText, 'المهمة التالية');
  assert.equal(view.nextDisabled, true);
  assert.ok(view.steps.every((step) => step.hidden));
  assert.equal(view.lessonBadge, '0 / 15');

  await pressStart(page);
  view = await missionView(page);
  assert.deepEqual(view.steps.map((s) => [s.hidden, s.active]), [[false, true], [true, false], [true, false], [true, false], [true, false]]);

  // Mission m's line is line m; every keystroke is checked, each step earns its point.
  const done = [];
  const lines = ['مرحبا', 'زملورا', 'البرمجة بالعربي'];
  for (const [m, text] of lines.entries()) {
    if (m > 0) {
      // A new line: the edit takes back every run step won by the last run.
      await typeAt(page, m - 1, 1000, '\n');
      done.splice(0, done.length, ...done.filter((key) => !key.endsWith('-s4')));
      await expectProgress(page, done, `mission ${m + 1}: new line`);
      await pressStart(page);
    }
    await typeAt(page, m, 0, 'اطبع');
    done.push(`m${m}-s0`);
    await expectProgress(page, done, `mission ${m + 1}: the command word`);
    const { history } = await stored(page, 'l01');
    assert.deepEqual([history.at(-1).amount, history.at(-1).reason], [1, 'edu-step']);
    if (m > 0) assert.deepEqual(history.at(-2).reason, 'edu-reset', 'the lost run step was deducted');
    view = await missionView(page);
    assert.deepEqual(view.steps.map((s) => s.done), [true, false, false, false, false]);
    assert.deepEqual(view.steps.map((s) => s.hidden), [false, false, true, true, true], 'the next step is revealed');
    assert.equal(view.steps[1].active, true);
    assert.equal(view.nextDisabled, true, 'steps remain');

    await typeAt(page, m, 4, '()');
    done.push(`m${m}-s1`);
    await expectProgress(page, done, `mission ${m + 1}: the brackets`);
    await typeAt(page, m, 5, '""');
    done.push(`m${m}-s2`);
    await expectProgress(page, done, `mission ${m + 1}: the quotes`);
    await typeAt(page, m, 6, text);
    done.push(`m${m}-s3`);
    await expectProgress(page, done, `mission ${m + 1}: the text`);
    view = await missionView(page);
    assert.equal(view.badge, '4 / 5');
    assert.equal(view.nextDisabled, true, 'the run step remains');

    assert.equal(await runProgram(page), true);
    // Every run step whose line holds its text comes back with the run.
    for (let earlier = 0; earlier <= m; earlier += 1) done.push(`m${earlier}-s4`);
    const { progress } = await stored(page, 'l01');
    assert.deepEqual([...progress.tasksDone].sort(), [...done].sort());
    done.splice(0, done.length, ...progress.tasksDone);
    await expectProgress(page, done, `mission ${m + 1}: run`);
    view = await missionView(page);
    assert.equal(view.badge, '5 / 5');
    assert.ok(view.steps.every((s) => s.done && s.check === '✓' && !s.hidden));
    assert.equal(view.nextDisabled, false, 'all steps done');
    assert.equal(view.lessonBadge, `${done.length} / 15`);
    if (m < 2) {
      assert.equal(view.nextText, 'المهمة التالية');
      await pressNext(page);
      view = await missionView(page);
      assert.equal(view.bold, `المهمة ${['١', '٢', '٣'][m + 1]}`);
      assert.equal(view.previousShown, true);
    }
  }
  view = await missionView(page);
  assert.deepEqual([view.lessonBadge, view.percent, view.bar], ['15 / 15', '100%', '100%']);
  assert.equal(view.nextText, 'تمارين طباعة النصوص');
  assert.equal(view.hint, '💡 النص يجب أن يكون بين علامتي اقتباس " " أو \' \'');

  // Reset of the third mission: its five keys go in one deduction; the start button returns.
  await page.click('#edu-view-tasks .edu-task-reset');
  const afterReset = await stored(page, 'l01');
  assert.deepEqual([...afterReset.progress.tasksDone].sort(), [...keysOf(0, 5), ...keysOf(1, 5)]);
  assert.equal(afterReset.total, 10);
  assert.deepEqual(afterReset.history.at(-1).amount, -5);
  assert.equal(afterReset.history.at(-1).reason, 'edu-reset');
  view = await missionView(page);
  assert.deepEqual([view.badge, view.locked, view.startShown, view.nextDisabled], ['0 / 5', true, true, true]);
  assert.ok(view.steps.every((s) => s.hidden && !s.done));
  // The next edit gives back, with their points, the steps whose rules still hold.
  await typeAt(page, 2, 1000, ' ');
  const back = await stored(page, 'l01');
  assert.deepEqual(back.progress.tasksDone.filter((k) => k.startsWith('m2')), keysOf(2, 4));
  assert.equal(back.total, back.progress.tasksDone.length);
  assert.equal(back.progress.tasksDone.length, 12, 'the edit took the two run steps back');
  assert.equal(await runProgram(page), true);
  await pressStart(page);
  view = await missionView(page);
  assert.equal(view.nextDisabled, false);

  // The last mission's next button opens the quiz view.
  await pressNext(page);
  assert.equal(await isShown(page, 'edu-view-quiz'), true);
  assert.equal(await isShown(page, 'edu-view-tasks'), false);
});

test('l01: a run after a tab switch is judged on the program that ran', async (t) => {
  const page = await openMissionsPage(t, shared.session);
  await openL01TheLearnersWay(page);
  await page.evaluate(() => window._editorInstance.setValue('اطبع("مرحبا")'));
  await expectProgress(page, keysOf(0, 4), 'the first tab');
  // An edit in another tab takes the keys back, as that tab holds other code.
  await page.click('.tab[data-tab="helpers"]');
  await typeAt(page, 0, 0, ' ');
  await expectProgress(page, [], 'the second tab edited');
  // Back to the first tab (a load, not an edit), then Run: its own program is judged.
  await page.click('.tab[data-tab="main"]');
  assert.equal(await runProgram(page), true);
  await expectProgress(page, keysOf(0, 5), 'the first tab run');
  // A direction toggle is no run: the run step goes again.
  await page.click('#toggle-direction-btn');
  await expectProgress(page, keysOf(0, 4), 'after the toggle');
  // A run that fails calls no hook: the keys stay as they were.
  await page.evaluate(() => window._editorInstance.setValue('اطبع("مرحبا")\n1 / 0'));
  assert.equal(await runProgram(page), false);
  await expectProgress(page, keysOf(0, 4), 'after a failed run');
});
