// The quiz flow in the page: l01's quiz end to end with a retake, first results against later
// ones, the multiple-choice verdict's delay, fill blanks (Enter, arrows, paste), a refused fix
// and its reason, put-in-order
// by click and by pointer, an early finish, keys, and unlocking on a two-lesson fixture.
import assert from 'node:assert/strict';
import { findLesson, LESSONS } from '../../src/learning/catalogue.js';
import { sharedPage, test } from '../support/harness.mjs';
import { findLesson as findFixtureLesson } from '../support/catalogues/quiz-lessons.js';
import { answerRight, finishAllRight, openQuizPage, showQuiz, slide, storedPoints } from '../support/quiz-page.mjs';

const l01 = findLesson('l01');
const classesOf = (locator) => locator.evaluateAll((els) => els.map((el) => el.className));
const history = (page) => page.evaluate(() => (JSON.parse(localStorage.getItem('learning-points-system'))?.history ?? []).map((e) => [e.amount, e.reason]));

// Counts confetti pieces as they are added, and times when a class first appears on a match.
const watchers = () => {
  window.__confetti = 0;
  window.__firstSeen = {};
  window.__watch = (selector, key) => { window.__firstSeen[key] = null; window.__watchList.push([selector, key]); };
  window.__watchList = [];
  new MutationObserver((records) => {
    for (const r of records) r.addedNodes.forEach((n) => { if (n.classList?.contains('edu-confetti-piece')) window.__confetti += 1; });
    for (const [selector, key] of window.__watchList) {
      if (window.__firstSeen[key] === null && document.querySelector(selector)) window.__firstSeen[key] = performance.now();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
};

// The cases on the real catalogue follow one another on one page, each on a new attempt of
// l01's quiz: they count the points, history and confetti their own steps add.
const shared = sharedPage((t, session) => openQuizPage(t, session, { initScripts: [watchers] }));
const confetti = (page) => page.evaluate(() => window.__confetti);

// A new attempt of l01's quiz, shown at slide i; gives the points stored before it.
async function attemptAt(page, i) {
  const pointsBefore = await storedPoints(page);
  await showQuiz(page, 'l01');
  await page.locator(`.edu-nav-dot[data-dot="${i}"]`).click();
  return pointsBefore;
}

test('l01 end to end: every answer right pays 36, the result card, and a retake pays again', async () => {
  const { page } = shared;
  const [pointsBefore, historyBefore, confettiBefore] = [await storedPoints(page), (await history(page)).length, await confetti(page)];
  await showQuiz(page, 'l01');
  assert.equal(await page.locator('#edu-quiz-lesson-title').textContent(), 'تمارين: طباعة النصوص');
  assert.deepEqual(await page.locator('#edu-view-quiz .edu-breadcrumb-item').allTextContents(), ['الرئيسية', 'الدروس', 'درس طباعة النصوص', 'تمارين طباعة النصوص']);
  assert.deepEqual([await page.locator('#edu-quiz-badge').textContent(), await page.locator('#edu-quiz-progress-label').textContent()], ['0 / 12', '0%']);
  await finishAllRight(page, l01);
  assert.equal(await storedPoints(page) - pointsBefore, 36);
  assert.deepEqual((await history(page)).slice(historyBefore), Array(12).fill([3, 'edu-step']));
  assert.equal(await page.locator('#edu-stat-score').textContent(), String(pointsBefore + 36));
  assert.deepEqual(await page.locator('#edu-quiz-result-panel [id^="edu-qr-"]').allTextContents(), ['🏆', '12 / 12', 'رائع! جميع إجاباتك صحيحة! أنت متميز!', 'ممتاز! يمكنك المتابعة']);
  assert.equal(await page.locator('#edu-btn-next-lesson').textContent(), LESSONS.length > 1 ? '← الدرس التالي' : 'عودة للقائمة');
  assert.deepEqual(await page.locator('#edu-quiz-progress-fill').evaluate((el) => el.style.width), '100%');
  assert.ok((await classesOf(page.locator('.edu-nav-dot'))).every((c) => c.includes('edu-answered')));
  await page.waitForFunction((n) => window.__confetti === n, confettiBefore + 160);
  const explanation = await page.locator('#edu-expl-7 .edu-expl-inner').evaluate((el) => [el.className, el.firstElementChild.textContent, el.querySelector('code').textContent]);
  assert.deepEqual(explanation, ['edu-expl-inner edu-expl-correct', '✔️', '(']);

  // Finishing again within the attempt stores the same outcome and pays nothing. Its result
  // card comes 100 ms later (its confetti shows when): a retry before it would be covered.
  await page.locator('#edu-btn-q-next.edu-primary').click();
  await page.waitForFunction((n) => window.__confetti === n, confettiBefore + 320);
  assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('edu-assistant-v1')).lessonProgress.l01.quizDone), true);
  assert.equal(await storedPoints(page) - pointsBefore, 36);

  await page.locator('#edu-btn-retry-quiz').click();
  await page.locator('#edu-quiz-result-panel.edu-hidden').waitFor({ state: 'attached' });
  assert.equal(await page.locator('#edu-quiz-badge').textContent(), '0 / 12');
  await finishAllRight(page, l01);
  assert.equal(await storedPoints(page) - pointsBefore, 72);
});

