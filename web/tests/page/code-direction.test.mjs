// In l11, whose text teaches how to read a mirrored ">", the sign is drawn right to left in a
// mission step and inline code of the lesson text in both editor directions, and in the
// editor, the lesson's code viewers and its code blocks as they lay the line out: right to
// left, by its first word, in right-to-left mode; left to right in left-to-right mode, where
// every line of theirs starts on the left with its indentation, what is on the page when the
// direction button is pressed included, and the caret follows the same way. The way is read
// from where the character before the sign stands: on the sign's right, the run is right to left
// (the sign mirrored).
import assert from 'node:assert/strict';
import { after, before, startSession, test } from '../support/harness.mjs';
import { waitForModelCode } from '../support/learning-page.mjs';
import { openLessonMissions, openMissionsPage } from '../support/missions-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// The way the first ">" with a character before it is drawn in each element found.
function wayIn(page, targets) {
  return page.evaluate((wanted) => {
    const wayOf = (element) => {
      if (!element) return 'missing';
      const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
      const chars = [];
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        for (let i = 0; i < node.textContent.length; i += 1) chars.push({ node, i, ch: node.textContent[i] });
      }
      const sign = chars.findIndex((c, k) => c.ch === '>' && chars.slice(0, k).some((b) => b.ch.trim() !== ''));
      if (sign === -1) return 'no sign';
      let before = sign - 1;
      while (chars[before].ch.trim() === '') before -= 1;
      const centre = ({ node, i }) => {
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const box = range.getBoundingClientRect();
        return box.left + box.width / 2;
      };
      const [a, b] = [centre(chars[before]), centre(chars[sign])];
      if (a === b) return 'not drawn';
      return a > b ? 'rtl' : 'ltr';
    };
    // The element whose own text is exactly `text`, or the first that holds it.
    const find = ([selector, text]) => {
      const all = [...document.querySelectorAll(selector)];
      return all.find((el) => el.textContent === text) ?? all.find((el) => el.textContent.includes(text));
    };
    return Object.fromEntries(Object.entries(wanted).map(([name, target]) => [name, wayOf(find(target))]));
  }, targets);
}

async function showLesson(page, lessonId) {
  await page.evaluate((id) => { window.__edu_assistant__.renderLessonDetail(id); window.showEduView('lesson'); }, lessonId);
  await waitForModelCode(page, lessonId);
}

// The lesson l11 shown already: its viewer is the one made before any press of the button.
async function ways(page) {
  const lesson = await wayIn(page, {
    codeBlock: ['#edu-lesson-detail-card pre.edu-expl-code-block', '7 > 2'],
    inlineCode: ['#edu-lesson-detail-card code.inline-code', '10 > 5'],
    modelCode: ['#edu-code-example-l11 .CodeMirror-line', '>'],
    editor: ['#editor-container .CodeMirror-line', '>'],
  });
  await openLessonMissions(page, 'l11');
  await page.click('#edu-view-tasks .edu-task-start');
  const missions = await wayIn(page, {
    missionStep: ['#edu-view-tasks .edu-task-text code.inline-code', 'اطبع(10 > 5)'],
  });
  return { ...lesson, ...missions };
}

// Where the caret at the end of the first line holding `text` stands against that line's last
// character as drawn: on its 'left', its 'right', or 'inside' it. The editor places its caret by
// the direction it was told, the line is drawn by the page's rules: when the two differ, the
// caret of a line that ends in a sign stands on the wrong side of it.
function caretsAtLineEnd(page, targets) {
  return page.evaluate((wanted) => {
    const sideOf = ([selector, text]) => {
      const wrapper = document.querySelector(selector);
      const editor = wrapper.CodeMirror;
      let line = 0;
      while (!editor.getLine(line).includes(text)) line += 1;
      const content = editor.getLine(line).trimEnd();
      editor.setCursor({ line, ch: content.length });
      const drawn = [...wrapper.querySelectorAll('.CodeMirror-code pre.CodeMirror-line')].find((el) => el.textContent.trimEnd() === content);
      const walker = document.createTreeWalker(drawn, NodeFilter.SHOW_TEXT);
      let last;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const at = node.textContent.trimEnd().length;
        if (at > 0) last = { node, at };
      }
      const range = document.createRange();
      range.setStart(last.node, last.at - 1);
      range.setEnd(last.node, last.at);
      const box = range.getBoundingClientRect();
      const caret = wrapper.querySelector('.CodeMirror-cursor').getBoundingClientRect().left;
      if (caret >= box.right - 1) return 'right';
      return caret <= box.left + 1 ? 'left' : 'inside';
    };
    return Object.fromEntries(Object.entries(wanted).map(([name, target]) => [name, sideOf(target)]));
  }, targets);
}

