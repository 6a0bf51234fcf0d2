// The quiz's question cards in the page: one card of each kind from lesson l01, the
// numbering of a twelve-question quiz in one kind of digits, record texts shown as text (a
// question's back-ticked code as code), the edge forms of a
// fixture lesson (support/catalogues/quiz-lessons.js), and viewers made once per host however often a slide is shown.
import assert from 'node:assert/strict';
import { LESSONS, findLesson } from '../../src/learning/catalogue.js';
import { sharedPage, test } from '../support/harness.mjs';
import { openQuizPage, showQuiz, slide } from '../support/quiz-page.mjs';

// The cases on the real catalogue follow one another on one page, each on a new attempt of
// l01's quiz; the standalone cards go last, as they stay in the page.
const shared = sharedPage((t, session) => openQuizPage(t, session, {
  exports: { buildQuestionCard: 'learning/quiz/cards.js', mountQuestionCardCode: 'learning/quiz/cards.js' },
}));

// What a card shows, read from the page.
const cardShape = (page, i) => slide(page, i).evaluate((s) => {
  const card = s.querySelector('.edu-exercise-card');
  const label = card.querySelector('.edu-exercise-type-label');
  return {
    classes: card.className,
    children: [...card.children].map((el) => el.className),
    label: label.textContent,
    colour: label.style.color,
    num: card.querySelector('.edu-exercise-num').textContent,
    q: card.querySelector('.edu-exercise-question').textContent,
  };
});

test('one card of each kind, from l01', async () => {
  const { page } = shared;
  await showQuiz(page, 'l01');
  const lesson = findLesson('l01');

  const tf = await cardShape(page, 0);
  assert.equal(tf.classes, 'edu-exercise-card edu-type-tf');
  assert.deepEqual(tf.children, ['edu-exercise-top', 'edu-exercise-question', 'edu-q-code-wrap codemirror-wrapper', 'edu-tf-buttons', 'edu-answer-explanation edu-hidden']);
  assert.deepEqual([tf.label, tf.colour, tf.q], ['صح / خطأ', 'rgb(74, 222, 128)', 'هل هذا الكود صحيح ويعمل بدون خطأ؟']);
  assert.deepEqual(await slide(page, 0).locator('.edu-tf-btn').evaluateAll((bs) => bs.map((b) => [b.className, b.dataset.val, b.textContent])), [
    ['edu-tf-btn edu-tf-true-btn', 'true', 'نعم، الكود صحيح'],
    ['edu-tf-btn edu-tf-false-btn', 'false', 'لا، الكود به خطأ'],
  ]);
  assert.equal(await slide(page, 0).locator('.edu-q-code-wrap').getAttribute('data-code-only'), '1');
  assert.equal(await page.locator('#edu-expl-0').count(), 1);

  // Multiple choice with code options: shuffled, markers down the shown order, one right.
  const mcq = await slide(page, 3).evaluate((s) => [...s.querySelectorAll('.edu-option-btn')].map((b) => ({
    marker: b.querySelector('.edu-option-marker').textContent,
    idx: b.dataset.idx,
    correct: b.dataset.correct,
    host: b.querySelector('.edu-opt-code-wrap.codemirror-wrapper')?.dataset.origIdx,
  })));
  assert.deepEqual(mcq.map((o) => o.marker), ['أ', 'ب', 'ج', 'د']);
  assert.deepEqual(mcq.map((o) => o.idx).sort(), ['0', '1', '2', '3']);
  assert.ok(mcq.every((o) => o.host === o.idx));
  assert.deepEqual(mcq.filter((o) => o.correct === 'true').map((o) => o.idx), ['1']);
  assert.equal((await cardShape(page, 3)).label, 'اختيار متعدد');

  // Fill: the blank after the first part, a plain-text editable box.
  const fill = await slide(page, 5).evaluate((s) => {
    const line = s.querySelector('.edu-fill-code-wrap');
    const blank = line.querySelector('.edu-fill-blank');
    return {
      nodes: [...line.childNodes].map((n) => (n.nodeType === 3 ? n.textContent : n.className)),
      attrs: ['contenteditable', 'spellcheck', 'data-ph', 'role', 'aria-label'].map((a) => blank.getAttribute(a)),
      buttons: [...s.querySelectorAll('.edu-actions-row button')].map((b) => [b.className, b.textContent]),
    };
  });
  assert.deepEqual(fill.nodes, ['اطبع(', 'edu-fill-blank', ')']);
  assert.deepEqual(fill.attrs, ['plaintext-only', 'false', 'اكتب الإجابة هنا', 'textbox', 'الفراغ']);
  assert.deepEqual(fill.buttons, [['edu-header-btn edu-fill-check-btn', '✓ تحقق'], ['edu-header-btn edu-fill-reset-btn', '↺ إعادة']]);

  // Drag: one zone per answer entry, a shuffled pool of every fragment; the record keeps its order.
  const drag = await slide(page, 6).evaluate((s) => ({
    zones: [...s.querySelectorAll('#edu-drag-slots-6 .edu-drop-zone')].map((z) => [z.dataset.slot, z.dataset.qidx, z.textContent]),
    chips: [...s.querySelectorAll('#edu-drag-pool-6 .edu-code-frag')].map((c) => [c.draggable, c.dataset.frag, c.dataset.fi, c.dataset.qidx, c.textContent]),
  }));
  assert.deepEqual(drag.zones, [['0', '6', '___'], ['1', '6', '___'], ['2', '6', '___'], ['3', '6', '___']]);
  assert.deepEqual(drag.chips.map((c) => c[2]), ['0', '1', '2', '3']);
  assert.deepEqual(drag.chips.map((c) => c[1]).sort(), [...lesson.questions[6].fragments].sort());
  assert.ok(drag.chips.every(([draggable, frag, , qidx, text]) => draggable && qidx === '6' && frag === text));
  assert.deepEqual(lesson.questions[6].fragments, ['اطبع', '(', '"مرحبا"', ')']);

  // Fix: the editor host, the hint with its back-ticked code drawn as code, the two buttons.
  const fix = await cardShape(page, 7);
  assert.deepEqual(fix.children, ['edu-exercise-top', 'edu-exercise-question', 'edu-fix-code-wrap codemirror-wrapper', 'edu-task-hint', 'edu-actions-row', 'edu-answer-explanation edu-hidden']);
  assert.deepEqual(await slide(page, 7).locator('.edu-task-hint').evaluate((el) => [el.textContent, [...el.querySelectorAll('code.inline-code')].map((c) => c.textContent)]), [
    '💡 أضف القوس ( بعد اطبع', ['(', 'اطبع'],
  ]);
  assert.deepEqual(await slide(page, 7).locator('.edu-actions-row button').evaluateAll((bs) => bs.map((b) => [b.className, b.textContent])), [
    ['edu-header-btn edu-primary edu-fix-check-btn', '✓ تحقق من الحل'],
    ['edu-header-btn edu-fix-reset-btn', '↺ إعادة الكود'],
  ]);
});

