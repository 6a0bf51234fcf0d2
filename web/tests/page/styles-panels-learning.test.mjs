// Styles of the learning views, the quiz and the chat, on a fixture with the structure the
// learning system builds: lengths at the learning zooms (the combined zoom on ai-content,
// the welcome screen's own factor), the states of lesson cards, mission steps and quiz
// answers with their precedence, the answer explanations, and the chat's own zoom.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { sharedPage, test } from '../support/harness.mjs';
import { openStylePage, px, screenshotPath, styleMismatches } from '../support/style-table.mjs';

const fixtureSource = readFileSync(new URL('../support/learning-fixture.js', import.meta.url), 'utf8');

// One page for the file, with the fixture installed once; each test sets the zooms it reads.
const shared = sharedPage(async (t, session) => {
  const page = await openStylePage(t, session, { initScripts: [fixtureSource] });
  await page.evaluate(() => window.installLearningFixture());
  return page;
});

async function learningPage() {
  const { page } = shared;
  await page.mouse.move(0, 0);
  await page.evaluate(() => ['--zoom', '--code-font-size'].forEach((name) => document.documentElement.style.removeProperty(name)));
  return page;
}

// What the workbench writes on the panel's hosts; null leaves the variable unset.
const setCombinedZoom = (page, combined) => page.evaluate((value) => {
  for (const id of ['ai-panel', 'ai-content', 'ai-chat-panel']) {
    const el = document.getElementById(id);
    if (value === null) el.style.removeProperty('--edu-zoom-combined');
    else el.style.setProperty('--edu-zoom-combined', value.toFixed(3));
  }
}, combined);

async function hoverOver(page, selector) {
  const target = page.locator(selector).first();
  await target.scrollIntoViewIfNeeded();
  const box = await target.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
}

