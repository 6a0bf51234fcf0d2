// Documents in the real main editor: the samples, one undo history per document, new
// documents in welcome mode, the plain line break, diacritics kept out of typed and pasted
// text, the learning hook on edits, and the editor direction with its event and hook.
// Documents are shown by clicking an element carrying data-tab inside the tab strip, which is
// what a tab is to the strip's click handler.
import assert from 'node:assert/strict';
import { openPage, sharedPage, test } from '../support/harness.mjs';

const SAMPLES = {
  main: 'اطبع("البرمجة صارت بالعربي")',
  helpers: [
    'عرف جمع(أ, ب):', '    أرجع أ + ب', '', 'عرف تقسيم(أ, ب):', '    إذا ب == 0:',
    '        ارفع ValueError("لا يمكن القسمة على صفر")', '    أرجع أ / ب', '',
  ].join('\n'),
  tests: [
    'لكل رقم في نطاق(1, 4):', '    اطبع("الاختبار", رقم)', '', 'طالما صحيح:', '    اطبع("تم تشغيل الكود...")',
    '    أوقف', '',
  ].join('\n'),
};

// Records the learning hooks' calls and the direction events from before the page's scripts.
// The hooks set here stand in for the learning system's, which publishes its own once the
// document is parsed: those later assignments are ignored.
function recordHooks() {
  window.__edits = [];
  window.__toggles = 0;
  window.__directions = [];
  for (const name of ['eduOnEditorChange', 'eduOnToggleDirection']) {
    let hook;
    Object.defineProperty(window, name, {
      configurable: true,
      get: () => hook,
      set: (value) => { if (document.readyState === 'loading') hook = value; },
    });
  }
  // The hook is handed the editor's document; its text is read at the edit, as a rule would.
  window.eduOnEditorChange = (edited) => window.__edits.push(edited.text());
  window.eduOnToggleDirection = () => { window.__toggles += 1; };
  document.addEventListener('editor-direction-change', (event) => {
    window.__directions.push({
      direction: event.detail.direction,
      bubbles: event.bubbles,
      cancelable: event.cancelable,
      stateApplied: window._editorInstance.getOption('direction') === event.detail.direction
        && document.getElementById('center-area').classList.contains(`${event.detail.direction}-mode`),
    });
  });
}

async function showDocument(page, id) {
  await page.evaluate((fileId) => {
    const tab = document.createElement('span');
    tab.setAttribute('data-tab', fileId);
    document.getElementById('tab-bar').append(tab);
    tab.click();
    tab.remove();
  }, id);
}

const editorText = (page) => page.evaluate(() => window._editorInstance.getValue());

// Puts the cursor at a line and column (end of the text by default) and focuses the editor.
async function placeCursor(page, line, ch) {
  await page.evaluate(([l, c]) => {
    const editor = window._editorInstance;
    editor.focus();
    if (l === null) editor.setCursor(editor.lastLine(), editor.getLine(editor.lastLine()).length);
    else editor.setCursor(l, c);
  }, [line ?? null, ch ?? null]);
}