// Where each indented line's indentation stands: at its start on the left ('left'), or on its
// right ('right'), read from the indentation marker's box against the rest of the line.
function indentationSides(page, selector) {
  return page.evaluate((lines) => [...document.querySelectorAll(lines)]
    .filter((line) => line.querySelector('.cm-indent-level'))
    .map((line) => {
      const marks = [...line.querySelectorAll('.cm-indent-level')].map((mark) => mark.getBoundingClientRect());
      const range = document.createRange();
      range.selectNodeContents(line);
      const whole = range.getBoundingClientRect();
      const marked = { left: Math.min(...marks.map((box) => box.left)), right: Math.max(...marks.map((box) => box.right)) };
      const side = Math.abs(marked.left - whole.left) < 1 ? 'left' : Math.abs(marked.right - whole.right) < 1 ? 'right' : 'inside';
      return `${line.textContent.trim()}: ${side}`;
    }), selector);
}

const INDENTED = 'إذا س > 3:\n    اطبع(س)\ndef f():\n    return 1';

// Right to left, each line takes the direction of its first word (today's layout); left to
// right, the editor, the lesson's code viewers and its code blocks lay every line out left to
// right, while the inline code of the lesson's text keeps its own.
const EXPECTED = {
  rtl: {
    ways: { editor: 'rtl', codeBlock: 'rtl', inlineCode: 'rtl', modelCode: 'rtl', missionStep: 'rtl' },
    carets: { editor: 'left', modelCode: 'left' },
    editor: ['اطبع(س): right', 'return 1: left'],
    viewer: ['اطبع("يمكنك الشراء"): right', 'اطبع("الباقي:", المال - السعر): right', 'اطبع("المال لا يكفي"): right'],
  },
  ltr: {
    ways: { editor: 'ltr', codeBlock: 'ltr', inlineCode: 'rtl', modelCode: 'ltr', missionStep: 'rtl' },
    carets: { editor: 'right', modelCode: 'right' },
    editor: ['اطبع(س): left', 'return 1: left'],
    viewer: ['اطبع("يمكنك الشراء"): left', 'اطبع("الباقي:", المال - السعر): left', 'اطبع("المال لا يكفي"): left'],
  },
};

for (const direction of ['rtl', 'ltr']) {
  test(`l11's ">" and indented lines in the editor and a lesson viewer, editor ${direction}`, async (t) => {
    const page = await openMissionsPage(t, session);
    await page.evaluate(() => window._editorInstance.setValue('اطبع(10 > 5)'));
    // l11's viewer and code blocks stand before the button is pressed, so they have to follow
    // the press; l13's viewer is made after it, in the direction then current.
    await showLesson(page, 'l11');
    if (direction === 'ltr') await page.click('#toggle-direction-btn');
    assert.equal(await page.evaluate(() => document.getElementById('center-area').classList.contains('ltr-mode')), direction === 'ltr');
    assert.deepEqual(await caretsAtLineEnd(page, {
      editor: ['#editor-container .CodeMirror', '>'],
      modelCode: ['#edu-code-example-l11 .CodeMirror', '>'],
    }), EXPECTED[direction].carets);
    assert.deepEqual(await ways(page), EXPECTED[direction].ways);

    await page.evaluate((text) => window._editorInstance.setValue(text), INDENTED);
    assert.deepEqual(await indentationSides(page, '#editor-container .CodeMirror-line'), EXPECTED[direction].editor);
    await showLesson(page, 'l13');
    assert.deepEqual(await indentationSides(page, '#edu-code-example-l13 .CodeMirror-line'), EXPECTED[direction].viewer);
  });
}