test('a wrong first pick is the one recorded; the verdict waits 350 ms; two quick clicks keep the first', async () => {
  const { page } = shared;
  const pointsBefore = await attemptAt(page, 4);
  const options = slide(page, 4).locator('.edu-option-btn');
  const texts = await options.evaluateAll((bs) => bs.map((b) => b.lastElementChild.textContent));
  const right = texts.indexOf(l01.questions[4].options[1]);
  const wrong = right === 0 ? 1 : 0;
  await page.evaluate(() => window.__watch('[data-qidx="4"] .edu-option-btn.edu-wrong', 'verdict'));
  // While the verdict waits, the pick carries edu-selected, which looks like any other option.
  const [clickedAt, waiting] = await options.nth(wrong).evaluate((b) => {
    const at = performance.now();
    b.click();
    const other = [...b.parentElement.children].find((o) => o !== b);
    const look = (el) => ['backgroundColor', 'borderColor', 'color', 'opacity'].map((name) => getComputedStyle(el)[name]);
    return [at, { className: b.className, sameLook: JSON.stringify(look(b)) === JSON.stringify(look(other)) }];
  });
  assert.deepEqual(waiting, { className: 'edu-option-btn edu-selected', sameLook: true });
  await slide(page, 4).locator('.edu-option-btn.edu-wrong').waitFor();
  assert.equal(await options.nth(wrong).getAttribute('class'), 'edu-option-btn edu-wrong', 'the verdict replaces edu-selected');
  const shownAt = await page.evaluate(() => window.__firstSeen.verdict);
  assert.ok(shownAt - clickedAt >= 340, `verdict after ${shownAt - clickedAt} ms`);
  assert.deepEqual(await classesOf(options.locator('xpath=self::*[contains(@class, "edu-correct")]')), [`edu-option-btn edu-correct`]);
  assert.equal(await options.nth(right).evaluate((b) => b.classList.contains('edu-correct')), true);
  assert.equal(await page.locator('.edu-nav-dot[data-dot="4"]').getAttribute('class'), 'edu-nav-dot edu-wrong');
  assert.equal(await page.locator('#edu-expl-4 .edu-expl-icon').textContent(), '❌');
  assert.equal(await slide(page, 4).locator('.edu-exercise-card.edu-completed').count(), 0, 'the card stays open');
  assert.equal(await page.locator('#edu-quiz-badge').textContent(), '1 / 12');

  await options.nth(right).click();
  await slide(page, 4).locator('.edu-exercise-card.edu-completed').waitFor({ state: 'attached' });
  assert.equal(await page.locator('#edu-expl-4 .edu-expl-icon').textContent(), '❌', 'no new explanation');
  assert.equal(await page.locator('.edu-nav-dot[data-dot="4"]').getAttribute('class'), 'edu-nav-dot edu-wrong');
  assert.equal(await storedPoints(page), pointsBefore);

  // Wrong then right within the delay: the first pick is recorded.
  await page.locator('.edu-nav-dot[data-dot="8"]').click();
  const nine = slide(page, 8).locator('.edu-option-btn');
  const nineTexts = await nine.evaluateAll((bs) => bs.map((b) => b.lastElementChild.textContent));
  const nineRight = nineTexts.indexOf(l01.questions[8].options[2]);
  await slide(page, 8).evaluate((s, r) => {
    const buttons = [...s.querySelectorAll('.edu-option-btn')];
    buttons[r === 0 ? 1 : 0].click();
    buttons[r].click();
  }, nineRight);
  await slide(page, 8).locator('.edu-exercise-card.edu-completed').waitFor({ state: 'attached' });
  assert.equal(await page.locator('.edu-nav-dot[data-dot="8"]').evaluate((d) => d.classList.contains('edu-wrong')), true);
  assert.equal(await storedPoints(page), pointsBefore);

  // True or false: one click decides, and marks the right button too.
  await page.locator('.edu-nav-dot[data-dot="0"]').click();
  await slide(page, 0).locator('.edu-tf-false-btn').click();
  await slide(page, 0).locator('.edu-tf-true-btn').click();
  assert.deepEqual(await classesOf(slide(page, 0).locator('.edu-tf-btn')), ['edu-tf-btn edu-tf-true-btn edu-true-sel', 'edu-tf-btn edu-tf-false-btn edu-false-sel']);
  assert.equal(await page.locator('.edu-nav-dot[data-dot="0"]').evaluate((d) => d.classList.contains('edu-wrong')), true);
  assert.equal(await storedPoints(page), pointsBefore);
});