async function paste(page, text) {
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    window._editorInstance.getInputField().dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

// The editor's direction as the page shows it.
const directionState = (page) => page.evaluate(() => {
  const editor = window._editorInstance;
  return {
    option: editor.getOption('direction'),
    visual: editor.getOption('rtlMoveVisually'),
    wrapperDir: editor.getWrapperElement().getAttribute('dir'),
    centre: document.getElementById('center-area').className,
    container: document.getElementById('editor-container').classList.contains('rtl-mode'),
    button: document.getElementById('toggle-direction-btn').textContent,
  };
});

// One page for the cases that follow one another (the first needs it fresh); what the page
// showed at start is taken as soon as it has loaded, for the direction case further on.
let page;
let atStart;
const shared = sharedPage(async (t, session) => {
  page = await openPage(t, session, { initScripts: [recordHooks] });
  atStart = { state: await directionState(page), events: await page.evaluate(() => window.__directions.splice(0)) };
  return page;
});

test('the three samples open in order, the first shown, with nothing to undo', async () => {
  assert.equal(await editorText(page), SAMPLES.main);
  await placeCursor(page);
  await page.keyboard.press('Control+z');
  assert.equal(await editorText(page), SAMPLES.main, 'no history straight after start');
  for (const id of ['helpers', 'tests', 'main']) {
    await showDocument(page, id);
    assert.equal(await editorText(page), SAMPLES[id], id);
  }
  await showDocument(page, 'no-such-document');
  assert.equal(await editorText(page), SAMPLES.main, 'an unknown id changes nothing');
  assert.deepEqual(await page.evaluate(() => window.__edits), [], 'showing documents is not an edit');
});

test('each document keeps its own undo history across switches', async (t) => {
  // The two samples' texts, put back as they came.
  await showDocument(page, 'helpers');
  await page.evaluate((text) => window._editorInstance.setValue(text), SAMPLES.helpers);
  await showDocument(page, 'main');
  await page.evaluate((text) => window._editorInstance.setValue(text), SAMPLES.main);
  const editsBefore = await page.evaluate(() => window.__edits.length);
  // The two keys below are one undo step however slow the machine: the editor joins typing
  // into one step only while the keys come less than its history delay (1.25 s) apart.
  const delay = await page.evaluate(() => window._editorInstance.getOption('historyEventDelay'));
  await page.evaluate(() => window._editorInstance.setOption('historyEventDelay', 60000));
  t.after(() => page.evaluate((ms) => window._editorInstance.setOption('historyEventDelay', ms), delay));
  await placeCursor(page);
  await page.keyboard.type(' أ');
  await showDocument(page, 'helpers');
  await placeCursor(page, 0, 0);
  await page.keyboard.type('#');
  await showDocument(page, 'main');
  assert.equal(await editorText(page), `${SAMPLES.main} أ`, 'the edit was kept in the record');
  await placeCursor(page);
  await page.keyboard.press('Control+z');
  assert.equal(await editorText(page), SAMPLES.main, 'undo takes back the edit made here, not the one in helpers');
  await page.keyboard.press('Control+y');
  assert.equal(await editorText(page), `${SAMPLES.main} أ`, 'redo');

  // Clicking the tab of the document already shown keeps its history.
  await showDocument(page, 'main');
  await placeCursor(page);
  await page.keyboard.press('Control+z');
  assert.equal(await editorText(page), SAMPLES.main);

  await showDocument(page, 'helpers');
  assert.equal(await editorText(page), `#${SAMPLES.helpers}`);
  await placeCursor(page);
  await page.keyboard.press('Control+Shift+z'); // nothing undone here yet: nothing to redo
  await page.keyboard.press('Control+z');
  assert.equal(await editorText(page), SAMPLES.helpers);

  // The hook saw every edit with the whole text, and no switch.
  const edits = await page.evaluate((from) => window.__edits.slice(from), editsBefore);
  assert.equal(edits[0], `${SAMPLES.main} `);
  assert.equal(edits[1], `${SAMPLES.main} أ`);
  assert.equal(edits.at(-1), SAMPLES.helpers);
  assert.ok(!edits.includes(SAMPLES.tests));
});

test('a new document starts empty in welcome mode; the first keystroke ends it', async () => {
  await showDocument(page, 'main');
  const mainText = await editorText(page);
  const welcomeMode = () => page.evaluate(() => document.getElementById('editor-container').classList.contains('welcome-mode'));
  await showDocument(page, 'tests');
  await page.evaluate(() => { window.__directions.length = 0; });
  await page.evaluate(() => document.getElementById('welcome-new-file').click());
  assert.equal(await editorText(page), '');
  assert.ok(await welcomeMode());
  assert.deepEqual((await page.evaluate(() => window.__directions)).map((d) => d.direction), ['rtl']);

  await placeCursor(page);
  await page.keyboard.type('س');
  assert.ok(!(await welcomeMode()), 'the first keystroke removes the placeholder');
  await showDocument(page, 'main');
  assert.ok(!(await welcomeMode()));
  await page.evaluate(() => document.getElementById('tab-bar').dispatchEvent(new MouseEvent('dblclick', { bubbles: true })));
  assert.equal(await editorText(page), '', 'a double click on the free strip makes another new document');
  assert.ok(await welcomeMode());

  // A double click on a tab makes none.
  await showDocument(page, 'main');
  await page.evaluate(() => {
    const tab = document.createElement('span');
    tab.setAttribute('data-tab', 'main');
    document.getElementById('tab-bar').append(tab);
    tab.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    tab.remove();
  });
  assert.equal(await editorText(page), mainText);
  assert.ok(!(await welcomeMode()));
});

test('Enter puts one plain line break in place of the selection, without indentation', async () => {
  await showDocument(page, 'helpers');
  await page.evaluate((text) => window._editorInstance.setValue(text), SAMPLES.helpers);
  await placeCursor(page, 1, 8); // "    أرجع| أ + ب"
  await page.keyboard.press('Enter');
  const lines = (await editorText(page)).split('\n');
  assert.equal(lines[1], '    أرجع');
  assert.equal(lines[2], ' أ + ب');
  assert.deepEqual(await page.evaluate(() => window._editorInstance.getCursor()), { line: 2, ch: 0, sticky: null });

  await page.evaluate(() => window._editorInstance.setSelection({ line: 5, ch: 4 }, { line: 5, ch: 7 }));
  await page.keyboard.press('Enter');
  assert.equal((await editorText(page)).split('\n').slice(5, 7).join('|'), '    | ب == 0:');
  await page.keyboard.press('Control+z');
  assert.equal((await editorText(page)).split('\n')[5], '    إذا ب == 0:', 'one break is one undo step');
});

test('diacritics never enter the text, typed or pasted; undo after a filtered paste', async () => {
  await page.evaluate(() => document.getElementById('welcome-new-file').click());
  await placeCursor(page);
  await page.keyboard.type('ك\u064Eت\u064Eب\u064E');
  assert.equal(await editorText(page), 'كتب');
  await page.keyboard.type(' صحيح_لـ ا\u0654');
  assert.equal(await editorText(page), 'كتب صحيح_لـ ا', 'tatweel stays; the combining hamza goes');

  await page.keyboard.press('Enter');
  await paste(page, 'اُطْبُعْ("مَرْحَبًا")\nعَرِّفْ');
  assert.equal(await editorText(page), 'كتب صحيح_لـ ا\nاطبع("مرحبا")\nعرف', 'a pasted text keeps its lines and loses its marks');
  const lastEdit = await page.evaluate(() => window.__edits.at(-1));
  assert.equal(lastEdit, 'كتب صحيح_لـ ا\nاطبع("مرحبا")\nعرف');

  await page.keyboard.press('Control+z');
  assert.equal(await editorText(page), 'كتب صحيح_لـ ا\n', 'the paste is one undo step');
  await page.keyboard.press('Control+y');
  assert.equal(await editorText(page), 'كتب صحيح_لـ ا\nاطبع("مرحبا")\nعرف', 'redo brings the cleaned text back');
});

test('direction: right to left at start, flipped by the toggle, set again by each activation', async () => {
  const state = () => directionState(page);
  const rtl = { option: 'rtl', visual: true, wrapperDir: 'rtl', centre: 'center-area rtl-mode', container: true, button: 'تبديل اللغة EN' };
  const ltr = { option: 'ltr', visual: false, wrapperDir: 'ltr', centre: 'center-area ltr-mode', container: true, button: 'تبديل اللغة AR' };
  const takeEvents = () => page.evaluate(() => window.__directions.splice(0));

  assert.deepEqual(atStart.state, rtl);
  const startEvents = atStart.events;
  assert.ok(startEvents.length >= 1 && startEvents.every((e) => e.direction === 'rtl'));

  // From a shown sample, as the page starts.
  await showDocument(page, 'main');
  assert.deepEqual(await state(), rtl);
  await takeEvents();
  const toggles = await page.evaluate(() => window.__toggles);

  await page.click('#toggle-direction-btn');
  assert.deepEqual(await state(), ltr);
  assert.deepEqual(await takeEvents(), [{ direction: 'ltr', bubbles: false, cancelable: false, stateApplied: true }]);
  await page.click('#toggle-direction-btn');
  assert.deepEqual(await state(), rtl);
  assert.deepEqual((await takeEvents()).map((e) => e.direction), ['rtl']);
  assert.equal(await page.evaluate(() => window.__toggles), toggles + 2);

  // A toggle holds only until the next activation, which sends its event but calls no hook;
  // activating the document already shown sends it too.
  await page.click('#toggle-direction-btn');
  await takeEvents();
  await showDocument(page, 'helpers');
  assert.deepEqual(await state(), rtl);
  await showDocument(page, 'helpers');
  assert.deepEqual(await takeEvents(), [
    { direction: 'rtl', bubbles: false, cancelable: false, stateApplied: true },
    { direction: 'rtl', bubbles: false, cancelable: false, stateApplied: true },
  ]);
  assert.equal(await page.evaluate(() => window.__toggles), toggles + 3);
});

// Hooks that throw from the start: a page of its own.
test('failing learning hooks only warn; the edit and the toggle stand', async (t) => {
  const page = await openPage(t, shared.session, {
    initScripts: [recordHooks, () => {
      window.eduOnEditorChange = () => { throw new Error('edit hook broke'); };
      window.eduOnToggleDirection = () => { throw new Error('toggle hook broke'); };
    }],
  });
  await placeCursor(page);
  await page.keyboard.type('!');
  assert.equal(await editorText(page), `${SAMPLES.main}!`);
  await showDocument(page, 'helpers');
  await showDocument(page, 'main');
  assert.equal(await editorText(page), `${SAMPLES.main}!`, 'the record took the edit');

  await page.evaluate(() => { window.__directions.length = 0; });
  await page.click('#toggle-direction-btn');
  assert.equal(await page.evaluate(() => window._editorInstance.getOption('direction')), 'ltr');
  assert.equal(await page.textContent('#toggle-direction-btn'), 'تبديل اللغة AR');
  assert.deepEqual((await page.evaluate(() => window.__directions)).map((e) => e.direction), ['ltr']);

  const warnings = page.consoleMessages.filter((m) => m.type === 'warning').map((m) => m.text);
  assert.ok(warnings.some((text) => text.startsWith('eduOnEditorChange error')), warnings.join('\n'));
  assert.ok(warnings.some((text) => text.startsWith('eduOnToggleDirection error')), warnings.join('\n'));
});
