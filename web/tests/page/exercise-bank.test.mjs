// The exercise bank in the page: nothing asked for at start, a draw's load and item (a fresh
// profile's of l01, one of the unlocked lessons made current), bank files as outside input
// shown literally, the task card's steps, the older bank-id forms, and the exercises manager
// over bank files.
import assert from 'node:assert/strict';
import { FIXTURE_CATALOGUE, bundleWithCatalogue } from '../support/fixture-catalogue.mjs';
import { openPage, sharedPage, test } from '../support/harness.mjs';
import { serveBundle } from '../support/page-bundle.mjs';

const EXPORTS = {
  eduState: 'learning/progress-store.js',
  exercisePool: 'learning/exercises/random-exercise.js',
  unlockedBankIds: 'learning/exercises/random-exercise.js',
  LESSONS: 'learning/catalogue.js',
};

// Opens the page over the given catalogue (null: the real one) with bank requests answered
// as the host answers them: a file from `files` (bank path → JSON text), any other path with
// the page's own markup and a success status. page.bankRequests records every bank request.
async function openBankPage(t, { catalogue = null, files = {}, storage = null, exports = EXPORTS, pausedClock = false } = {}) {
  const seed = storage
    ? [`if (!sessionStorage.getItem('__seeded')) { sessionStorage.setItem('__seeded', '1'); ${Object.entries(storage).map(([k, v]) => `localStorage.setItem(${JSON.stringify(k)}, ${JSON.stringify(v)});`).join(' ')} }`]
    : [];
  const page = await openPage(t, session, { bridge: true, open: false, initScripts: seed, pausedClock });
  await serveBundle(page, await bundleWithCatalogue(catalogue, exports), { stubInterpreter: true });
  const markup = await (await fetch(session.url('/index.html'))).text();
  page.bankRequests = [];
  await page.route('**/learning/banks/**', (route) => {
    const path = new URL(route.request().url()).pathname.slice(1);
    page.bankRequests.push(path);
    const body = files[path];
    return route.fulfill({
      status: 200,
      contentType: body === undefined ? 'text/html; charset=utf-8' : 'application/json',
      headers: { 'Cross-Origin-Resource-Policy': 'same-origin' },
      body: body ?? markup,
    });
  });
  await page.goto(session.url('/index.html'), { waitUntil: 'load' });
  return page;
}

// The bank waits for every lesson's bank file, asked one after another through the route above:
// on a loaded two-core machine that chain alone can pass the page's usual minute.
const BANK_DEADLINE = { timeout: 300_000 };
// A fresh profile's page over the real catalogue, shared by the first case and the manager's,
// which lays bank texts of its own over it; the other cases open pages of their own in its session.
let session;
let freshPage;
sharedPage(async (t, started) => {
  session = started;
  freshPage = await openBankPage(t);
  return freshPage;
});

// A draw as the exercises tab makes it (the tab itself is switched off), waited for.
async function drawExercise(page) {
  await page.evaluate(() => { window.renderNextExercise(); });
  await page.waitForFunction(() => window.__appExports.exercisePool.current !== null
    && document.querySelector('#edu-exercise-body > .edu-section-card'), null, BANK_DEADLINE);
}

const readDraw = (page) => page.evaluate(() => {
  const { eduState, exercisePool, LESSONS } = window.__appExports;
  const view = document.getElementById('edu-view-exercises');
  return {
    current: eduState.currentLessonId,
    item: { id: exercisePool.current.id, lessonId: exercisePool.current.lessonId },
    l01Items: [
      ...LESSONS[0].tasks.map((_, i) => `${LESSONS[0].bankId}-task-${i}`),
      ...LESSONS[0].questions.map((_, i) => `${LESSONS[0].bankId}-q-${i}`),
    ],
    view: [view.classList.contains('edu-hidden'), view.style.display],
    lessons: window.LESSONS === LESSONS,
    cacheLoaded: window.__exerciseBankCache?.loaded,
    published: [typeof window.renderNextExercise, typeof window.ExerciseBank?.getRandomExercise, typeof window.exercisesManager?.init],
  };
});