test('fill blank: Enter checks without a line break, arrows stay in the blank, a paste arrives as text', async () => {
  const { page, session } = shared;
  const pointsBefore = await storedPoints(page);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: session.url('') });
  await showQuiz(page, 'l01');
  await page.locator('.edu-nav-dot[data-dot="5"]').click();
  const blank = slide(page, 5).locator('.edu-fill-blank');
  await blank.click();
  await page.keyboard.type('"مرح با"');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await slide(page, 5).locator('.edu-fill-blank.edu-wrong-blank').waitFor();
  assert.equal(await page.evaluate(() => document.querySelector('.edu-question-slide.edu-active').dataset.qidx), '5');
  assert.deepEqual(await blank.evaluate((b) => [b.textContent.replace(/\u00A0/g, ' '), b.children.length]), ['"مرح با"', 0]);
  assert.equal(await page.locator('#edu-quiz-badge').textContent(), '0 / 12', 'a wrong fill is not recorded');

  await slide(page, 5).locator('.edu-fill-reset-btn').click();
  assert.deepEqual(await blank.evaluate((b) => [b.textContent, b.className, b === document.activeElement]), ['', 'edu-fill-blank', true]);
  await page.evaluate(() => navigator.clipboard.write([new ClipboardItem({
    'text/html': new Blob(['<b style="color:red">"مرحبا"</b><img src="x">'], { type: 'text/html' }),
    'text/plain': new Blob(['"مرحبا"'], { type: 'text/plain' }),
  })]));
  await page.keyboard.press('Control+V');
  await page.waitForFunction(() => document.querySelector('[data-qidx="5"] .edu-fill-blank').textContent !== '');
  assert.deepEqual(await blank.evaluate((b) => [b.textContent, b.children.length]), ['"مرحبا"', 0]);
  await page.keyboard.press('Enter');
  await slide(page, 5).locator('.edu-exercise-card.edu-completed').waitFor({ state: 'attached' });
  assert.deepEqual(await blank.evaluate((b) => [b.className, b.isContentEditable, b.textContent]), ['edu-fill-blank edu-correct-blank', false, '"مرحبا"']);
  assert.equal(await storedPoints(page) - pointsBefore, 3);
});

