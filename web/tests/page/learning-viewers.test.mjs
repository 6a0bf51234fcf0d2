// The lesson code viewers on the real page: they follow the workbench's zoom and direction,
// are released once a later render has replaced them, strip diacritics only from what is
// typed into a writable one, and fall back to plain text without the editor component.
// The cases follow one another on one page over the four lessons; each sets the zoom it reads.
import assert from 'node:assert/strict';
import { openLearningPage } from '../support/fixture-catalogue.mjs';
import { sharedPage, test } from '../support/harness.mjs';
import { clickInPage, waitForModelCode } from '../support/learning-page.mjs';

const FOUR = 'four-lessons.js';
const EXPORTS = {
  lessonViewers: 'learning/code-viewer.js',
  createLessonCodeViewer: 'learning/code-viewer.js',
  setZoom: 'workbench/layout/zoom.js',
};

let page;
sharedPage(async (t, session) => {
  page = await openLearningPage(t, session, { catalogue: FOUR, interpreter: false, exports: EXPORTS });
  return page;
});

async function openLesson(page, id) {
  await page.evaluate((lessonId) => { window.__edu_assistant__.renderLessonDetail(lessonId); window.showEduView('lesson'); }, id);
  await waitForModelCode(page, id);
}

// The newest viewer as the page shows it.
function readViewer(page) {
  return page.evaluate(() => {
    const viewer = window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises')).at(-1);
    const wrapper = viewer.getWrapperElement();
    const container = wrapper.parentElement;
    const gutter = viewer._eduLineNumEl.getBoundingClientRect();
    const box = container.getBoundingClientRect();
    return {
      fontSize: wrapper.style.fontSize,
      dir: [wrapper.getAttribute('dir'), container.getAttribute('dir'), viewer.getOption('direction'), viewer.getOption('rtlMoveVisually')],
      gutterEdge: Math.abs(gutter.left - box.left) < 2 ? 'left' : Math.abs(gutter.right - box.right) < 2 ? 'right' : 'neither',
    };
  });
}

test('a viewer follows the workbench\'s zoom (125 % gives 17.5 px, the panel\'s own zoom does not count) and direction', async () => {
  await openLesson(page, 'l01');
  assert.deepEqual(await readViewer(page), { fontSize: '14px', dir: ['rtl', 'rtl', 'rtl', true], gutterEdge: 'right' });

  await page.evaluate(() => window.__appExports.setZoom(125));
  assert.equal((await readViewer(page)).fontSize, '17.5px');
  await page.click('#edu-zoom-in');
  await page.click('#edu-zoom-in');
  assert.equal((await readViewer(page)).fontSize, '17.5px');

  await page.click('#toggle-direction-btn');
  assert.deepEqual(await readViewer(page), { fontSize: '17.5px', dir: ['ltr', 'ltr', 'ltr', false], gutterEdge: 'left' });
  // A viewer made while the code runs left to right opens left to right, at the zoom's size.
  await openLesson(page, 'fx02');
  assert.deepEqual(await readViewer(page), { fontSize: '17.5px', dir: ['ltr', 'ltr', 'ltr', false], gutterEdge: 'left' });
  await page.click('#toggle-direction-btn');
  assert.deepEqual(await readViewer(page), { fontSize: '17.5px', dir: ['rtl', 'rtl', 'rtl', true], gutterEdge: 'right' });

  // An event without a zoom value gives 14 px.
  await page.evaluate(() => document.dispatchEvent(new CustomEvent('editor-zoom-change', { detail: {} })));
  assert.equal((await readViewer(page)).fontSize, '14px');
});

// Each activation of a document applies its direction; one already applied is measured again
// by neither the editor nor the lesson's viewers (a refresh lays each out again).
test('a document shown in the direction already applied refreshes neither the editor nor a viewer; a new direction refreshes each once', async () => {
  await openLesson(page, 'l01');
  const refreshes = await page.evaluate(() => {
    const counts = { editor: 0, viewer: 0 };
    window._editorInstance.on('refresh', () => { counts.editor += 1; });
    window.__appExports.lessonViewers.at(-1).on('refresh', () => { counts.viewer += 1; });
    const shown = document.querySelector('#tab-bar [data-tab]').getAttribute('data-tab');
    const tab = document.createElement('span');
    tab.setAttribute('data-tab', shown);
    document.getElementById('tab-bar').append(tab);
    tab.click();
    tab.remove();
    const same = { ...counts };
    document.getElementById('toggle-direction-btn').click();
    const flipped = { ...counts };
    document.getElementById('toggle-direction-btn').click();
    return { same, flipped };
  });
  assert.deepEqual(refreshes, { same: { editor: 0, viewer: 0 }, flipped: { editor: 1, viewer: 1 } });
});

test('the gutter has one row per line, as tall as the line, and the fill-in lines follow the direction', async () => {
  await openLesson(page, 'fx02');
  await page.waitForFunction(() => document.querySelectorAll('#edu-code-example-fx02 .arabic-line-number').length === 2);
  const rows = await page.evaluate(() => {
    const viewer = window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises')).at(-1);
    const height = viewer.defaultTextHeight();
    return [...viewer._eduLineNumEl.children].map((row) => [row.textContent, Math.abs(parseFloat(row.style.height) - height) < 1]);
  });
  assert.deepEqual(rows, [['1', true], ['2', true]]);

  await page.evaluate(() => {
    const line = document.createElement('div');
    line.className = 'edu-fill-code-wrap';
    line.id = 'fill-probe';
    document.getElementById('edu-quiz-exercises-container').append(line);
  });
  const fillLtr = () => page.evaluate(() => document.getElementById('fill-probe').classList.contains('ltr-dir'));
  await page.click('#toggle-direction-btn');
  assert.equal(await fillLtr(), true);
  await page.click('#toggle-direction-btn');
  assert.equal(await fillLtr(), false);
});