// S is the learning scale; the welcome screen multiplies its own 1.2 in.
function scaleRows(s) {
  const w = s * 1.2;
  return [
    ['.edu-lesson-card', 'padding-top', px(8 * s)],
    ['.edu-page-scroll', 'row-gap', px(8 * s)],
    ['.edu-section-card', 'border-top-left-radius', px(12 * s)],
    ['.edu-section-card', 'padding-left', px(14 * s)],
    ['.edu-section-icon', 'width', px(28 * s)],
    ['.edu-badge', 'font-size', px(10 * s)],
    ['nav.edu-breadcrumb-bar', 'font-size', px(10 * s)],
    ['.edu-breadcrumb-sep', 'font-size', px(17 * s)],
    ['.edu-progress-track', 'height', px(4 * s)],
    ['.edu-progress-label', 'min-width', px(30 * s)],
    ['#lesson-next', 'padding-left', px(12 * s)],
    ['#lesson-next', 'font-size', px(11 * s)],
    ['.edu-lesson-num', 'width', px(22 * s)],
    ['.edu-lesson-progress-bar', 'width', px(40 * s)],
    ['#meta-chip', 'padding-left', px(8 * s)],
    ['#summary-card', 'padding-top', px(10 * s)],
    ['#summary-card', 'margin-top', '14px'],
    ['#edu-btn-go-tasks', 'padding-top', px(14 * s)],
    ['#edu-btn-go-tasks', 'font-size', px(14 * s)],
    ['#mission-header', 'font-size', px(12 * s)],
    ['#task-reset', 'width', px(28 * s)],
    ['#task-start', 'min-width', px(82 * s)],
    ['#task-start', 'border-top-left-radius', '10px'],
    ['#mission-prev', 'min-width', px(188 * s)],
    ['#mission-nav', 'border-top-left-radius', '18px'],
    ['#step-done', 'font-size', px(11 * s)],
    ['#check-done', 'width', px(16 * s)],
    ['#edu-view-exercises', 'row-gap', px(12 * s)],
    // Welcome screen: S x 1.2.
    ['.edu-welcome-screen', 'row-gap', px(14 * w)],
    ['.edu-welcome-title', 'font-size', px(16 * w)],
    ['.edu-welcome-stat-value', 'font-size', px(20 * w)],
    ['.edu-welcome-stat', 'min-width', '120px'],
    ['.edu-start-btn', 'padding-left', px(24 * w)],
    ['.edu-welcome-icon img', 'max-width', '120px'],
    // Zoom alone (no local factor) in the explanation box.
    ['#expl-box', 'padding-left', px(18 * s)],
    ['#expl-box', 'border-top-left-radius', px(10 * s)],
    ['#expl-box', 'row-gap', '10px'],
    ['#intro-line', 'font-size', px(13 * s)],
    ['#expl-heading', 'font-size', px(0.92 * 16 * s)],
    ['#expl-line', 'margin-top', px(2 * s)],
    ['#expl-line', 'padding-right', px(4 * s)],
    ['#expl-line', 'padding-left', '4px'],
    ['#expl-pre', 'font-size', px(12 * s)],
    ['#step-item', 'font-size', px(12 * s)],
    // Fixed whatever the zoom.
    ['#steps-list', 'row-gap', '6px'],
    ['#step-item', 'padding-top', '8px'],
    ['#step-item', 'padding-left', '10px'],
    ['#edu-code-example-1 .arabic-line-numbers', 'width', '40px'],
    ['#edu-code-example-1 .arabic-line-numbers', 'font-size', '15px'],
    // Quiz.
    ['#card-tf', 'padding-top', px(10 * s)],
    ['#card-tf', 'border-top-left-radius', px(8 * s)],
    ['.edu-exercise-top', 'font-size', px(10 * s)],
    ['.edu-exercise-question', 'font-size', px(12 * s)],
    ['#q-code', 'min-height', px(36 * s)],
    ['#opt-code', 'min-height', px(28 * s)],
    ['#fix-code', 'min-height', px(48 * s)],
    ['#tf-plain', 'font-size', px(11 * s)],
    ['#opt-marker', 'width', px(18 * s)],
    ['#fill-line', 'font-size', '15px'],
    ['#fill-line', 'padding-left', px(8 * s)],
    ['#fill-line', 'border-top-left-radius', px(5 * s)],
    ['#blank-empty', 'min-width', px(60 * s)],
    ['#zone-empty', 'height', px(26 * s)],
    ['#slots-resting', 'border-top-left-radius', px(5 * s)],
    ['#edu-drag-slots-4', 'border-top-left-radius', px(8 * s)],
    ['#frag-plain', 'padding-left', px(8 * s)],
    ['#dot-plain', 'min-width', px(20 * s)],
    ['#dot-plain', 'font-size', px(9 * s)],
    ['#edu-btn-q-prev', 'padding-left', px(10 * s)],
    ['.edu-qr-score', 'font-size', px(22 * s)],
    ['.edu-qr-icon', 'font-size', px(32 * s)],
    // Answer explanation and quiz notice.
    ['#edu-expl-0', 'margin-top', px(8 * s)],
    ['#edu-expl-0 .edu-expl-inner', 'font-size', px(11 * s)],
    ['#edu-expl-0 .edu-expl-inner', 'padding-left', px(10 * s)],
    ['#edu-expl-0 .edu-expl-icon', 'font-size', px(13 * s)],
    ['#quiz-notice', 'column-gap', px(8 * s)],
    ['#quiz-notice', 'font-size', px(11 * s)],
    ['#notice-icon', 'font-size', px(13 * s)],
  ];
}

test('lengths follow the learning scale: the combined zoom, and 1.2 more on the welcome screen', async () => {
  const page = await learningPage();
  // The start value 1.3, one step in (1.4) and out (1.2) at main zoom 100 %, and main zoom 150 %
  // with the learning zoom at 130 %; without the combined zoom the scale falls back to 1.
  for (const s of [1.3, 1.4, 1.2, 1.95, null]) {
    await setCombinedZoom(page, s);
    await page.evaluate((main) => document.documentElement.style.setProperty('--zoom', String(main)), s === 1.95 ? 1.5 : 1);
    assert.deepEqual(await styleMismatches(page, scaleRows(s ?? 1)), [], `combined zoom ${s}`);
  }
});