// Shows the exercises view with the random exercise's host, as its tab would.
const showExerciseBody = (page) => page.evaluate(() => {
  window.showEduView('exercises');
  document.getElementById('edu-exercise-body').style.display = '';
});

test('fresh profile: no bank request at start; a draw asks three candidates per lesson and shows an item of l01, no console message', async () => {
  const page = freshPage;
  // Past the page's first frame after load and a task after it, where start-up work the first
  // screen does not show is done.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  assert.deepEqual(page.bankRequests, []);
  await drawExercise(page);
  const seen = await readDraw(page);
  assert.equal(seen.current, 'l01');
  assert.equal(seen.item.lessonId, 'l01');
  assert.ok(seen.l01Items.includes(seen.item.id), seen.item.id);
  assert.deepEqual(seen.view, [false, 'none'], 'the view loses edu-hidden but stays out of sight');
  assert.deepEqual([seen.lessons, seen.cacheLoaded], [true, true]);
  assert.deepEqual(seen.published, ['function', 'function', 'function']);
  const bankIds = await page.evaluate(() => window.__appExports.LESSONS.map((lesson) => lesson.bankId));
  assert.deepEqual(page.bankRequests, bankIds.flatMap((id) => Array(3).fill(`learning/banks/exercises/${id}.json`)));
  const messages = page.consoleMessages.filter((m) => m.type === 'warning' || m.type === 'error');
  assert.deepEqual(messages, []);
});

test('the exercises view\'s check, skip and hint, where the view has them: 2 points once per exercise, the next one, the hint', async () => {
  const page = freshPage;
  await drawExercise(page);
  await showExerciseBody(page);
  // This version's page has none of the controls; a view that has them is served.
  await page.evaluate(() => {
    const view = document.getElementById('edu-view-exercises');
    for (const id of ['edu-exercise-check-btn', 'edu-exercise-skip-btn', 'edu-exercise-hint-btn']) {
      const control = document.createElement('button');
      control.id = id;
      view.append(control);
    }
    const hint = document.createElement('div');
    hint.id = 'edu-exercise-hint';
    hint.className = 'edu-hidden';
    view.append(hint);
  });
  const points = () => page.evaluate(() => JSON.parse(localStorage.getItem('learning-points-system') ?? '{}'));
  const replaced = async (action) => {
    await page.evaluate(() => { document.querySelector('#edu-exercise-body > .edu-section-card').dataset.old = '1'; });
    await action();
    await page.waitForFunction(() => document.querySelector('#edu-exercise-body > .edu-section-card:not([data-old])'), null, BANK_DEADLINE);
  };

  const hints = [
    [{ hint: 'اكتب `اطبع` أولا' }, ['اكتب اطبع أولا', ['اطبع']]],
    [{ hint: undefined }, ['جرب إعادة قراءة المطلوب.', []]],
  ];
  for (const [{ hint }, shown] of hints) {
    await page.evaluate((text) => { window.__appExports.exercisePool.current = { ...window.__appExports.exercisePool.current, hint: text }; }, hint);
    await page.click('#edu-exercise-hint-btn');
    assert.deepEqual(await page.locator('#edu-exercise-hint').evaluate((el) => [
      el.textContent, [...el.querySelectorAll('code.inline-code')].map((code) => code.textContent), el.classList.contains('edu-hidden'),
    ]), [...shown, false]);
  }

  const before = await points();
  await page.evaluate(() => { window.__checked = window.__appExports.exercisePool.current; });
  const id = await page.evaluate(() => window.__checked.id);
  await replaced(() => page.click('#edu-exercise-check-btn'));
  const after = await points();
  assert.equal(after.totalPoints - (before.totalPoints ?? 0), 2);
  assert.deepEqual(after.history.slice(-1).map((entry) => [entry.amount, entry.reason, entry.metadata]), [[2, 'exercise_complete', { id }]]);
  assert.ok(after.awardedExercises.includes(id));
  assert.equal(await page.locator('#edu-stat-score').textContent(), String(after.totalPoints));
  // The same exercise checked again pays nothing.
  await page.evaluate(() => { window.__appExports.exercisePool.current = window.__checked; });
  await replaced(() => page.click('#edu-exercise-check-btn'));
  assert.equal((await points()).totalPoints, after.totalPoints);

  await replaced(() => page.click('#edu-exercise-skip-btn'));
  assert.equal((await points()).totalPoints, after.totalPoints);
  await page.evaluate(() => ['edu-exercise-check-btn', 'edu-exercise-skip-btn', 'edu-exercise-hint-btn', 'edu-exercise-hint'].forEach((id) => document.getElementById(id).remove()));
});

