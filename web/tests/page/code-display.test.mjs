// What the learner sees of code on the real page with the real course: code fragments in the
// lessons' prose, mission steps and drag questions are laid out as the editor lays out the
// course's lines, in both editor directions; two-character operators are drawn whole in the
// editor, the viewers and the code blocks; multi-line fill code keeps its lines and
// indentation; Tab in a fix editor indents by four spaces. Screenshots go to build/screenshots/.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { openLearningPage } from '../support/fixture-catalogue.mjs';
import { before, sharedPage, test } from '../support/harness.mjs';
import { waitForModelCode } from '../support/learning-page.mjs';
import { showQuiz, slide } from '../support/quiz-page.mjs';

const screenshots = fileURLToPath(new URL('../../../build/screenshots/', import.meta.url));
const EXPORTS = { goToQuestion: 'learning/quiz/flow.js', lessonViewers: 'learning/code-viewer.js' };
const VIEWPORT = { width: 1600, height: 1400 };

before(() => { mkdirSync(screenshots, { recursive: true }); });

// One course page for the file; each case opens the lesson or question it looks at, and the
// cases after the first put the editor back right to left with the page's own button.
let page;
sharedPage(async (t, session) => {
  page = await openLearningPage(t, session, { interpreter: false, exports: EXPORTS, viewport: VIEWPORT });
  await page.evaluate(installProbes);
  return page;
});

function installProbes() {
  // Where a piece of text is drawn: the box of its first occurrence inside one text node.
  window.__boxOf = (root, needle) => {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const at = node.textContent.indexOf(needle);
      if (at < 0) continue;
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + needle.length);
      return range.getBoundingClientRect();
    }
    return null;
  };
  // How a fragment is laid out: its direction, its isolation and whether "10" stands to the
  // right of "5" (the right-to-left reading of "10 > 5", which mirrors the sign).
  window.__shapeOf = (element) => {
    const style = getComputedStyle(element);
    const ten = window.__boxOf(element, '10');
    const five = window.__boxOf(element, '5');
    return {
      direction: style.direction,
      isolated: ['isolate', 'plaintext', 'isolate-override'].includes(style.unicodeBidi),
      tenOnTheRight: ten && five ? ten.left > five.left : null,
    };
  };
}

async function editorShape(page, code) {
  return page.evaluate((text) => {
    const editor = window._editorInstance;
    editor.setValue(text);
    editor.refresh();
    const line = editor.getWrapperElement().querySelector('.CodeMirror-line');
    return window.__shapeOf(line).tenOnTheRight;
  }, code);
}

const shapeOfCode = (page, scope, text) => page.evaluate(([selector, wanted]) => {
  const found = [...document.querySelectorAll(`${selector} code.inline-code`)].find((el) => el.textContent === wanted);
  return found ? window.__shapeOf(found) : null;
}, [scope, text]);

const toggleDirection = (page) => page.click('#toggle-direction-btn');
const editorDirection = (page) => page.evaluate(() => (document.getElementById('center-area').classList.contains('ltr-mode') ? 'ltr' : 'rtl'));

async function rightToLeft() {
  if ((await editorDirection(page)) !== 'rtl') await toggleDirection(page);
}

async function shot(page, name) {
  await page.screenshot({ path: `${screenshots}${name}.png` });
}

test('l11: inline code and mission steps take the shape the right-to-left editor gives the same code, in both directions', async () => {
  for (const direction of ['rtl', 'ltr']) {
    if ((await editorDirection(page)) !== direction) await toggleDirection(page);
    await page.evaluate(() => { window.__edu_assistant__.renderLessonDetail('l11'); window.showEduView('lesson'); });
    await waitForModelCode(page, 'l11');
    // Digits and signs alone are pieces of the course's Arabic lines: right to left in both.
    for (const text of ['10 > 5', '>=', '!=']) {
      assert.deepEqual(await shapeOfCode(page, '#edu-view-lesson', text), {
        direction: 'rtl', isolated: true, tenOnTheRight: text === '10 > 5' ? true : null,
      }, `${direction} ${text}`);
    }
    // A fragment with letters reads as its first letter does, as each editor line does.
    assert.equal((await shapeOfCode(page, '#edu-view-lesson', 'True')).direction, 'ltr');
    await page.evaluate(() => { document.getElementById('ai-content').scrollTop = 0; });
    await shot(page, `code-display-l11-lesson-${direction}`);

    await page.click('#edu-btn-go-tasks');
    const start = page.locator('#edu-tasks-list .edu-task-start');
    if (await start.isVisible()) await start.click();
    const step = await shapeOfCode(page, '#edu-tasks-list', 'اطبع(10 > 5)');
    assert.deepEqual(step, { direction: 'rtl', isolated: true, tenOnTheRight: true }, `${direction} mission step`);
    // Right to left the editor draws the line the step shows in the same order; left to right
    // it lays every line out from the left, 10 first.
    assert.equal(await editorShape(page, 'اطبع(10 > 5)'), direction === 'rtl' ? step.tenOnTheRight : false, `${direction} editor line`);
    await shot(page, `code-display-l11-missions-${direction}`);
    // Close-ups of the step and of the editor line, side by side in the file list.
    await page.locator('#edu-tasks-list .edu-task-item').first().screenshot({ path: `${screenshots}code-display-l11-step-${direction}.png` });
    await page.locator('#editor-container .CodeMirror-line').first().screenshot({ path: `${screenshots}code-display-l11-editor-line-${direction}.png` });

    await showQuiz(page, 'l11');
    await page.evaluate(() => window.__appExports.goToQuestion(7, 'l11'));
    await slide(page, 7).locator('.edu-fix-code-wrap .CodeMirror').waitFor();
    await shot(page, `code-display-l11-quiz-fix-${direction}`);
  }
});