test('fix: a refused answer is told why in plain text with the hint under it, a reset clears it, another form of the fix is taken', async () => {
  const { page } = shared;
  const pointsBefore = await attemptAt(page, 7);
  const editor = slide(page, 7).locator('.edu-fix-code-wrap .CodeMirror');
  await editor.waitFor();
  const box = page.locator('#edu-expl-7');
  const setCode = (code) => editor.evaluate((el, text) => el.CodeMirror.setValue(text), code);
  const refusals = [
    [null, 'لم يقبل الحل: الكود كما هو، وفيه الخطأ الذي يطلب السؤال إصلاحه.'],
    ['اطبع(مرحبا)', 'لم يقبل الحل: يختلف السطر 1 عن الحل المنتظر.'],
    ['\n<b>اطبع</b>', 'لم يقبل الحل: يختلف السطر 2 عن الحل المنتظر.'],
  ];
  for (const [code, reason] of refusals) {
    if (code !== null) await setCode(code);
    await slide(page, 7).locator('.edu-fix-check-btn').click();
    await box.locator('.edu-expl-wrong .edu-expl-text', { hasText: reason }).waitFor();
    // The learner's code stays text; the only markup is the hint's, its code drawn as code.
    assert.deepEqual(await box.evaluate((el) => {
      const text = el.querySelector('.edu-expl-text');
      const hint = text.querySelector('.edu-expl-hint');
      return [el.className.includes('edu-hidden'), text.firstChild.textContent, text.children.length, hint.textContent, [...hint.querySelectorAll('code.inline-code')].map((c) => c.textContent)];
    }), [false, reason, 1, '💡 أضف القوس ( بعد اطبع', ['(', 'اطبع']]);
  }
  assert.equal(await page.locator('#edu-quiz-badge').textContent(), '0 / 12', 'a refused fix is not recorded');
  // The published form writes the same row.
  await page.evaluate(() => window.setAnswerExplanationText(document.querySelector('[data-qidx="7"] .edu-exercise-card'), false, 'نص `عادي`'));
  assert.deepEqual(await box.locator('.edu-expl-inner').evaluate((el) => [el.className, el.textContent]), ['edu-expl-inner edu-expl-wrong', '❌نص `عادي`']);
  await slide(page, 7).locator('.edu-fix-reset-btn').click();
  await page.locator('#edu-expl-7.edu-hidden').waitFor({ state: 'attached' });

  await setCode("اطبع('مرحبا')");
  await slide(page, 7).locator('.edu-fix-check-btn').click();
  await slide(page, 7).locator('.edu-exercise-card.edu-completed').waitFor({ state: 'attached' });
  assert.equal(await box.locator('.edu-expl-icon').textContent(), '✔️');
  assert.equal(await storedPoints(page) - pointsBefore, 3);
});