test('code viewers: height of two lines, fixed gutter, sides by direction, own colours over the theme', async () => {
  const page = await learningPage();
  await setCombinedZoom(page, 1.3);
  // The main editor's code size differs from the viewer's own inline 14px.
  await page.evaluate(() => document.documentElement.style.setProperty('--code-font-size', '18px'));
  const box = '#edu-code-example-1 .edu-code-editor-wrap > .CodeMirror';
  const gutter = '#edu-code-example-1 .edu-code-editor-wrap > .arabic-line-numbers';
  assert.deepEqual(await styleMismatches(page, [
    [box, 'min-height', '55.4px'],
    [`${box} .CodeMirror-line`, 'font-size', '14px'],
    [box, 'background-color', 'var(--bg-primary)'],
    [box, 'color', 'var(--text-primary)'],
    [box, 'padding-right', px(34 * 1.3 + 6)],
    [box, 'padding-left', '0px'],
    [box, 'direction', 'rtl'],
    [box, 'text-align', 'right'],
    [gutter, 'right', '0px'],
    [gutter, 'border-left-width', '1px'],
    [gutter, 'z-index', '10'],
    ['#edu-code-example-1', 'border-top-left-radius', px(6 * 1.3)],
    ['#edu-code-example-1 .edu-code-editor-wrap', 'border-top-color', 'var(--border-color)'],
  ]), []);
  // The box and its scroller grow with the code instead of filling the host.
  const heightOf = () => page.evaluate((sel) => document.querySelector(sel).getBoundingClientRect().height, box);
  const twoLines = await heightOf();
  assert.ok(twoLines >= 55.38, `viewer height ${twoLines}`);
  await page.evaluate(() => window.lessonViewer.editor.setValue('أ = ١\nب = ٢\nج = ٣\nد = ٤\nه = ٥\nو = ٦'));
  const sixLines = await heightOf();
  assert.ok(sixLines > twoLines * 2, `${twoLines} then ${sixLines}`);

  await page.evaluate(() => {
    window.lessonViewer.inner.setAttribute('dir', 'ltr');
    window.lessonViewer.box.setAttribute('dir', 'ltr');
  });
  assert.deepEqual(await styleMismatches(page, [
    [box, 'padding-left', px(34 * 1.3 + 6)],
    [box, 'padding-right', '0px'],
    [box, 'direction', 'ltr'],
    [box, 'text-align', 'left'],
    [gutter, 'left', '0px'],
    [gutter, 'border-left-width', '0px'],
    [gutter, 'border-right-color', 'rgba(0,0,0,.15)'],
    [gutter, 'width', '40px'],
  ]), []);
});