test("a draw picks among the unlocked lessons and makes the item's lesson current", async (t) => {
  const page = await openBankPage(t, { catalogue: FIXTURE_CATALOGUE, storage: { 'edu-assistant-v1': '{"currentLessonId":"l05"}' } });
  const unlocked = await page.evaluate(() => window.__appExports.unlockedBankIds());
  assert.deepEqual(unlocked, ['01', '02', '03', '04', '05'].map((n) => `${n}-fixture-lesson`));
  await drawExercise(page);
  const seen = await readDraw(page);
  assert.ok(['l01', 'l02', 'l03', 'l04', 'l05'].includes(seen.item.lessonId), seen.item.lessonId);
  assert.equal(seen.current, seen.item.lessonId);
});

test('a bank file\'s markup is shown literally; the task card reveals and completes its steps', async (t) => {
  const file = JSON.stringify({
    tasks: [{ title: '<img src=x onerror="window.__pwned=1">مهمة', steps: ['اكتب `<b>اطبع</b>`', '<u>ثانية</u>'] }],
    questions: 'not a list',
  });
  const page = await openBankPage(t, { files: { 'learning/banks/exercises/01-print-text.json': file } });
  await drawExercise(page);
  await showExerciseBody(page);
  const card = await page.evaluate(() => {
    const host = document.getElementById('edu-exercise-body');
    return {
      title: host.querySelector('.edu-section-title span').textContent,
      group: host.querySelector('.edu-task-group-title').textContent,
      steps: [...host.querySelectorAll('.edu-task-text')].map((el) => el.textContent),
      code: host.querySelector('.edu-task-text code.inline-code')?.textContent,
      injected: host.querySelectorAll('img, u, b:not(.edu-task-group-title > b)').length,
      badge: host.querySelector('.edu-task-info .edu-badge').textContent,
      hidden: [...host.querySelectorAll('.edu-task-item')].map((el) => el.classList.contains('edu-hidden')),
    };
  });
  assert.deepEqual(card, {
    title: '<img src=x onerror="window.__pwned=1">مهمة',
    group: 'طباعة النصوص | <img src=x onerror="window.__pwned=1">مهمة',
    steps: ['اكتب <b>اطبع</b>', '<u>ثانية</u>'],
    code: '<b>اطبع</b>',
    injected: 0,
    badge: '0 / 2',
    hidden: [true, true],
  });
  assert.equal(await page.evaluate(() => window.__pwned), undefined);

  const steps = () => page.evaluate(() => ({
    badge: document.querySelector('#edu-exercise-body .edu-task-info .edu-badge').textContent,
    items: [...document.querySelectorAll('#edu-exercise-body .edu-task-item')].map((el) => [...el.classList].filter((c) => c !== 'edu-task-item').sort().join(' ')
      + (el.querySelector('.edu-task-check.done') ? ' +done' : '')),
    start: document.querySelector('#edu-exercise-body .edu-task-start').classList.contains('edu-hidden'),
  }));
  await page.click('#edu-exercise-body .edu-task-start');
  assert.deepEqual(await steps(), { badge: '1 / 2', items: ['edu-active edu-step-reveal', 'edu-hidden'], start: true });
  await page.click('#edu-exercise-body .edu-task-item[data-step-idx="0"]');
  assert.deepEqual(await steps(), { badge: '2 / 2', items: ['edu-completed +done', 'edu-active edu-step-reveal'], start: true });
  await page.click('#edu-exercise-body .edu-task-item[data-step-idx="0"]');
  assert.deepEqual((await steps()).items, ['edu-completed +done', 'edu-active edu-step-reveal'], 'a step that is not the current one does nothing');
  const looks = await page.evaluate(() => {
    const done = document.querySelector('#edu-exercise-body .edu-task-item.edu-completed');
    // The step's change of look is a transition: its end is the look compared.
    done.getAnimations({ subtree: true }).forEach((animation) => animation.finish());
    const probe = document.createElement('div');
    probe.className = 'edu-task-item edu-done';
    done.parentElement.append(probe);
    const read = (el) => [getComputedStyle(el).backgroundColor, getComputedStyle(el).borderTopColor, getComputedStyle(el).color];
    const result = { completed: read(done), missionDone: read(probe), mark: getComputedStyle(done.querySelector('.edu-task-check'), '::after').content };
    probe.remove();
    return result;
  });
  assert.deepEqual(looks.completed, looks.missionDone, 'a completed step looks like a done mission step');
  assert.equal(looks.mark, '"✓"');
  await page.click('#edu-exercise-body .edu-task-item[data-step-idx="1"]');
  await page.click('#edu-exercise-body .edu-task-reset');
  // Reset leaves the current step and the badge as they were until the next start.
  assert.deepEqual(await steps(), { badge: '2 / 2', items: ['edu-hidden', 'edu-active edu-hidden edu-step-reveal'], start: false });
  await page.click('#edu-exercise-body .edu-task-toggle');
  assert.deepEqual(await page.evaluate(() => [
    document.querySelector('#edu-exercise-body .edu-task-group-body').classList.contains('edu-hidden'),
    document.querySelector('#edu-exercise-body .edu-task-toggle').classList.contains('is-open'),
  ]), [true, false]);
  assert.ok(page.consoleMessages.some((m) => m.text.startsWith('[EDU-TASK]')));
});

