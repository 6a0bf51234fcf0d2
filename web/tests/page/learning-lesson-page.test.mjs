// The lesson page on the real page: l01 with its explanation, steps, model-code viewer and
// summary; the neighbour buttons, which ignore the locks; record texts with markup shown as
// written; the older explanation form; the missions button; and the content report.
// The cases follow one another on one page over the four lessons (the real l01 first); each
// shows the view it reads.
import assert from 'node:assert/strict';
import { openLearningPage } from '../support/fixture-catalogue.mjs';
import { sharedPage, test } from '../support/harness.mjs';
import { clickInPage, lessonCards, shownViews, waitForModelCode } from '../support/learning-page.mjs';

const FOUR = 'four-lessons.js';
const EXPORTS = { eduState: 'learning/progress-store.js', lessonViewers: 'learning/code-viewer.js', LESSONS: 'learning/catalogue.js' };

let page;
sharedPage(async (t, session) => {
  page = await openLearningPage(t, session, { catalogue: FOUR, interpreter: false, exports: EXPORTS });
  return page;
});

const L01_SUMMARY = 'الآن تعلمت طريقة استخدام امر <code class="inline-code" dir="rtl"><span class="cm-builtin">اطبع</span></code> '
  + 'وهذه مهارة مهمة وسوف يتم البناء عليها. وخذها قاعدة: البرمجة تعتمد على الممارسة والتمارين وليس الحفظ.';

// The page's parts as text, in the order they stand.
function readLessonPage(page) {
  return page.evaluate(() => {
    const detail = document.getElementById('edu-lesson-detail-card');
    const nav = document.getElementById('edu-lesson-nav-card');
    const texts = (root, selector) => [...root.querySelectorAll(selector)].map((node) => node.textContent);
    return {
      crumb: document.getElementById('edu-bc-lesson-name').textContent,
      icon: detail.querySelector('.edu-lesson-hero > .edu-section-icon')?.textContent,
      title: detail.querySelector('.edu-lesson-hero .edu-lesson-body > h2.edu-lesson-title')?.textContent,
      desc: detail.querySelector('p.edu-lesson-desc')?.innerHTML,
      chips: texts(detail, '.edu-meta-row > .edu-meta-chip'),
      headings: texts(detail, 'h4.edu-sub-title'),
      dividers: detail.querySelectorAll(':scope > .edu-divider').length,
      explanation: [...detail.querySelectorAll('.edu-explanation-box > *')].map((node) => `${node.className}: ${node.textContent}`),
      steps: [...detail.querySelectorAll('ul.edu-steps-list > li.edu-step-item')].map((item) => item.textContent),
      host: detail.querySelector('.edu-code-editor-wrap.codemirror-wrapper')?.id,
      summaryHeading: texts(nav, '.edu-summary-card > h4.edu-sub-title'),
      summary: nav.querySelector('.edu-summary-card > p.edu-summary-text')?.innerHTML ?? null,
      buttons: [...nav.querySelectorAll('.edu-lesson-nav.edu-lesson-nav-bottom > button')].map((b) => `${b.id} ${b.className}: ${b.textContent}`),
      quizButton: document.getElementById('edu-btn-go-quiz-detail') !== null,
    };
  });
}

const PREV = 'edu-btn-prev-lesson-detail edu-header-btn: → الدرس السابق';
const NEXT = 'edu-btn-next-lesson-detail edu-header-btn edu-primary: ← الدرس التالي';
const REPORT = 'edu-btn-report edu-header-btn: 🛠️ إبلاغ عن المحتوى';

