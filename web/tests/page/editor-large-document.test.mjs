// A large document in the main editor: past the size threshold the editor draws only the lines
// around the view and the gutter numbers just those, lined up with them; typing is handled
// within a few frames at 30,000 lines; a small document shown or cut back below the threshold
// is drawn whole again with a row for every line.
import assert from 'node:assert/strict';
import { openPage, sharedPage, test } from '../support/harness.mjs';

// One page for both cases: each fills the documents it looks at.
let page;
sharedPage(async (t, session) => { page = await openPage(t, session); });

// Typical learner lines; every 40th one wraps over a few visual lines.
function documentOf(lines) {
  const rows = [];
  for (let i = 0; i < lines; i += 1) {
    if (i % 40 === 39) rows.push(`اطبع("${'سطر طويل يلتف '.repeat(20)}")`);
    else rows.push(`    إذا أ > ${i}: اطبع(أ + ب)`);
  }
  return rows.join('\n');
}

// Waits for two frames after the gutter's pending rebuild.
const settle = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)));
}));

async function showDocument(page, id) {
  await page.evaluate((fileId) => {
    const tab = document.createElement('span');
    tab.setAttribute('data-tab', fileId);
    document.getElementById('tab-bar').append(tab);
    tab.click();
    tab.remove();
  }, id);
}

// The drawn lines and gutter rows, and for every line on screen its row: its number and how far
// the row's top and height are from the line's own.
const gutterState = (page) => page.evaluate(() => {
  const editor = window._editorInstance;
  const gutter = document.getElementById('arabic-line-numbers');
  const rows = [...gutter.children];
  const scroll = editor.getScrollInfo();
  const first = editor.lineAtHeight(scroll.top, 'local');
  const last = editor.lineAtHeight(scroll.top + scroll.clientHeight - 1, 'local');
  const onScreen = [];
  for (let line = first; line <= last; line += 1) {
    const start = editor.charCoords({ line, ch: 0 }, 'window');
    const end = editor.charCoords({ line, ch: null }, 'window');
    const row = rows.find((candidate) => candidate.textContent === String(line + 1));
    const box = row?.getBoundingClientRect();
    onScreen.push({
      line,
      found: Boolean(row),
      offset: box ? Math.max(Math.abs(box.top - start.top), Math.abs(box.height - (Math.max(end.bottom, start.bottom) - start.top))) : Infinity,
    });
  }
  const numbers = rows.map((row) => Number(row.textContent));
  return {
    lines: editor.lineCount(),
    margin: editor.getOption('viewportMargin'),
    drawn: document.querySelectorAll('.CodeMirror-code > *').length,
    rows: rows.length,
    consecutive: numbers.every((value, i) => i === 0 || value === numbers[i - 1] + 1),
    onScreen,
    gutterTop: gutter.scrollTop,
    editorTop: scroll.top,
  };
});

function assertLinedUp(state, message) {
  assert.ok(state.onScreen.length > 5, `${message}: lines on screen`);
  for (const { line, found, offset } of state.onScreen) {
    assert.ok(found, `${message}: a row numbered ${line + 1}`);
    assert.ok(offset < 0.6, `${message}: row ${line + 1} lines up with its line (${offset} px)`);
  }
  assert.ok(state.consecutive, `${message}: rows numbered in order`);
  assert.equal(state.gutterTop, state.editorTop, `${message}: the gutter scrolled with the editor`);
}