test('a bank question with markup in every text: the quiz card, all of it as text', async (t) => {
  const file = JSON.stringify({
    questions: [{ type: 'mcq', q: '<b>س</b>؟', options: ['<i>أ</i>', 'ب'], answer: 0, difficulty: '<em>صعب</em>', explanation: 'x' }],
  });
  const page = await openBankPage(t, { files: { 'learning/banks/exercises/01-print-text.json': file } });
  await drawExercise(page);
  await showExerciseBody(page);
  const card = await page.evaluate(() => {
    const host = document.getElementById('edu-exercise-body');
    return {
      badge: host.querySelector('.edu-section-header .edu-badge').textContent,
      title: host.querySelector('.edu-section-title span').textContent,
      question: host.querySelector('.edu-exercise-question').textContent,
      options: [...host.querySelectorAll('.edu-option-btn span:last-child')].map((el) => el.textContent).sort(),
      num: host.querySelector('.edu-exercise-num').textContent,
      injected: host.querySelectorAll('b, i, em').length,
      ids: [...host.querySelectorAll('[id]')].map((el) => el.id),
      item: window.__appExports.exercisePool.current.id,
    };
  });
  assert.deepEqual(card, {
    badge: '<em>صعب</em>', title: 'طباعة النصوص', question: '<b>س</b>؟', options: ['<i>أ</i>', 'ب'], num: 'سؤال ١ من ١', injected: 0, ids: ['edu-exercise-expl'], item: '01-print-text-q-0',
  });
});