test('put in order: a wrong order resets after 600 ms; by click and by real pointer drag', async () => {
  const { page } = shared;
  const pointsBefore = await storedPoints(page);
  await showQuiz(page, 'l01');
  await page.locator('.edu-nav-dot[data-dot="6"]').click();
  const s = slide(page, 6);
  const chipFor = async (text) => s.locator('.edu-code-frag').nth(await s.evaluate((el, frag) => [...el.querySelectorAll('.edu-code-frag')].findIndex((c) => c.dataset.frag === frag), text));
  const zones = s.locator('.edu-drop-zone');
  const order = l01.questions[6].answer;

  // A click fills the first free zone; a click on a filled zone gives its chip back.
  await (await chipFor(order[1])).click();
  assert.deepEqual(await zones.allTextContents(), ['(', '___', '___', '___']);
  assert.equal(await (await chipFor(order[1])).getAttribute('class'), 'edu-code-frag edu-placed');
  await zones.nth(0).click();
  assert.deepEqual(await zones.allTextContents(), ['___', '___', '___', '___']);
  assert.equal(await (await chipFor(order[1])).getAttribute('draggable'), 'true');

  for (const piece of [...order].reverse().slice(0, 3)) await (await chipFor(piece)).click();
  const filledAt = await (await chipFor(order[0])).evaluate((c) => {
    const at = performance.now();
    c.click();
    window.__watch('[data-qidx="6"] .edu-drop-zone:not(.edu-filled)', 'reset');
    return at;
  });
  await page.waitForFunction(() => [...document.querySelectorAll('[data-qidx="6"] .edu-drop-zone')].every((z) => z.textContent === '___'));
  const resetAt = await page.evaluate(() => window.__firstSeen.reset);
  assert.ok(resetAt - filledAt >= 590, `reset after ${resetAt - filledAt} ms`);
  assert.equal(await s.locator('.edu-code-frag.edu-placed').count(), 0);
  assert.equal(await page.locator('#edu-quiz-badge').textContent(), '0 / 12');

  // A real drag: the zone lights up while the chip is over it, then takes the chip.
  const first = await chipFor(order[0]);
  await first.hover();
  await page.mouse.down();
  const box = await zones.nth(0).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 5 });
  await s.locator('.edu-drop-zone.edu-drag-over').waitFor();
  assert.equal(await s.locator('.edu-code-slots').getAttribute('class'), 'edu-code-slots edu-drag-glow');
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelector('[data-qidx="6"] .edu-drop-zone').textContent === 'اطبع');
  assert.equal(await s.locator('.edu-code-slots').getAttribute('class'), 'edu-code-slots');
  assert.equal(await s.locator('.edu-drop-zone.edu-drag-over').count(), 0);
  for (const [p, piece] of order.entries()) {
    if (p > 0) await (await chipFor(piece)).dragTo(zones.nth(p));
  }
  await s.locator('.edu-exercise-card.edu-completed').waitFor({ state: 'attached' });
  assert.deepEqual(await zones.allTextContents(), order);
  assert.equal(await storedPoints(page) - pointsBefore, 3);
});

test('keys move the slides; an early finish warns and lists the questions left in the quiz', async () => {
  const { page } = shared;
  const messagesBefore = page.consoleMessages.length;
  await showQuiz(page, 'l01');
  const shown = () => page.evaluate(() => document.querySelector('.edu-question-slide.edu-active').dataset.qidx);
  await page.locator('#edu-quiz-lesson-title').click();
  await page.keyboard.press('ArrowLeft');
  assert.equal(await shown(), '1');
  assert.equal(await page.locator('#edu-btn-q-prev').isDisabled(), false);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  assert.equal(await shown(), '0');
  assert.equal(await page.locator('#edu-btn-q-prev').isDisabled(), true);

  // Keys typed in the main editor stay there.
  await page.locator('#editor-container .CodeMirror').click();
  await page.keyboard.press('ArrowLeft');
  assert.equal(await shown(), '0');

  await answerRight(page, l01.questions[0], 0);
  await page.locator('.edu-nav-dot[data-dot="11"]').click();
  assert.deepEqual([await page.locator('#edu-btn-q-next').textContent(), await page.locator('#edu-btn-q-next').getAttribute('class')], ['إنهاء الاختبار ✓', 'edu-quiz-nav-btn edu-primary']);
  await page.locator('#edu-quiz-lesson-title').click();
  await page.keyboard.press('ArrowLeft');
  assert.equal(await shown(), '11', 'the keys never finish the quiz');
  const warned = page.waitForEvent('console', (m) => m.text().includes('[QUIZ]'));
  await page.locator('#edu-btn-q-next').click();
  await warned;
  const warning = '⚠️ [QUIZ] لا يمكن إنهاء الاختبار: الإجابات المسجلة 1/12 — أكمل جميع الأسئلة أولا';
  assert.deepEqual(page.consoleMessages.slice(messagesBefore).filter((m) => m.text.includes('[QUIZ]')), [{ type: 'warning', text: warning }]);
  assert.equal(await page.locator('#edu-quiz-result-panel').getAttribute('class'), 'edu-section-card edu-hidden');
  assert.equal(await shown(), '11');
  const left = page.locator('#edu-quiz-nav-bar + #edu-quiz-left');
  assert.deepEqual([await left.getAttribute('role'), await left.isVisible()], ['status', true]);
  assert.equal(await left.textContent(), '⚠️لم تجب بعد عن الأسئلة 2، 3، 4، 5، 6، 7، 8، 9، 10، 11، 12. أجب عنها ثم اضغط «إنهاء الاختبار».');
  // The fix answered with the l01 hint's own spacing is right, and the list follows.
  await page.locator('.edu-nav-dot[data-dot="7"]').click();
  await slide(page, 7).locator('.edu-fix-code-wrap .CodeMirror').waitFor();
  await slide(page, 7).evaluate((el) => el.querySelector('.edu-fix-code-wrap .CodeMirror').CodeMirror.setValue('اطبع ("مرحبا")'));
  await slide(page, 7).locator('.edu-fix-check-btn').click();
  await slide(page, 7).locator('.edu-exercise-card.edu-completed').waitFor({ state: 'attached' });
  assert.equal(await left.textContent(), '⚠️لم تجب بعد عن الأسئلة 2، 3، 4، 5، 6، 7، 9، 10، 11، 12. أجب عنها ثم اضغط «إنهاء الاختبار».');
  await page.locator('.edu-nav-dot[data-dot="11"]').click();
  await page.locator('.edu-nav-dot[data-dot="10"]').click();
  assert.deepEqual([await page.locator('#edu-btn-q-next').textContent(), await page.locator('#edu-btn-q-next').getAttribute('class')], ['التالي ←', 'edu-quiz-nav-btn']);
});

