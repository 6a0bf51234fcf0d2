// The caret of a syntax error stands under the faulty character as the terminal draws it:
// for a table of the course's errors, run through the Run button in both editor directions,
// the centre of the "^" lies within the drawn box of the character the report points at
// (past the line's end: where the next character would stand).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startSession } from '../support/harness.mjs';
import { openRunnerPage } from '../support/runner-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// [what, program, where the fault is on its line: the nth text that starts with the faulty
// character, or null for past the line's end]
const ERRORS = [
  ['a missing bracket', 'اطبع("مرحبا"', ['(', 1]],
  ['the Arabic comma', 'العمر = 12\nاطبع("العمر:"، العمر)', ['،', 1]],
  ['a missing colon', 'س = 7\nإذا س > 5\n    اطبع(س)', null],
  ['a missing quote', 'اطبع("مرحبا)', null],
  ['a tab in Arabic text before the fault', 'س = "أ\tب"\nإذا س == "أ\tب"\n    اطبع(س)', null],
  ['a missing comma after a tab in Arabic text', 'اطبع("مرحبا\tيا صديقي" 5)', ['"', 1]],
  ['an unexpected indent', 'س = 1\n    اطبع(س)', ['اطبع', 1]],
  ['a second command on the line', 'اطبع("مرحبا") اطبع("أهلا")', ['اطبع', 2]],
];

// The index on the line of the nth occurrence of `text`.
function nthIndex(line, text, nth) {
  let at = -1;
  for (let n = 0; n < nth; n += 1) at = line.indexOf(text, at + 1);
  return at;
}

// Runs the program and measures the report: the caret's centre, the faulty character's box
// on the code line above it, and that character.
const measure = (page, code) => page.evaluate(async (text) => {
  window._editorInstance.setValue(text);
  const button = document.getElementById('run-terminal-btn');
  button.click();
  await new Promise((resolve) => { setTimeout(resolve, 0); });
  while (button.classList.contains('loading')) await new Promise((resolve) => { setTimeout(resolve, 20); });
  await document.fonts.ready;
  const lines = [...document.querySelectorAll('#terminal-content .terminal-line.error')];
  const caretLine = lines.findIndex((line) => /^ *\^$/.test(line.textContent));
  if (caretLine < 1) return { report: lines.map((l) => l.textContent) };
  const caretSpan = lines[caretLine].querySelector('.terminal-caret');
  if (!caretSpan) return { report: lines.map((l) => l.innerHTML) };
  const caret = caretSpan.getBoundingClientRect();
  const codeLine = lines[caretLine - 1];
  const lineText = text.split('\n')[Number(/\d+/.exec(lines[caretLine - 2].textContent)[0]) - 1];
  return { caretCentre: caret.left + caret.width / 2, codeLineHtml: codeLine.innerHTML, lineText, report: lines.map((l) => l.textContent) };
}, code);

// The drawn box of character `index` of the code line (the report's line after four spaces),
// or a space's width either side of the line's end.
const charBox = (page, index) => page.evaluate((at) => {
  const lines = [...document.querySelectorAll('#terminal-content .terminal-line.error')];
  const codeLine = lines[lines.findIndex((line) => /^ *\^$/.test(line.textContent)) - 1];
  const walker = document.createTreeWalker(codeLine, NodeFilter.SHOW_TEXT);
  let seen = 0;
  const range = document.createRange();
  let last = null;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (at < seen + node.textContent.length) {
      range.setStart(node, at - seen);
      range.setEnd(node, at - seen + 1);
      const box = [...range.getClientRects()].find((r) => r.width > 0);
      return { left: box.left, right: box.right, char: node.textContent[at - seen] };
    }
    seen += node.textContent.length;
    last = node;
  }
  range.setStart(last, last.textContent.length);
  range.collapse(true);
  const end = range.getBoundingClientRect();
  const space = parseFloat(getComputedStyle(codeLine).fontSize) * 0.6;
  return { left: end.left - space, right: end.left + space, char: null };
}, index);

for (const direction of ['rtl', 'ltr']) {
  test(`the caret's centre lies within the faulty character, editor ${direction}`, async (t) => {
    const page = await openRunnerPage(t, session);
    await page.waitForFunction(() => window._editorInstance && typeof window.brython_run === 'function');
    if (direction === 'ltr') await page.click('#toggle-direction-btn');
    for (const [what, code, fault] of ERRORS) {
      const shown = await measure(page, code);
      assert.ok(shown.caretCentre !== undefined, `${what}: a caret line in ${JSON.stringify(shown.report)}`);
      const index = fault === null ? shown.lineText.length : nthIndex(shown.lineText, ...fault);
      const box = await charBox(page, 4 + index);
      assert.equal(box.char, fault === null ? null : fault[0][0], `${what}: the character is found`);
      assert.ok(shown.caretCentre >= box.left - 0.5 && shown.caretCentre <= box.right + 0.5,
        `${what}: the caret's centre ${shown.caretCentre.toFixed(1)} within ${box.left.toFixed(1)}–${box.right.toFixed(1)}; ${JSON.stringify(shown.report)}`);
    }
  });
}