test('after twenty page changes only the viewer on the page remains, and the released ones are no longer updated', async () => {
  await page.evaluate(() => window.__appExports.setZoom(100));
  await openLesson(page, 'l01');
  await page.evaluate(() => { window.__firstViewer = window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises'))[0]; });
  let id = 'l01';
  for (let change = 0; change < 20; change += 1) {
    const forward = change % 2 === 0;
    await clickInPage(page, forward ? '#edu-btn-next-lesson-detail' : '#edu-btn-prev-lesson-detail');
    id = forward ? 'fx02' : 'l01';
    await waitForModelCode(page, id);
  }
  await page.evaluate(() => window.__appExports.setZoom(150));
  const state = await page.evaluate(() => {
    const viewers = window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises'));
    return {
      count: viewers.length,
      onPage: viewers.every((viewer) => viewer.getWrapperElement().isConnected),
      current: viewers[0]?.getWrapperElement().style.fontSize,
      first: [window.__firstViewer.getWrapperElement().isConnected, window.__firstViewer.getWrapperElement().style.fontSize],
    };
  });
  assert.deepEqual(state, { count: 1, onPage: true, current: '21px', first: [false, '14px'] });
  assert.equal(id, 'l01');
});

test('a viewer made in a host not yet on the page stays registered until it has been placed and removed', async () => {
  const counts = await page.evaluate(() => {
    const { createLessonCodeViewer, lessonViewers, setZoom } = window.__appExports;
    const host = document.createElement('div');
    const viewer = createLessonCodeViewer(host, 'اطبع(1)');
    setZoom(110);
    const beforePlacing = [lessonViewers.includes(viewer), viewer.getWrapperElement().style.fontSize];
    document.getElementById('edu-quiz-exercises-container').append(host);
    setZoom(120);
    host.remove();
    setZoom(130);
    return { beforePlacing, afterRemoval: [lessonViewers.includes(viewer), viewer.getWrapperElement().style.fontSize] };
  });
  assert.deepEqual(counts, { beforePlacing: [true, '15.4px'], afterRemoval: [false, '16.8px'] });
});

test('without the editor component the code shows as plain text after the host\'s children, and nothing registers', async (t) => {
  // The viewers an earlier case left registered are not this case's.
  await page.evaluate(() => {
    window.__viewersBefore = window.__appExports.lessonViewers.slice();
    window.__savedCodeMirror = window.CodeMirror;
    window.CodeMirror = undefined;
  });
  // Later cases need the editor component back.
  t.after(() => page.evaluate(() => { window.CodeMirror = window.__savedCodeMirror; }));
  await openLesson(page, 'fx02');
  const shown = await page.evaluate(() => {
    const host = document.getElementById('edu-code-example-fx02');
    const probe = document.createElement('div');
    probe.innerHTML = '<span id="former">قبل</span>';
    const returned = window.__appExports.createLessonCodeViewer(probe, '<b>x</b>');
    return {
      page: [...host.children].map((c) => `${c.tagName} ${c.className}: ${c.textContent}`),
      probe: [...probe.children].map((c) => `${c.tagName} ${c.className}: ${c.textContent}`),
      returned: returned === undefined,
      viewers: window.__appExports.lessonViewers
        .filter((v) => !window.__viewersBefore.includes(v) && !v.getWrapperElement().closest('#edu-view-exercises')).length,
    };
  });
  assert.deepEqual(shown, {
    page: ['PRE edu-code-fallback: س = 5\nاطبع(س)'],
    probe: ['SPAN : قبل', 'PRE edu-code-fallback: <b>x</b>'],
    returned: true,
    viewers: 0,
  });
  // Zoom and direction changes pass the fallback by.
  await page.evaluate(() => window.__appExports.setZoom(140));
  await page.click('#toggle-direction-btn');
  assert.equal(await page.evaluate(() => document.querySelector('#edu-code-example-fx02 pre').getAttribute('style')), null);
});

test('a writable viewer strips diacritics from typed text only; a record\'s readOnly wins over editable', async () => {
  const result = await page.evaluate(() => {
    const { createLessonCodeViewer } = window.__appExports;
    const make = (source, editable) => {
      const host = document.createElement('div');
      document.getElementById('edu-quiz-exercises-container').append(host);
      return createLessonCodeViewer(host, source, editable);
    };
    const writable = make('كَتَبَ', true);
    writable.replaceRange('سَلام', { line: 0, ch: writable.getLine(0).length }, undefined, '+input');
    const unfiltered = make({ value: 'ب', readOnly: false });
    unfiltered.replaceRange('مَ', { line: 0, ch: 1 }, undefined, '+input');
    return {
      writable: [writable.getValue(), writable.getOption('readOnly')],
      unfiltered: [unfiltered.getValue(), unfiltered.getOption('readOnly')],
      forcedReadOnly: make({ value: 'x', readOnly: true, extra: 1 }, true).getOption('readOnly'),
      missing: [make(undefined).getValue(), make({}).getValue(), make(null).getValue()],
    };
  });
  assert.deepEqual(result, {
    writable: ['كَتَبَسلام', false],
    unfiltered: ['بمَ', false],
    forcedReadOnly: true,
    missing: ['', '', ''],
  });
});