test('finishing unlocks the next lesson, also below 60 %; the last lesson leads back to the list', async (t) => {
  const page = await openQuizPage(t, shared.session, { catalogue: 'quiz-lessons.js' });
  const lockedCards = () => page.evaluate(() => {
    window.__edu_assistant__.renderLessonsList();
    return [...document.querySelectorAll('#edu-lessons-list-container .edu-lesson-card')].map((c) => c.classList.contains('edu-locked'));
  });
  assert.deepEqual(await lockedCards(), [false, true, true]);
  await showQuiz(page, 'l02');
  await slide(page, 0).locator('.edu-tf-true-btn').click();
  for (const i of [1, 2]) {
    await page.locator('#edu-btn-q-next').click();
    await slide(page, i).locator('.edu-tf-btn').first().click();
  }
  await page.locator('#edu-btn-q-next.edu-primary').click();
  await page.locator('#edu-quiz-result-panel:not(.edu-hidden)').waitFor();
  assert.deepEqual(await page.locator('#edu-quiz-result-panel [id^="edu-qr-"]').allTextContents(), ['📚', '1 / 3', 'تحتاج إلى مراجعة — لا تستسلم!', 'حاول مرة أخرى لتحسين نتيجتك']);
  assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('edu-assistant-v1')).lessonProgress.l02).then((p) => [p.quizDone, p.quizScore, p.quizTotal]), [true, 1, 3]);
  assert.deepEqual(await lockedCards(), [false, true, false]);

  await page.locator('#edu-btn-next-lesson').click();
  await page.locator('#edu-view-lesson:not(.edu-hidden)').waitFor();
  assert.equal(await page.locator('#edu-bc-lesson-name').textContent(), 'الثاني');

  // A one-question quiz offers its finish button at once.
  await showQuiz(page, 'l03');
  assert.equal(await page.locator('#edu-btn-q-next').getAttribute('class'), 'edu-quiz-nav-btn edu-primary');
  await finishAllRight(page, findFixtureLesson('l03'));
  assert.equal(await page.locator('#edu-btn-next-lesson').textContent(), 'عودة للقائمة');
  await page.locator('#edu-btn-next-lesson').click();
  await page.locator('#edu-view-lessons:not(.edu-hidden)').waitFor();
});