test('the lesson page of l01: header, explanation, steps, a read-only coloured viewer, the summary and the buttons', async () => {
  const lesson = await page.evaluate(() => window.__appExports.LESSONS[0]);
  await page.click('#edu-btn-start');
  await page.click('#edu-lessons-list-container > .edu-lesson-card');
  assert.deepEqual(await shownViews(page), ['lesson']);
  await waitForModelCode(page, 'l01');
  const shown = await readLessonPage(page);
  const last = await page.evaluate(() => window.__appExports.LESSONS.length === 1);
  assert.deepEqual(shown, {
    crumb: 'طباعة النصوص',
    icon: '🖨️',
    title: 'طباعة النصوص',
    desc: 'سنتعلم كيف نجعل الحاسوب يعرض رسالة على الشاشة باستخدام أمر <code class="inline-code" dir="rtl">اطبع</code>.',
    chips: ['⭐ 10 نقطة', '⏱ 8 دقائق', '📊 مبتدئ'],
    headings: ['📖 شرح الدرس', 'خطوات الدرس', 'الكود النموذجي'],
    dividers: 3,
    explanation: shown.explanation,
    steps: ['١اكتب كلمة اطبع في بداية السطر', '٢افتح واغلق قوسا دائريا ()', '٣ادخل النص بين علامتي اقتباس " "'],
    host: 'edu-code-example-l01',
    summaryHeading: ['خلاصة الدرس'],
    summary: L01_SUMMARY,
    buttons: last ? [REPORT] : [NEXT, REPORT],
    quizButton: false,
  });
  assert.equal(shown.explanation.length, lesson.sections.length);
  assert.equal(shown.explanation[0], `edu-expl-line: ${lesson.sections[0].text}`);
  assert.equal(await page.evaluate(() => document.querySelector('.edu-expl-code-block .cm-builtin')?.textContent), 'اطبع');

  const viewer = await page.evaluate(() => {
    const host = document.getElementById('edu-code-example-l01');
    const editor = window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises')).at(-1);
    const wrapper = editor.getWrapperElement();
    return {
      layout: [...host.children].map((c) => c.className).concat([...host.firstElementChild.children].map((c) => c.className.split(' ')[0])),
      value: editor.getValue(),
      readOnly: editor.getOption('readOnly'),
      lineNumbers: editor.getOption('lineNumbers'),
      rtl: [wrapper.classList.contains('CodeMirror-rtl'), wrapper.getAttribute('dir'), host.firstElementChild.getAttribute('dir'), editor.getOption('direction')],
      fontSize: wrapper.style.fontSize,
      gutter: [...host.querySelectorAll('.arabic-line-numbers > .arabic-line-number')].map((row) => row.textContent),
      builtin: [...wrapper.querySelectorAll('.cm-builtin')].map((s) => s.textContent),
      symbols: [...wrapper.querySelectorAll('.cm-symbol-token')].length,
      viewers: window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises')).length,
    };
  });
  assert.deepEqual(viewer, {
    layout: ['edu-code-editor-wrap', 'arabic-line-numbers', 'CodeMirror'],
    value: lesson.codeExample,
    readOnly: true,
    lineNumbers: false,
    rtl: [true, 'rtl', 'rtl', 'rtl'],
    fontSize: '14px',
    gutter: ['1', '2', '3'],
    builtin: ['اطبع', 'اطبع', 'اطبع'],
    symbols: 12,
    viewers: 1,
  });
  assert.equal(await page.evaluate(() => window.__appExports.eduState.currentLessonId), 'l01');
});

test('a lesson page is whole before the page is next drawn: its viewer and gutter come in the task of the click', async () => {
  await page.evaluate(() => window.showEduView('welcome'));
  await page.click('#edu-btn-start');
  const drawn = await page.evaluate(async () => {
    document.querySelector('#edu-lessons-list-container > .edu-lesson-card').click();
    await null;
    const host = document.getElementById('edu-code-example-l01');
    return { viewers: host.querySelectorAll('.CodeMirror').length, numbers: host.querySelectorAll('.arabic-line-number').length };
  });
  assert.deepEqual(drawn, { viewers: 1, numbers: 3 });
});