test('lesson cards, crumbs, buttons and mission steps in each state, at rest and under the pointer', async () => {
  const page = await learningPage();
  await setCombinedZoom(page, 1.3);
  assert.deepEqual(await styleMismatches(page, [
    ['#card-plain', 'border-top-color', 'var(--border-color)'],
    ['#card-done', 'border-top-color', '#4ade804d'],
    ['#card-locked', 'opacity', '0.5'],
    ['#card-locked', 'cursor', 'not-allowed'],
    ['.edu-breadcrumb-item.edu-active', 'color', 'var(--text-primary)'],
    ['.edu-breadcrumb-item.edu-active', 'cursor', 'default'],
    ['#step-done', 'background-color', '#4ade800f'],
    ['#step-done', 'border-top-color', '#4ade804d'],
    ['#step-done', 'cursor', 'default'],
    ['#check-done', 'background-color', '#4ade8026'],
    ['#check-done', 'border-top-color', '#4ade8066'],
    ['#check-done', 'color', '#4ade80'],
    ['#step-active', 'border-top-color', 'var(--accent)'],
    ['#step-active', 'color', 'var(--text-primary)'],
    ['#step-active', 'box-shadow', '0 4px 12px #a78bfa26'],
    ['#step-hidden', 'display', 'none'],
    ['#task-toggle', 'transform', 'rotate(180deg)'],
    ['#task-start', 'background-image', 'linear-gradient(135deg, #ffffff14, #0000000d)'],
    ['#task-reset', 'background-image', 'linear-gradient(135deg, #ffffff14, #0000000d)'],
    ['#mission-next', 'opacity', '0.5'],
    ['#mission-next', 'border-top-left-radius', '10px'],
    ['#mission-prev', 'background-image', 'linear-gradient(135deg, #ffffff0d, #fff0), linear-gradient(135deg, #ffffff14, #4f46e53d)'],
    ['#mission-prev', 'backdrop-filter', 'blur(6px)'],
    ['#edu-btn-go-tasks', 'background-image', 'linear-gradient(135deg, #4fb3ff, #7dd3fc)'],
    ['#lesson-next', 'background-color', 'var(--accent)'],
    ['#lesson-next', 'color', '#fff'],
    ['#expl-heading', 'color', '#f8fafc'],
    ['#expl-heading', 'border-right-color', '#a78bfa'],
    ['#expl-bullet', 'color', '#f8fafc'],
    ['#expl-bullet', 'content', '"•"', '::before'],
    ['#expl-bullet', 'color', '#4fc3f7', '::before'],
    ['#intro-line', 'color', '#f8fafc'],
    ['#expl-code', 'color', '#f8fafc'],
    ['#expl-pre .cm-keyword', 'color', '#c678dd'],
    ['#expl-pre .cm-string', 'color', '#98c379'],
    ['#desc-code', 'color', '#abb2bf'],
    ['#desc-code', 'background-color', '#282c34'],
    ['#desc-code', 'font-size', '13px'],
    ['#desc-code', 'font-family', '"IBM Plex Sans Arabic"'],
    ['#summary-card .cm-builtin', 'color', '#e5c07b'],
  ]), []);

  const hovered = [
    ['#card-done', [['#card-done', 'border-top-color', '#4ade804d'], ['#card-done', 'background-color', '#4fb3ff0d']]],
    ['#card-locked', [['#card-locked', 'border-top-color', 'var(--accent)'], ['#card-locked', 'background-color', '#4fb3ff0d'], ['#card-locked', 'opacity', '0.5']]],
    ['.edu-breadcrumb-item.edu-active', [['.edu-breadcrumb-item.edu-active', 'color', 'var(--text-primary)']]],
    ['#edu-view-lessons .edu-breadcrumb-item[data-edu-nav]', [['#edu-view-lessons .edu-breadcrumb-item[data-edu-nav]', 'color', 'var(--accent)']]],
    ['#edu-btn-go-tasks', [
      ['#edu-btn-go-tasks', 'background-image', 'linear-gradient(135deg, #4fb3ff, #7dd3fc)'],
      ['#edu-btn-go-tasks', 'border-top-color', 'rgba(79,179,255,.65)'],
      ['#edu-btn-go-tasks', 'box-shadow', '0 14px 36px #4fb3ff47'],
      ['#edu-btn-go-tasks', 'transform', 'translateY(-2px)'],
    ]],
    ['#task-toggle', [['#task-toggle', 'transform', 'translateY(-1px)']]],
    ['#mission-next', [['#mission-next', 'transform', 'translateY(-1px)'], ['#mission-next', 'box-shadow', '0 8px 22px #0000001f']]],
    ['#mission-prev', [['#mission-prev', 'transform', 'translateY(-2px)'], ['#mission-prev', 'border-top-color', '#10b9816b']]],
    ['#lesson-next', [['#lesson-next', 'opacity', '0.85'], ['#lesson-next', 'background-color', 'var(--accent)']]],
  ];
  for (const [target, rows] of hovered) {
    await hoverOver(page, target);
    assert.deepEqual(await styleMismatches(page, rows), [], `hovering ${target}`);
  }
});