test('a 30,000-line document: only the lines around the view are drawn and numbered, and typing takes few frames', { timeout: 300000 }, async (t) => {
  await page.evaluate((text) => window._editorInstance.setValue(text), documentOf(30000));
  await settle(page);
  let state = await gutterState(page);
  assert.equal(state.lines, 30000);
  assert.ok(Number.isFinite(state.margin), 'the editor draws a margin, not every line');
  assert.ok(state.drawn < 1000 && state.rows < 1000, `few lines drawn (${state.drawn}) and numbered (${state.rows})`);
  assertLinedUp(state, 'the top');

  // The middle, reached by scrolling: the gutter follows the editor's new drawn lines.
  await page.evaluate(() => {
    const editor = window._editorInstance;
    editor.scrollTo(null, editor.heightAtLine(15000, 'local'));
  });
  await settle(page);
  state = await gutterState(page);
  assert.ok(state.onScreen.some(({ line }) => line === 15000), 'line 15001 is on screen');
  assertLinedUp(state, 'the middle');

  // Each key press, from its event to the frame after its change (the gutter's rebuild runs in
  // that frame), counted in frames inside the page: a page that drew or measured every line
  // would take many frames per key.
  await page.evaluate(() => {
    const editor = window._editorInstance;
    editor.focus();
    editor.setCursor(15002, 0);
    window.__frame = 0;
    let counting = true;
    const count = () => {
      window.__frame += 1;
      if (counting) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    window.__pressedAt = [];
    window.__rebuiltAt = [];
    const pressed = () => window.__pressedAt.push(window.__frame);
    const changed = () => requestAnimationFrame(() => {
      if (window.__rebuiltAt.length < window.__pressedAt.length) window.__rebuiltAt.push(window.__frame);
    });
    editor.getInputField().addEventListener('keydown', pressed, true);
    editor.on('change', changed);
    // The page goes on to the next case: no frame loop or listener of this one stays behind.
    window.__stopCounting = () => {
      counting = false;
      editor.getInputField().removeEventListener('keydown', pressed, true);
      editor.off('change', changed);
    };
  });
  t.after(() => page.evaluate(() => window.__stopCounting()));
  const KEYS = 10;
  for (let i = 0; i < KEYS; i += 1) {
    await page.keyboard.press(i % 3 === 2 ? 'Enter' : 'KeyA');
    await page.waitForFunction((n) => window.__rebuiltAt.length === n, i + 1);
  }
  const frames = await page.evaluate(() => window.__rebuiltAt.map((at, i) => at - window.__pressedAt[i]));
  for (const [i, spent] of frames.entries()) assert.ok(spent <= 3, `key ${i + 1} handled within 3 frames (${spent})`);
  await settle(page);
  state = await gutterState(page);
  assert.equal(state.lines, 30000 + Math.floor(KEYS / 3), 'the line breaks were typed');
  assert.ok(state.drawn < 1000 && state.rows < 1000, `still few lines drawn (${state.drawn}) and numbered (${state.rows})`);
  assertLinedUp(state, 'after typing');
});

test('a document shown or cut back below the threshold is drawn and numbered whole', { timeout: 300000 }, async () => {
  // The small document: the first sample's one line (the page may have held other text there).
  await showDocument(page, 'main');
  await page.evaluate(() => window._editorInstance.setValue('اطبع("البرمجة صارت بالعربي")'));
  await showDocument(page, 'helpers');
  await page.evaluate((text) => window._editorInstance.setValue(text), documentOf(5000));
  await settle(page);
  assert.ok(Number.isFinite((await gutterState(page)).margin), 'a large edit draws a margin');

  await showDocument(page, 'main');
  await settle(page);
  let state = await gutterState(page);
  assert.deepEqual([state.margin, state.lines, state.rows], [Infinity, 1, 1], 'a small document is drawn whole');

  await showDocument(page, 'helpers');
  await settle(page);
  state = await gutterState(page);
  assert.equal(state.lines, 5000);
  assert.ok(state.drawn < 1000 && state.rows < 1000, `showing the large one draws a margin (${state.drawn} lines)`);
  assertLinedUp(state, 'the large document shown again');

  await page.evaluate(() => window._editorInstance.replaceRange('', { line: 80, ch: 0 }, { line: 4999, ch: 0 }));
  await settle(page);
  state = await gutterState(page);
  assert.deepEqual([state.margin, state.lines, state.rows, state.drawn], [Infinity, 81, 81, 81], 'cut back, every line is drawn and numbered');
  assertLinedUp(state, 'cut back');
});