test('previous and next ignore the locks and keep the view; the first has no previous, the last no next', async () => {
  await page.evaluate(() => window.showEduView('welcome'));
  await page.click('#edu-btn-start');
  await page.click('#edu-lessons-list-container > .edu-lesson-card');
  await waitForModelCode(page, 'l01');
  const walk = [['next', 'fx02', [PREV, NEXT, REPORT]], ['next', 'fx03', [PREV, NEXT, REPORT]], ['next', 'fx04', [PREV, REPORT]],
    ['prev', 'fx03', [PREV, NEXT, REPORT]], ['prev', 'fx02', [PREV, NEXT, REPORT]], ['prev', 'l01', [NEXT, REPORT]]];
  for (const [button, id, buttons] of walk) {
    await clickInPage(page, `#edu-btn-${button}-lesson-detail`);
    const shown = await readLessonPage(page);
    assert.equal(shown.host, `edu-code-example-${id}`, `${button} → ${id}`);
    assert.deepEqual(shown.buttons, buttons, id);
    assert.deepEqual(await shownViews(page), ['lesson']);
    assert.equal(await page.evaluate(() => window.__appExports.eduState.currentLessonId), id);
  }
  // The list still shows them locked.
  await page.click('#edu-view-lesson .edu-breadcrumb-item[data-edu-nav="lessons"]');
  assert.deepEqual((await lessonCards(page)).map((card) => card.num), ['١', '🔒', '🔒', '🔒']);
});

test('a lesson opened from low in the list opens at its top', async () => {
  await page.evaluate(() => window.showEduView('welcome'));
  await page.click('#edu-btn-start');
  // A list long enough to scroll, scrolled to its end, as when a lesson low in it is chosen.
  const area = await page.evaluate(() => {
    document.getElementById('edu-lessons-list-container').style.paddingBottom = '3000px';
    const content = document.getElementById('ai-content');
    content.scrollTop = content.scrollHeight;
    return content.scrollTop;
  });
  assert.ok(area > 600, `the list scrolls (${area} px)`);
  await clickInPage(page, '#edu-lessons-list-container > .edu-lesson-card');
  await waitForModelCode(page, 'l01');
  const place = () => page.evaluate(() => document.getElementById('ai-content').scrollTop);
  assert.deepEqual([await shownViews(page), await place()], [['lesson'], 0]);
  await page.evaluate(() => { document.getElementById('edu-lessons-list-container').style.paddingBottom = ''; });
});

test('record texts with markup show as written, in the list, the page and the breadcrumb', async () => {
  await page.evaluate(() => { window.__edu_assistant__.renderLessonsList(); window.__edu_assistant__.renderLessonDetail('fx02'); window.showEduView('lesson'); });
  await waitForModelCode(page, 'fx02');
  const shown = await readLessonPage(page);
  assert.equal(shown.crumb, '<b>عنوان</b> & "اقتباس"');
  assert.equal(shown.title, '<b>عنوان</b> & "اقتباس"');
  assert.equal(shown.icon, '<i>');
  assert.deepEqual(shown.chips, ['⭐ 12 نقطة', '⏱ 9 دقائق', '📊 <u>متوسط</u>']);
  assert.equal(shown.desc, 'وصف &lt;script&gt;x&lt;/script&gt; مع <code class="inline-code" dir="rtl">&lt;كود&gt;</code>');
  assert.deepEqual(shown.explanation, ['edu-expl-line: مقدمة <em>', 'edu-expl-heading: 📌 عنوان <h1>', 'edu-expl-code-block: اطبع (\u00a0"<b>"\u00a0 ) ', 'edu-expl-bullet: نقطة']);
  assert.deepEqual(shown.steps, ['١خطوة <أ>', '٢خطوة \'ب\'']);
  assert.equal(shown.summary, 'خلاصة <code class="inline-code" dir="rtl">&lt;ب&gt;</code> &amp; "نص"');
  const card = (await lessonCards(page))[1];
  assert.equal(card.name, '<i> <b>عنوان</b> & "اقتباس"');
  assert.equal(card.meta, '12 نقطة · 9 دقائق · <u>متوسط</u>');
  // No element came out of any record text.
  const made = await page.evaluate(() => ['#edu-lessons-list-container', '#edu-lesson-detail-card', '#edu-lesson-nav-card', '#edu-bc-lesson-name']
    .map((root) => document.querySelectorAll(`${root} :is(b, i, u, em, h1, script)`).length));
  assert.deepEqual(made, [0, 0, 0, 0]);
});