test('quiz states: colours and precedence of dots, answers, blanks and drop zones', async () => {
  const page = await learningPage();
  await setCombinedZoom(page, 1.3);
  const green = '#4ade80';
  const red = '#f87171';
  assert.deepEqual(await styleMismatches(page, [
    // Dots: wrong over answered over current.
    ['#dot-plain', 'color', 'var(--text-secondary)'],
    ['#dot-plain', 'background-color', 'var(--bg-secondary)'],
    ['#dot-plain', 'font-feature-settings', '"lnum", "tnum"'],
    ['#dot-current', 'color', 'var(--accent)'],
    ['#dot-current', 'border-top-color', 'var(--accent)'],
    ['#dot-answered', 'color', green],
    ['#dot-answered', 'background-color', '#4ade8026'],
    ['#dot-answered', 'border-top-color', '#4ade8080'],
    ['#dot-wrong', 'color', red],
    ['#dot-wrong', 'background-color', '#f871711f'],
    ['#dot-wrong', 'border-top-color', '#f8717166'],
    ['#dot-current-answered', 'color', green],
    ['#dot-current-answered', 'border-top-color', '#4ade8080'],
    ['#dot-current-wrong', 'color', red],
    ['#dot-current-wrong', 'border-top-color', '#f8717166'],
    ['#dot-answered-wrong', 'color', red],
    ['#dot-answered-wrong', 'background-color', '#f871711f'],
    ['#edu-quiz-nav-dots', 'direction', 'rtl'],
    // Slides.
    ['#slide-tf', 'display', 'block'],
    ['#slide-hidden', 'display', 'none'],
    // True or false and multiple choice.
    ['#tf-true', 'color', green],
    ['#tf-true', 'background-color', '#4ade8026'],
    ['#tf-false', 'color', red],
    ['#tf-false', 'border-top-color', red],
    ['#tf-plain', 'background-color', 'var(--bg-tertiary)'],
    ['#opt-correct', 'background-color', '#4ade8026'],
    ['#opt-correct', 'border-top-color', green],
    ['#opt-wrong', 'background-color', '#f871711f'],
    ['#opt-wrong', 'border-top-color', red],
    ['#opt-selected', 'background-color', 'var(--bg-tertiary)'],
    ['#opt-selected', 'border-top-color', 'var(--border-color)'],
    ['#opt-code', 'user-select', 'auto'],
    // Fill in the blank.
    ['#blank-empty', 'content', '"اكتب الإجابة هنا"', '::before'],
    ['#blank-empty', 'font-style', 'italic', '::before'],
    ['#blank-empty', 'color', 'var(--text-secondary)', '::before'],
    ['#blank-empty', 'color', 'var(--accent)'],
    ['#blank-empty', 'outline-style', 'none'],
    ['#blank-right', 'content', 'none', '::before'],
    ['#blank-right', 'color', green],
    ['#blank-right', 'border-bottom-color', green],
    ['#blank-wrong', 'color', red],
    ['#blank-wrong', 'border-bottom-color', red],
    ['#fill-line', 'direction', 'rtl'],
    ['#fill-line-ltr', 'direction', 'ltr'],
    ['#fill-line-ltr', 'text-align', 'left'],
    ['#fill-check', 'color', '#051a13'],
    ['#fill-check', 'background-image', 'linear-gradient(135deg, #5ae0c3, #3ab593)'],
    ['#fix-check', 'background-color', 'var(--accent)'],
    // Put the fragments in order: purple over filled, never green.
    ['#zone-empty', 'border-top-style', 'dashed'],
    ['#zone-filled', 'border-top-style', 'solid'],
    ['#zone-filled', 'border-top-color', 'var(--accent)'],
    ['#zone-filled-over', 'border-top-color', '#a78bfa'],
    ['#zone-filled-over', 'background-color', '#a78bfa2e'],
    ['#zone-filled-over', 'transform', 'scale(1.05)'],
    ['#zone-over', 'border-top-color', '#a78bfa'],
    ['#edu-drag-slots-4', 'box-shadow', '0 0 0 2px #59c1ff4d, 0 8px 20px #59c1ff26'],
    ['#frag-placed', 'opacity', '0.35'],
    ['#frag-placed', 'cursor', 'not-allowed'],
    ['#frag-plain', 'cursor', 'grab'],
    // Navigation and result.
    ['#edu-btn-q-prev', 'opacity', '0.4'],
    ['#edu-btn-q-prev', 'cursor', 'not-allowed'],
    ['#edu-btn-q-next', 'background-color', 'var(--accent)'],
    ['#edu-btn-q-next', 'color', '#fff'],
    ['.edu-qr-score', 'color', 'var(--accent)'],
    ['#edu-quiz-result-panel', 'display', 'block'],
    // Explanations and notice.
    ['#edu-expl-0 .edu-expl-inner', 'color', '#86efac'],
    ['#edu-expl-0 .edu-expl-inner', 'background-color', '#4ade8014'],
    ['#edu-expl-0 .edu-expl-inner', 'border-top-color', '#4ade8059'],
    ['#edu-expl-1 .edu-expl-inner', 'color', '#fca5a5'],
    ['#edu-expl-1 .edu-expl-inner', 'border-top-color', '#f8717159'],
    ['#edu-expl-1 code', 'background-color', '#2b303c'],
    ['#edu-expl-0', 'animation-name', 'eduExplSlide'],
    ['#edu-expl-2', 'display', 'none'],
    ['#quiz-notice', 'color', '#c4b5fd'],
    ['#quiz-notice', 'background-color', '#a78bfa12'],
  ]), []);

  // Under the pointer: verdict looks stay, the previous button on the first question does not react.
  const hovered = [
    ['#tf-true', [['#tf-true', 'background-color', '#4ade8026'], ['#tf-true', 'border-top-color', green]]],
    ['#tf-plain', [['#tf-plain', 'border-top-color', '#94a3b8b3'], ['#tf-plain', 'background-color', '#94a3b814']]],
    ['#opt-wrong', [['#opt-wrong', 'border-top-color', red]]],
    ['#opt-plain', [['#opt-plain', 'border-top-color', 'var(--accent)']]],
    ['#edu-btn-q-prev', [['#edu-btn-q-prev', 'border-top-color', 'var(--border-color)']]],
    ['#fill-check', [['#fill-check', 'transform', 'translateY(-1px)'], ['#fill-check', 'color', '#051a13'], ['#fill-check', 'border-top-color', 'transparent']]],
  ];
  for (const [target, rows] of hovered) {
    await hoverOver(page, target);
    assert.deepEqual(await styleMismatches(page, rows), [], `hovering ${target}`);
  }
  // The blank's placeholder goes away once it holds text.
  await page.evaluate(() => { document.getElementById('blank-empty').textContent = 'س'; });
  assert.deepEqual(await styleMismatches(page, [['#blank-empty', 'content', 'none', '::before']]), []);

  await page.evaluate(() => document.getElementById('edu-view-quiz').scrollIntoView());
  await page.locator('#ai-panel').screenshot({ path: screenshotPath('learning-quiz') });
});