test('l12 drag question: chips and filled zones are code laid out as the course\'s lines, in both editor directions', async () => {
  await rightToLeft();
  const chipsAndZones = () => page.evaluate(() => {
    const s = document.querySelector('.edu-question-slide[data-qidx="8"]');
    const look = (el) => `${el.textContent}:${getComputedStyle(el).direction}:${getComputedStyle(el).unicodeBidi}`;
    return {
      chips: [...s.querySelectorAll('.edu-code-frag')].map(look).sort(),
      zones: [...s.querySelectorAll('.edu-drop-zone')].map(look),
    };
  });
  await showQuiz(page, 'l12');
  await page.evaluate(() => window.__appExports.goToQuestion(8, 'l12'));
  const order = ['إذا', 'س', '>', '5', ':'];
  for (const fragment of order.slice(0, 3)) {
    await slide(page, 8).locator('.edu-code-frag', { hasText: fragment }).first().click();
  }
  assert.deepEqual(await chipsAndZones(), {
    chips: ['5:rtl:isolate', '::rtl:isolate', '>:rtl:isolate', 'إذا:rtl:isolate', 'س:rtl:isolate'],
    zones: ['إذا:rtl:isolate', 'س:rtl:isolate', '>:rtl:isolate', '___:rtl:isolate', '___:rtl:isolate'],
  });
  await toggleDirection(page);
  assert.deepEqual(await chipsAndZones(), {
    chips: ['5:rtl:isolate', '::rtl:isolate', '>:rtl:isolate', 'إذا:rtl:isolate', 'س:rtl:isolate'],
    zones: ['إذا:rtl:isolate', 'س:rtl:isolate', '>:rtl:isolate', '___:rtl:isolate', '___:rtl:isolate'],
  }, 'the same in the left-to-right editor');
  await toggleDirection(page);
  for (const fragment of order.slice(3)) {
    await slide(page, 8).locator('.edu-code-frag', { hasText: fragment }).first().click();
  }
  await slide(page, 8).locator('.edu-answer-explanation:not(.edu-hidden)').waitFor();
  await shot(page, 'code-display-l12-drag');
});

// The gap between the two characters of each operator, and before it, wherever it is drawn.
function operatorGaps(root, operators) {
  return operators.map((operator) => {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const at = node.textContent.indexOf(operator);
      if (at < 0) continue;
      const box = (i) => {
        const range = document.createRange();
        range.setStart(node, at + i);
        range.setEnd(node, at + i + 1);
        return range.getBoundingClientRect();
      };
      const [first, second] = [box(0), box(1)];
      return { operator, inside: Math.max(0, Math.round(Math.max(second.left - first.right, first.left - second.right))) };
    }
    return { operator, inside: 'split' }; // its characters are not drawn as one piece
  });
}