test('older bank ids: a lesson banked under bankID, another under its id', async (t) => {
  const page = await openBankPage(t, {
    catalogue: 'bank-forms.js',
    storage: { 'edu-assistant-v1': '{"lessonProgress":{"l01":{"quizDone":true}}}' },
    files: { 'learning/banks/exercises/old-bank.json': JSON.stringify({ tasks: [{ title: 'من الملف', steps: ['خطوة'] }] }) },
  });
  await page.evaluate(() => window.ExerciseBank.loadBanks());
  const seen = await page.evaluate(async () => ({
    keys: [...window.ExerciseBank.getLessonMap().keys()],
    old: (await window.ExerciseBank.getExercisesForLessons(['old-bank'])).map((item) => [item.id, item.title ?? null, item.lessonTitle]),
    byId: (await window.ExerciseBank.getExercisesForLessons(['l03'])).map((item) => item.id),
    unlocked: window.__appExports.unlockedBankIds(),
  }));
  assert.deepEqual(seen.keys, ['01-print-text', 'old-bank', 'l03']);
  assert.deepEqual(seen.old, [['old-bank-task-0', 'من الملف', 'درس بالشكل القديم']], 'the file replaces both lists');
  assert.deepEqual(seen.byId, ['l03-task-0']);
  assert.deepEqual(seen.unlocked, ['01-print-text', 'old-bank']);
  assert.ok(page.bankRequests.includes('learning/banks/exercises/old-bank.json'));
  assert.ok(page.bankRequests.includes('learning/banks/exercises/l03.json'));
});