test('chat: its own zoom, the code viewer without cursor or gutter, the input limits', async () => {
  const page = await learningPage();
  await page.evaluate(() => {
    const panel = document.getElementById('ai-chat-panel');
    panel.style.display = 'flex';
    // What the chat script writes: main zoom x chat zoom on the panel.
    panel.style.setProperty('--zoom', '1.500');
    panel.style.setProperty('--edu-zoom-combined', '1.500');
    const pre = panel.querySelector('.aic-code-pre');
    const host = document.createElement('div');
    host.className = 'aic-cm-editor';
    pre.after(host);
    pre.style.display = 'none';
    window.CodeMirror(host, { value: pre.textContent, theme: 'one-dark-pro', mode: 'python', readOnly: true, lineWrapping: true });
    host.style.direction = 'rtl';
  });
  assert.deepEqual(await styleMismatches(page, [
    ['.aic-msg-bubble', 'font-size', px(13.5 * 1.5)],
    ['.aic-msg-bubble p', 'font-feature-settings', '"calt" 0'],
    ['.aic-msg-bubble li', 'text-rendering', 'optimizespeed'],
    ['.aic-cm-editor', 'direction', 'rtl'],
    ['.aic-cm-editor', 'border-bottom-left-radius', '7px'],
    ['.aic-cm-editor .CodeMirror', 'font-size', px(14 * 1.5)],
    ['.aic-cm-editor .CodeMirror-line', 'font-size', px(14 * 1.5)],
    ['.aic-cm-editor .CodeMirror', 'background-color', 'transparent'],
    ['.aic-cm-editor .CodeMirror', 'color', '#abb2bf'],
    ['.aic-cm-editor .CodeMirror', 'min-height', '32px'],
    ['.aic-cm-editor .CodeMirror', 'padding-left', '14px'],
    ['.aic-cm-editor .CodeMirror-scroll', 'overflow-y', 'visible'],
    ['.aic-cm-editor .CodeMirror-cursors', 'display', 'none'],
    ['.aic-cm-editor .CodeMirror-gutters', 'display', 'none'],
    ['#aic-input', 'font-size', px(13 * 1.5)],
    ['#aic-input', 'max-height', px(110 * 1.5)],
    ['#aic-input', 'min-height', px(22 * 1.5)],
    ['#aic-input', 'color', 'var(--text-primary)'],
    ['#aic-input', 'color', '#ffffff40', '::placeholder'],
    ['#aic-send-btn', 'width', px(32 * 1.5)],
    ['#aic-send-btn', 'border-top-left-radius', '8px'],
    ['#aic-send-btn', 'background-color', 'var(--accent)'],
    ['.aic-input-hint', 'font-size', px(10 * 1.5)],
    ['.aic-input-hint', 'justify-content', 'flex-end'],
    ['.aic-input-hint', 'margin-top', '5px'],
  ]), []);
  const lines = await page.evaluate(() => document.querySelectorAll('.aic-cm-editor .CodeMirror-line').length);
  assert.equal(lines, 3);
  await hoverOver(page, '#aic-send-btn');
  assert.deepEqual(await styleMismatches(page, [
    ['#aic-send-btn', 'background-color', '#7dd3fc'],
    ['#aic-send-btn', 'transform', 'scale(1.05)'],
  ]), []);
});