test('two-character operators are drawn whole in the editor, a viewer and a lesson code block', async () => {
  await rightToLeft();
  const operators = ['==', '!=', '<=', '>=', '//', '**', '+=', '-='];
  const program = 'إذا س >= 5 و ص <= 2 و ع != 3:\n    س += 1\n    ص -= 2\n    اطبع(س == ص, س ** 2, ص // 3)';
  const whole = operators.map((operator) => ({ operator, inside: 0 }));

  const inEditor = await page.evaluate(([text, ops, gaps]) => {
    window._editorInstance.setValue(text);
    window._editorInstance.refresh();
    return new Function(`return (${gaps})`)()(window._editorInstance.getWrapperElement().querySelector('.CodeMirror-code'), ops);
  }, [program, operators, operatorGaps.toString()]);
  assert.deepEqual(inEditor, whole, 'editor');

  await page.evaluate(() => { window.__edu_assistant__.renderLessonDetail('l11'); window.showEduView('lesson'); });
  await waitForModelCode(page, 'l11');
  const inViewer = await page.evaluate(([text, ops, gaps]) => {
    const viewer = window.__appExports.lessonViewers.at(-1);
    viewer.setValue(text);
    viewer.refresh();
    return new Function(`return (${gaps})`)()(viewer.getWrapperElement().querySelector('.CodeMirror-code'), ops);
  }, [program, operators, operatorGaps.toString()]);
  assert.deepEqual(inViewer, whole, 'viewer');

  // l11's own code blocks hold == and >=.
  const inBlocks = await page.evaluate(([ops, gaps]) => {
    const blocks = [...document.querySelectorAll('#edu-view-lesson pre.edu-expl-code-block')];
    const measure = new Function(`return (${gaps})`)();
    return ops.map((op) => blocks.map((block) => measure(block, [op])[0]).find((gap) => gap.inside !== 'split') ?? { operator: op, inside: 'split' });
  }, [['==', '>='], operatorGaps.toString()]);
  assert.deepEqual(inBlocks, [{ operator: '==', inside: 0 }, { operator: '>=', inside: 0 }], 'code blocks');
  await page.evaluate(() => {
    const block = [...document.querySelectorAll('#edu-view-lesson pre.edu-expl-code-block')].find((b) => b.textContent.includes('>='));
    block.scrollIntoView({ block: 'center' });
  });
  await shot(page, 'code-display-operators');
});

test('multi-line fill code keeps its lines and its indentation', async () => {
  await rightToLeft();
  const cases = [
    { lesson: 'l17', index: 4, lines: 4, indented: ['إذا', 'اطبع'], outer: 'لكل' },
    { lesson: 'l18', index: 5, lines: 2 },
    { lesson: 'l19', index: 5, lines: 2 },
    { lesson: 'l20', index: 5, lines: 4, indented: ['اطبع'], outer: 'طالما' },
  ];
  for (const { lesson, index, lines, indented = [], outer } of cases) {
    await showQuiz(page, lesson);
    await page.evaluate(([id, i]) => window.__appExports.goToQuestion(i, id), [lesson, index]);
    const drawn = await page.evaluate(([i, words, first]) => {
      const wrap = document.querySelector(`.edu-question-slide[data-qidx="${i}"] .edu-fill-code-wrap`);
      const style = getComputedStyle(wrap);
      const height = wrap.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
      const walker = (needle) => {
        const w = document.createTreeWalker(wrap, NodeFilter.SHOW_TEXT);
        for (let node = w.nextNode(); node; node = w.nextNode()) {
          const at = node.textContent.indexOf(needle);
          if (at < 0) continue;
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + 1);
          return range.getBoundingClientRect().right;
        }
        return null;
      };
      const space = parseFloat(style.fontSize) * 0.2;
      return {
        lines: Math.round(height / parseFloat(style.lineHeight)),
        // Right to left: an indented line starts further left than the line it belongs to.
        indented: words.map((word) => walker(first) - walker(word) > 3 * space),
      };
    }, [index, indented, outer]);
    assert.deepEqual(drawn, { lines, indented: indented.map(() => true) }, lesson);
    if (lesson === 'l20') await shot(page, 'code-display-fill-l20');
  }
});

test('Tab in a fix editor inserts four spaces; a tab-indented fix is judged right', async () => {
  await rightToLeft();
  await showQuiz(page, 'l16');
  await page.evaluate(() => window.__appExports.goToQuestion(7, 'l16'));
  await slide(page, 7).locator('.edu-fix-code-wrap .CodeMirror').waitFor();
  await page.evaluate(() => {
    const editor = document.querySelector('.edu-question-slide[data-qidx="7"] .edu-fix-code-wrap .CodeMirror').CodeMirror;
    editor.focus();
    editor.setCursor({ line: 1, ch: 0 });
  });
  await page.keyboard.press('Tab');
  const value = await page.evaluate(() => document.querySelector('.edu-question-slide[data-qidx="7"] .edu-fix-code-wrap .CodeMirror').CodeMirror.getValue());
  assert.equal(value, 'لكل رقم في نطاق(1, 4):\n    اطبع(رقم)');

  // A tab pasted into the indentation is four spaces to the judge too.
  await page.evaluate(() => document.querySelector('.edu-question-slide[data-qidx="7"] .edu-fix-code-wrap .CodeMirror').CodeMirror
    .setValue('لكل رقم في نطاق(1, 4):\n\tاطبع(رقم)'));
  await slide(page, 7).locator('.edu-fix-check-btn').click();
  await slide(page, 7).locator('.edu-exercise-card.edu-completed').waitFor({ state: 'attached' });
});