test('no question text of the course shows a back-tick: its code is drawn as code', async () => {
  const { page } = shared;
  for (const lesson of LESSONS) {
    await showQuiz(page, lesson.id);
    const texts = await page.locator('#edu-quiz-exercises-container .edu-exercise-question').allTextContents();
    assert.deepEqual(texts.filter((text) => text.includes('`')), [], lesson.id);
  }
  await showQuiz(page, 'l01');
  const question = slide(page, 11).locator('.edu-exercise-question');
  assert.deepEqual([await question.textContent(), await question.locator('code.inline-code').allTextContents()], ['هل اطبع() بدون أي نص يطبع سطرا فارغا؟', ['اطبع()']]);
});

test('a counter is all in Arabic-Indic digits, past ten too', async () => {
  const { page } = shared;
  await showQuiz(page, 'l01');
  // The quiz's own cards: the hidden random exercise may hold a question card too.
  const nums = await page.locator('#edu-quiz-exercises-container .edu-exercise-num').allTextContents();
  assert.equal(nums.length, 12);
  assert.deepEqual([nums[0], nums[8], nums[9], nums[10], nums[11]], ['سؤال ١ من ١٢', 'سؤال ٩ من ١٢', 'سؤال ١٠ من ١٢', 'سؤال ١١ من ١٢', 'سؤال ١٢ من ١٢']);
  assert.deepEqual(await page.locator('#edu-quiz-exercises-container .edu-nav-dot').allTextContents(), ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12']);
});

test('record texts show literally, a question\'s back-ticked code as code; edge forms of the five kinds and an unknown kind', async (t) => {
  const page = await openQuizPage(t, shared.session, { catalogue: 'quiz-lessons.js' });
  await showQuiz(page, 'l01');
  const first = await cardShape(page, 0);
  assert.equal(first.q, 'هل <b>س</b> < ص و اطبع؟');
  assert.equal(await slide(page, 0).locator('.edu-exercise-question b').count(), 0);
  assert.deepEqual(await slide(page, 0).locator('.edu-exercise-question code.inline-code').allTextContents(), ['اطبع']);
  assert.deepEqual(await slide(page, 0).locator('.edu-tf-btn').allTextContents(), ['✓ العبارة صحيحة لهذا السؤال', '✗ العبارة خاطئة لهذا السؤال']);

  // Six options: the sixth gets its number as its marker; the option text is text.
  await page.locator('#edu-btn-q-next').click();
  const six = await slide(page, 1).locator('.edu-option-btn').evaluateAll((bs) => bs.map((b) => [b.querySelector('.edu-option-marker').textContent, b.lastElementChild.textContent]));
  assert.deepEqual(six.map(([marker]) => marker), ['أ', 'ب', 'ج', 'د', 'هـ', '٦']);
  assert.ok(six.some(([, text]) => text === '<img src=x onerror=alert(1)>'));
  assert.equal(await page.locator('#edu-quiz-exercises-container img').count(), 0);

  // Code options win over text options.
  const both = await slide(page, 2).locator('.edu-option-btn').evaluateAll((bs) => bs.map((b) => Boolean(b.querySelector('.edu-opt-code-wrap'))));
  assert.deepEqual(both, [true, true]);

  const line = (i) => slide(page, i).evaluate((s) => [...s.querySelector('.edu-fill-code-wrap').childNodes].map((n) => (n.nodeType === 3 ? n.textContent : n.className)));
  assert.deepEqual(await line(3), ['', 'edu-fill-blank']);
  assert.deepEqual(await line(4), ['', 'edu-fill-blank', ' = 5']);
  assert.equal(await slide(page, 4).locator('.edu-fill-blank').getAttribute('data-ph'), 'اكتب الإجابة هنا');

  const other = await cardShape(page, 5);
  assert.deepEqual([other.classes, other.label, other.colour], ['edu-exercise-card edu-type-mcq', 'order', 'rgb(79, 195, 247)']);
  assert.deepEqual(other.children, ['edu-exercise-top', 'edu-exercise-question', 'edu-answer-explanation edu-hidden']);

  assert.deepEqual((await slide(page, 6).locator('.edu-code-frag').allTextContents()).sort(), ['<b>', 'أ', 'أ'].sort());

  // The explanation renders back-ticked code as code and everything else as text.
  await page.locator('.edu-nav-dot[data-dot="0"]').click();
  await slide(page, 0).locator('.edu-tf-true-btn').click();
  const explanation = await page.locator('#edu-expl-0 .edu-expl-text').evaluate((el) => ({
    text: el.textContent, code: el.querySelector('code.inline-code')?.textContent, markup: el.querySelector('i') !== null,
  }));
  assert.deepEqual(explanation, { text: 'نعم <i> 1 < 2 </i>', code: ' 1 < 2 ', markup: false });
});

test('a slide shown three times gets its viewers once', async () => {
  const { page } = shared;
  await showQuiz(page, 'l01');
  const viewers = () => slide(page, 3).locator('.CodeMirror').count();
  await page.waitForFunction(() => document.querySelectorAll('[data-qidx="0"] .CodeMirror').length === 1);
  for (let round = 0; round < 3; round += 1) {
    await page.locator('.edu-nav-dot[data-dot="3"]').click();
    await page.waitForFunction(() => document.querySelectorAll('[data-qidx="3"] .CodeMirror').length === 4);
    await page.locator('.edu-nav-dot[data-dot="0"]').click();
  }
  await page.locator('.edu-nav-dot[data-dot="3"]').click();
  // Let any late mount run before counting again.
  await page.waitForFunction(() => new Promise((resolve) => setTimeout(() => resolve(true), 120)));
  assert.equal(await viewers(), 4);
  assert.equal(await page.locator('[data-qidx="0"] .CodeMirror').count(), 1);
  assert.equal(await page.locator('[data-qidx="1"] .CodeMirror').count(), 0, 'a slide never shown has no viewer');
});

test('a standalone card gets its viewers at once and is left alone by the quiz handlers', async () => {
  const { page } = shared;
  await showQuiz(page, 'l01');
  const l01 = findLesson('l01');
  await page.evaluate(({ fill, drag, fix }) => {
    const { buildQuestionCard, mountQuestionCardCode } = window.__appExports;
    const body = document.getElementById('edu-exercise-body');
    body.style.display = '';
    document.getElementById('edu-view-exercises').classList.remove('edu-hidden');
    document.getElementById('edu-view-exercises').style.display = '';
    for (const [id, question] of [['alone-fill', fill], ['alone-drag', drag], ['alone-fix', fix]]) {
      const card = buildQuestionCard(question, 0, 1);
      card.id = id;
      body.append(card);
      mountQuestionCardCode(card, question);
    }
  }, JSON.parse(JSON.stringify({ fill: l01.questions[5], drag: l01.questions[6], fix: l01.questions[7] })));
  assert.equal(await page.locator('#alone-fill .edu-exercise-num').textContent(), 'سؤال ١ من ١');
  const fix = await page.locator('#alone-fix .edu-fix-code-wrap').evaluate((host) => {
    const editor = host.querySelector('.CodeMirror').CodeMirror;
    return [editor.getValue(), editor.getOption('readOnly'), host.dataset.cmDone ?? null];
  });
  assert.deepEqual(fix, [l01.questions[7].bugCodeText, false, null]);

  // The quiz's own slide 6 shares the ids; the standalone chip and blank stay untouched.
  await page.locator('#alone-drag .edu-code-frag').first().click();
  assert.equal(await page.locator('#alone-drag .edu-code-frag.edu-placed').count(), 0);
  assert.equal(await page.locator('#edu-quiz-exercises-container .edu-drop-zone.edu-filled').count(), 0);
  const enter = await page.locator('#alone-fill .edu-fill-blank').evaluate((blank) => {
    const event = new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true });
    blank.dispatchEvent(event);
    return event.defaultPrevented;
  });
  assert.equal(enter, false);
  assert.equal(await page.locator('#edu-quiz-badge').textContent(), '0 / 12');
});