test('the older explanation lines, a lesson with neither explanation nor summary, and a lesson id not in the catalogue', async () => {
  await page.evaluate(() => { window.__edu_assistant__.renderLessonDetail('fx03'); window.showEduView('lesson'); });
  let shown = await readLessonPage(page);
  assert.deepEqual(shown.explanation, ['edu-expl-heading: 💡 فكرة', 'edu-expl-bullet: نقطة أولى', 'edu-expl-line: سطر عادي']);
  assert.equal(shown.summary, 'خلاصة الشكل الأقدم');

  await page.evaluate(() => window.__edu_assistant__.renderLessonDetail('fx04'));
  await waitForModelCode(page, 'fx04');
  shown = await readLessonPage(page);
  assert.deepEqual([shown.headings, shown.dividers, shown.explanation, shown.steps], [['خطوات الدرس', 'الكود النموذجي'], 2, [], []]);
  assert.deepEqual([shown.summaryHeading, shown.summary], [['خلاصة الدرس'], null]);

  const before = await page.evaluate(() => document.getElementById('ai-content').innerHTML);
  await page.evaluate(() => window.__edu_assistant__.renderLessonDetail('l99'));
  assert.equal(await page.evaluate(() => document.getElementById('ai-content').innerHTML), before);
  assert.equal(await page.evaluate(() => window.__appExports.eduState.currentLessonId), 'fx04');
});

test('the missions button shows the tasks view for the lesson shown last; two quick renders make one viewer', async () => {
  await page.evaluate(() => {
    window.__edu_assistant__.renderLessonDetail('l01');
    window.__edu_assistant__.renderLessonDetail('fx02');
    window.__edu_assistant__.renderLessonDetail('fx02');
    window.showEduView('lesson');
  });
  await waitForModelCode(page, 'fx02');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#edu-code-example-fx02 .CodeMirror').length), 1);
  assert.equal(await page.evaluate(() => window.__appExports.lessonViewers.filter((v) => !v.getWrapperElement().closest('#edu-view-exercises')).length), 1);
  await page.click('#edu-btn-go-tasks');
  assert.deepEqual(await shownViews(page), ['tasks']);
  assert.equal(await page.evaluate(() => window.__appExports.eduState.currentLessonId), 'fx02');
});

test('the content report: cancelled or empty does nothing; a description gives one console warning and the thanks', async () => {
  await page.evaluate(() => { window.__edu_assistant__.renderLessonDetail('fx03'); window.showEduView('lesson'); });
  const dialogs = [];
  const answers = [null, '', '   ', 'السؤال الثاني <خاطئ>'];
  page.on('dialog', async (dialog) => {
    dialogs.push(`${dialog.type()}: ${dialog.message()}`);
    if (dialog.type() !== 'prompt') return dialog.accept();
    const answer = answers.shift();
    return answer === null ? dialog.dismiss() : dialog.accept(answer);
  });
  const warnings = [];
  page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message); });
  const requests = [];
  page.on('request', (request) => requests.push(`${request.method()} ${decodeURIComponent(request.url())} ${request.postData() ?? ''}`));

  await page.click('#edu-btn-report');
  await page.click('#edu-btn-report');
  assert.deepEqual(dialogs.splice(0), ['prompt: وصف المشكلة (سؤال/مهمة/درس):', 'prompt: وصف المشكلة (سؤال/مهمة/درس):']);
  // Blanks are something the learner wrote: a report like any other.
  for (const _answer of ['   ', 'السؤال الثاني <خاطئ>']) {
    await page.click('#edu-btn-report');
    assert.deepEqual(dialogs.splice(0), ['prompt: وصف المشكلة (سؤال/مهمة/درس):', 'alert: شكرا! تم تسجيل البلاغ للمراجعة.']);
  }
  const values = await Promise.all(warnings.map((message) => Promise.all(message.args().map((arg) => arg.jsonValue()))));
  const reports = values.filter(([first]) => first === 'بلاغ محتوى');
  assert.deepEqual(reports, [['بلاغ محتوى', { lessonId: 'fx03', msg: '   ' }], ['بلاغ محتوى', { lessonId: 'fx03', msg: 'السؤال الثاني <خاطئ>' }]]);
  // The interpreter's scripts may still be on their way; nothing else goes out.
  assert.deepEqual(requests.filter((request) => !request.startsWith('GET ') || request.includes('خاطئ')), []);
  assert.equal(await page.evaluate(() => JSON.stringify(localStorage).includes('خاطئ')), false);
});