// An in-page fetch stand-in over bank texts, for the manager.
function managerFetch(files) {
  window.__managerFetch = async (url) => {
    const key = url.replace(/^\.\//, '').replace(/\d\d-[a-z-]+/, 'ID');
    const body = files[key];
    return body === undefined ? new Response('<!DOCTYPE html>', { status: 200 }) : new Response(body, { status: 200 });
  };
}

test('the exercises manager renders a bank lesson, every text escaped and without diacritics', async () => {
  const page = freshPage;
  await page.evaluate(managerFetch, {
    'learning/banks/lessons/ID.json': JSON.stringify({ title: '<b>عنوان</b> مَرحبا' }),
    'learning/banks/tasks/ID.json': JSON.stringify({ tasks: [{ title: '<i>م</i>', steps: ['`<x>`', 'ثانية'] }] }),
    'learning/banks/questions/ID.json': JSON.stringify({
      questions: [
        { type: 'tf', q: '<b>ص</b>', qCode: 'اطبع(1)' },
        { type: 'mcq', q: 'اختر', options: ['<i>1</i>', '2'], answer: 1 },
        { type: 'fill', q: 'أكمل', codeParts: ['اطبع(', ')'], fillIndex: 1, placeholder: '"<s>"' },
        { type: 'drag', q: 'رتب', fragments: ['<a>', 'ب'] },
        { type: 'fix', q: 'أصلح', bugCodeText: 'اطبع(', fixAnswer: 'اطبع()', fixHint: '<i>تلميح</i>' },
        { type: 'essay<b>', q: 'x' },
      ],
    }),
  });
  await page.evaluate(() => window.exercisesManager.init({ fetch: window.__managerFetch }));
  const seen = await page.evaluate(() => {
    const view = document.getElementById('edu-view-exercises');
    const container = document.getElementById('edu-exercises-container');
    return {
      heading: view.querySelector('.edu-exercise-title').textContent,
      crumbs: [...view.querySelectorAll('.edu-breadcrumb-bar > *')].map((el) => el.textContent),
      groupTitle: container.querySelector('.edu-task-group-title b').textContent,
      steps: [...container.querySelectorAll('.edu-task-item')].map((el) => [el.textContent, el.className]),
      slides: [...container.querySelectorAll('.edu-question-slide')].map((el) => el.querySelector('.edu-exercise-num')?.textContent ?? el.textContent),
      dots: container.querySelectorAll('.edu-nav-dot').length,
      unsupported: container.querySelector('.edu-question-slide[data-qidx="5"] p:not(.edu-exercise-question)').textContent,
      blankHint: container.querySelector('.edu-fill-blank').getAttribute('data-ph'),
      fixHint: container.querySelector('.edu-type-fix .edu-task-hint').textContent,
      injected: container.querySelectorAll('i, x, s, a, .edu-exercise-question b').length,
      viewers: container.querySelectorAll('.CodeMirror').length,
      badge: document.getElementById('edu-exercises-badge').textContent,
      state: window.exercisesManager.getState().totalQuestions,
    };
  });
  assert.equal(seen.heading, 'تمارين: <b>عنوان</b> مرحبا');
  assert.deepEqual(seen.crumbs, ['الرئيسية', '›', 'تمارين: <b>عنوان</b> مرحبا']);
  assert.equal(seen.groupTitle, '<i>م</i>');
  assert.deepEqual(seen.steps, [['<x>', 'edu-task-item edu-active edu-step-reveal'], ['ثانية', 'edu-task-item edu-step-hidden']]);
  assert.deepEqual(seen.slides.slice(0, 5), ['سؤال 1 من 6', 'سؤال 2 من 6', 'سؤال 3 من 6', 'سؤال 4 من 6', 'سؤال 5 من 6']);
  assert.equal(seen.dots, 6);
  assert.equal(seen.unsupported, 'نوع سؤال غير مدعوم: essay<b>');
  assert.equal(seen.blankHint, '"<s>"');
  assert.equal(seen.fixHint, '💡 <i>تلميح</i>');
  assert.equal(seen.injected, 0);
  assert.equal(seen.viewers, 0);
  assert.equal(seen.badge, '0 / 7');
  assert.equal(seen.state, 6);
});

test('the exercises manager draws a question of each kind by its own rules, on the quiz\'s card', async () => {
  const page = freshPage;
  const options = ['`س`', '2', '3', '4', '5', '6', '7'];
  await page.evaluate(managerFetch, {
    'learning/banks/lessons/ID.json': JSON.stringify({ title: 'درس' }),
    'learning/banks/tasks/ID.json': JSON.stringify({ tasks: [] }),
    'learning/banks/questions/ID.json': JSON.stringify({
      questions: [
        { type: 'tf', q: 'هل `اطبع` أمر؟', answer: true },
        { type: 'mcq', q: 'اختر', options, optionsCode: ['x'], answer: 0 },
        { type: 'mcq', q: 'اختر الكود', optionsCode: ['اطبع(1)', 'اطبع(2)'], answer: 1 },
        { type: 'fill', q: 'أكمل', codeParts: ['أ = ', ' + 1', '\nاطبع(أ)'], fillIndex: 1 },
        { type: 'fill', q: 'أكمل', codeParts: ['', 'اطبع(1)'], fillIndex: 0, placeholder: 'هنا' },
        { type: 'fill', q: 'أكمل', codeParts: ['اطبع(', ')'], fillIndex: 2 },
        { type: 'drag', q: 'رتب', fragments: ['`اطبع`', '(', ')'], answer: ['اطبع', '('] },
      ],
    }),
  });
  await page.evaluate(() => {
    Math.__random = Math.random;
    Math.random = () => 0.999;
  });
  await page.evaluate(() => window.exercisesManager.init({ fetch: window.__managerFetch, random: () => 0 }));
  await page.evaluate(() => { Math.random = Math.__random; });
  const seen = await page.evaluate(() => {
    const slide = (i) => document.querySelector(`#edu-exercises-container .edu-question-slide[data-qidx="${i}"]`);
    const codes = (el) => [...el.querySelectorAll('code.inline-code')].map((code) => code.textContent);
    const line = (i) => [...slide(i).querySelector('.edu-fill-code-wrap').childNodes].map((node) => (node.nodeType === 3 ? node.textContent : `[${node.dataset.ph}]`));
    return {
      labels: [...document.querySelectorAll('#edu-exercises-container .edu-exercise-type-label')].map((el) => el.textContent),
      question: codes(slide(0).querySelector('.edu-exercise-question')),
      captions: [...slide(0).querySelectorAll('.edu-tf-btn')].map((el) => el.textContent),
      markers: [...slide(1).querySelectorAll('.edu-option-marker')].map((el) => el.textContent),
      optionCode: [...slide(1).querySelectorAll('.edu-option-btn')].flatMap(codes),
      codeOptions: [...slide(2).querySelectorAll('.edu-option-btn')].map((el) => [el.lastElementChild.className, el.lastElementChild.textContent]).sort(),
      lines: [3, 4, 5].map(line),
      resets: [...document.querySelectorAll('#edu-exercises-container .edu-fill-reset-btn')].map((el) => el.textContent),
      zones: slide(6).querySelectorAll('.edu-drop-zone').length,
      chipCode: [...slide(6).querySelectorAll('.edu-code-frag')].flatMap(codes),
      next: document.getElementById('edu-ex-btn-q-next').className,
      state: Object.keys(window.exercisesManager.getState()),
    };
  });
  assert.deepEqual(seen.labels, ['صح / خطأ', 'اختيار متعدد', 'اختيار متعدد', 'اكمل الكود', 'اكمل الكود', 'اكمل الكود', 'سحب وافلات']);
  assert.deepEqual(seen.question, ['اطبع']);
  assert.deepEqual(seen.captions, ['صحيح', 'خطأ']);
  assert.deepEqual(seen.markers, ['أ', 'ب', 'ج', 'د', 'ه', 'و', '7']);
  assert.deepEqual(seen.optionCode, ['س'], 'the text options win over optionsCode, their code drawn as code');
  assert.deepEqual(seen.codeOptions, [['', 'اطبع(1)'], ['', 'اطبع(2)']], 'code options as text, no empty code box');
  assert.deepEqual(seen.lines, [
    ['أ = ', '[اكتب الاجابة هنا]', ' + 1', '\nاطبع(أ)'],
    ['[هنا]', '', 'اطبع(1)'],
    ['اطبع(', ')'],
  ]);
  assert.deepEqual(seen.resets, ['↺ اعادة', '↺ اعادة', '↺ اعادة']);
  assert.equal(seen.zones, 3, 'one zone per fragment');
  assert.deepEqual(seen.chipCode, ['اطبع']);
  assert.equal(seen.next, 'edu-quiz-nav-btn');
  assert.deepEqual(seen.state, ['currentLesson', 'tasks', 'questions', 'currentQuestionIndex', 'userAnswers', 'correctCount', 'totalQuestions', 'loading', 'taskStates']);
});

const tabState = (page) => page.evaluate(() => ({
  active: [...document.querySelectorAll('.ai-tab-btn.ai-tab-active')].map((el) => el.id),
  container: document.getElementById('edu-exercises-container').style.display,
  body: document.getElementById('edu-exercise-body').style.display,
  shown: !document.getElementById('edu-view-exercises').classList.contains('edu-hidden') && document.getElementById('edu-view-exercises').style.display === '',
}));

test('the exercises tab, once enabled: the manager\'s fallback lesson, or the random exercise when the manager shows nothing in 50 ms', async (t) => {
  // The clock stands still from the start; the start-up's first frame and timers run first.
  const page = await openBankPage(t, { pausedClock: true });
  await page.clock.runFor(1000);
  await page.evaluate(() => { document.getElementById('tab-exercises').disabled = false; });
  await page.click('#tab-exercises');
  await page.waitForFunction(() => document.querySelector('#edu-exercises-container .edu-question-slide'), null, BANK_DEADLINE);
  assert.ok(page.bankRequests.length > 0);
  await page.clock.runFor(50);
  assert.deepEqual(await tabState(page), { active: ['tab-exercises'], container: '', body: 'none', shown: true });
  assert.deepEqual(await page.evaluate(() => ({
    steps: document.querySelectorAll('#edu-exercises-container .edu-task-item').length,
    kinds: [...document.querySelectorAll('#edu-exercises-container .edu-exercise-card')].map((el) => el.className),
    heading: document.querySelector('#edu-view-exercises .edu-exercise-title').textContent,
  })), { steps: 5, kinds: ['edu-exercise-card edu-type-tf'], heading: 'تمارين: طباعة النصوص' });

  // A manager whose load never ends: after 50 ms the random exercise takes the view.
  await page.evaluate(() => {
    document.getElementById('edu-exercises-container').replaceChildren();
    window.exercisesManager = { init: () => new Promise(() => {}) };
  });
  await page.click('#tab-exercises');
  await page.clock.runFor(50);
  await page.waitForFunction(() => document.querySelector('#edu-exercise-body > .edu-section-card'), null, BANK_DEADLINE);
  assert.deepEqual(await tabState(page), { active: ['tab-exercises'], container: 'none', body: '', shown: true });
});
