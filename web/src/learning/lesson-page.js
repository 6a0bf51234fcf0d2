// The lesson page: header, explanation, steps and model code in the detail card; the summary,
// the neighbour buttons and the content report in the navigation card. Rebuilt whole at every
// call; every record text is escaped or goes through renderInlineCode.
import { LESSONS, LESSON_SUMMARIES } from './catalogue.js';
import { applyStaticCodeDirection, createLessonCodeViewer, currentEditorDirection } from './code-viewer.js';
import { renderLessonExplanation } from './lesson-explanation.js';
import { openView } from './panel-views.js';
import { eduState } from './progress-store.js';
import { toArabicIndicNumber } from './arabic-digits.js';
import { escapeHtml } from './dom.js';
import { renderInlineCode } from './lesson-markup.js';

const ICON_STYLE = 'background: rgba(167,139,250,.12); color: #a78bfa';

// The first lesson's summary, with its built-in name coloured as the explanations colour it.
const FIXED_SUMMARIES = {
  l01: 'الآن تعلمت طريقة استخدام امر <code class="inline-code" dir="rtl"><span class="cm-builtin">اطبع</span></code> '
    + 'وهذه مهارة مهمة وسوف يتم البناء عليها. وخذها قاعدة: البرمجة تعتمد على الممارسة والتمارين وليس الحفظ.',
};

const text = (value) => (value === undefined || value === null ? '' : value);

function headerMarkup(lesson) {
  return `<div class="edu-section-title edu-lesson-hero">`
    + `<div class="edu-section-icon" style="${ICON_STYLE}">${escapeHtml(text(lesson.icon))}</div>`
    + '<div class="edu-lesson-body">'
    + `<h2 class="edu-lesson-title">${escapeHtml(text(lesson.title))}</h2>`
    + `<p class="edu-lesson-desc">${renderInlineCode(text(lesson.desc))}</p>`
    + '<div class="edu-meta-row">'
    + `<span class="edu-meta-chip">⭐ ${escapeHtml(text(lesson.points))} نقطة</span>`
    + `<span class="edu-meta-chip">⏱ ${escapeHtml(text(lesson.minutes))} دقائق</span>`
    + `<span class="edu-meta-chip">📊 ${escapeHtml(text(lesson.level))}</span>`
    + '</div></div></div><div class="edu-divider"></div>';
}

function stepsMarkup(lesson) {
  const steps = Array.isArray(lesson.steps) ? lesson.steps : [];
  const items = steps.map((step, i) => '<li class="edu-step-item">'
    + `<span class="edu-step-num">${escapeHtml(toArabicIndicNumber(i + 1))}</span>`
    + `<span>${renderInlineCode(text(step))}</span></li>`);
  return `<h4 class="edu-sub-title">خطوات الدرس</h4><ul class="edu-steps-list">${items.join('')}</ul>`;
}

function modelCodeMarkup(lesson) {
  return '<div class="edu-divider"></div><h4 class="edu-sub-title">الكود النموذجي</h4>'
    + `<div class="edu-code-editor-wrap codemirror-wrapper" id="${escapeHtml(`edu-code-example-${lesson.id}`)}"></div>`;
}

// The fixed text for the first lesson, another lesson's own from the side table, or none.
function summaryMarkup(lessonId) {
  let paragraph = '';
  if (Object.hasOwn(FIXED_SUMMARIES, lessonId)) paragraph = FIXED_SUMMARIES[lessonId];
  else if (LESSON_SUMMARIES && Object.hasOwn(LESSON_SUMMARIES, lessonId) && LESSON_SUMMARIES[lessonId]) {
    paragraph = renderInlineCode(LESSON_SUMMARIES[lessonId]);
  }
  return '<div class="edu-summary-card"><h4 class="edu-sub-title">خلاصة الدرس</h4>'
    + (paragraph ? `<p class="edu-summary-text">${paragraph}</p>` : '')
    + '</div>';
}

function navMarkup(index) {
  const buttons = [];
  if (index > 0) buttons.push('<button id="edu-btn-prev-lesson-detail" class="edu-header-btn">→ الدرس السابق</button>');
  if (index < LESSONS.length - 1) {
    buttons.push('<button id="edu-btn-next-lesson-detail" class="edu-header-btn edu-primary">← الدرس التالي</button>');
  }
  buttons.push('<button id="edu-btn-report" class="edu-header-btn">🛠️ إبلاغ عن المحتوى</button>');
  return `<div class="edu-lesson-nav edu-lesson-nav-bottom">${buttons.join('')}</div>`;
}

// Kept local: a console warning and a thank-you; nothing is stored or sent. Any text the
// learner entered is a report, blanks included; only a cancel or an empty answer is none.
function reportContent(lessonId) {
  const answer = window.prompt('وصف المشكلة (سؤال/مهمة/درس):');
  if (typeof answer !== 'string' || answer === '') return;
  console.warn('بلاغ محتوى', { lessonId, msg: answer });
  window.alert('شكرا! تم تسجيل البلاغ للمراجعة.');
}

// The model code's viewer, once the caller has shown the view (openView renders, then shows)
// and before the page is drawn, so the page is laid out and painted once, with its viewer; the
// mark keeps two quick renders from putting two viewers into one host.
function mountModelCode(lesson) {
  queueMicrotask(() => {
    const host = document.getElementById(`edu-code-example-${lesson.id}`);
    if (!host || host.hasAttribute('data-cm-done')) return;
    host.setAttribute('data-cm-done', '1');
    createLessonCodeViewer(host, { value: text(lesson.codeExample), readOnly: true });
  });
}

function bindNav(index) {
  const neighbour = (id, offset) => {
    document.getElementById(id)?.addEventListener('click', () => renderLessonDetail(LESSONS[index + offset].id));
  };
  neighbour('edu-btn-prev-lesson-detail', -1);
  neighbour('edu-btn-next-lesson-detail', 1);
  const lessonId = LESSONS[index].id;
  document.getElementById('edu-btn-report')?.addEventListener('click', () => reportContent(lessonId));
}

// Makes the lesson the current one and builds its page; does not switch the view.
export function renderLessonDetail(lessonId) {
  const index = LESSONS.findIndex((lesson) => lesson.id === lessonId);
  if (index < 0) return;
  const lesson = LESSONS[index];
  eduState.currentLessonId = lesson.id;
  const crumb = document.getElementById('edu-bc-lesson-name');
  if (crumb) crumb.textContent = text(lesson.title);

  const detail = document.getElementById('edu-lesson-detail-card');
  const nav = document.getElementById('edu-lesson-nav-card');
  if (!detail || !nav) return;
  detail.innerHTML = headerMarkup(lesson) + renderLessonExplanation(lesson) + stepsMarkup(lesson) + modelCodeMarkup(lesson);
  nav.innerHTML = `${summaryMarkup(lesson.id)}<div class="edu-divider"></div>${navMarkup(index)}`;
  applyStaticCodeDirection(detail, currentEditorDirection());
  mountModelCode(lesson);

  // Inside the panel the quiz opens from the missions view only.
  document.getElementById('edu-btn-go-quiz-detail')?.remove();
  const missions = document.getElementById('edu-btn-go-tasks');
  if (missions) {
    // One action, for the lesson shown last.
    missions.onclick = () => openView('tasks', lesson.id);
  }
  bindNav(index);
}

export const lessonView = { name: 'lesson', render: renderLessonDetail };
