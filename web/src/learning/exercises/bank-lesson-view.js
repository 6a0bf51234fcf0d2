// The view of one bank lesson (published as the exercises manager): its practice tasks and
// questions, loaded from files beside the page, shown in the exercises view. Switched off with its tab in this version.
// Bank files are outside input: JSON only, every text escaped on its way into the page.
import { fetchFirstJson } from './bank.js';
import { buildQuestionCard } from '../quiz/cards.js';
import { escapeHtml } from '../dom.js';
import { renderInlineCode } from '../lesson-markup.js';

export const MANAGER_LESSON_IDS = Object.freeze(['01-print-text', '02-print-numbers', '03-comments', '04-variables']);

const FALLBACK = {
  lesson: { id: '01-print-text', title: 'طباعة النصوص', icon: '🖨️' },
  tasks: [{
    title: 'المهمة ١: اطبع "مرحبا"',
    steps: [
      'اكتب كلمة `اطبع` في بداية السطر الاول',
      'افتح واغلق الاقواس الدائرية `()`',
      'داخل الاقواس افتح واغلق علامات التنصيص `""`',
      'اكتب النص: مرحبا بين علامتي اقتباس',
      'اضغط زر التشغيل ◀ وتحقق ان الناتج هو: مرحبا',
    ],
  }],
  questions: [{
    type: 'tf',
    q: 'هل هذا الكود صحيح ويعمل بدون خطأ؟',
    qCode: 'اطبع("مرحبا")',
    answer: true,
    trueLabel: 'نعم، الكود صحيح',
    falseLabel: 'لا، الكود به خطأ',
    explanation: 'صحيح! الكود يستخدم `اطبع` مع الاقواس وعلامات الاقتباس بشكل سليم.',
  }],
};

export const managerState = {
  currentLesson: null, // the bank lesson record shown, null before the first load
  tasks: [], // the lesson's practice tasks
  questions: [], // the lesson's questions
  currentQuestionIndex: 0, // the question slide shown
  userAnswers: [], // answers given so far
  correctCount: 0, // right answers so far
  totalQuestions: 0, // questions of the card
  loading: false, // true while a load runs
  taskStates: [], // per-task state, unused in this version
};

const MARKS = /[\u0617-\u061A\u064B-\u065F\u0670\u06D6-\u06ED]/g;
const clean = (value) => String(value ?? '').replace(MARKS, '');
const isList = Array.isArray;

// The operations this version leaves open: answering and the task controls do nothing yet.
export const managerHooks = {
  attachTasksEvents: () => {},
  attachQuestionsEvents: () => {},
  formatInlineCode: renderInlineCode,
  renderFixQuestion: (question, index) => fixCardMarkup(question, index),
};

const candidates = (folder, id) => [`learning/banks/${folder}/${id}.json`, `./learning/banks/${folder}/${id}.json`];

export async function loadNext({ fetch: fetchImpl, random = Math.random } = {}) {
  if (managerState.loading) return;
  managerState.loading = true;
  try {
    const id = MANAGER_LESSON_IDS[Math.min(MANAGER_LESSON_IDS.length - 1, Math.floor(random() * MANAGER_LESSON_IDS.length))];
    const lesson = await fetchFirstJson(candidates('lessons', id), fetchImpl);
    if (lesson) {
      managerState.currentLesson = lesson;
      const tasks = await fetchFirstJson(candidates('tasks', id), fetchImpl);
      if (tasks) managerState.tasks = isList(tasks.tasks) ? tasks.tasks : [];
      const questions = await fetchFirstJson(candidates('questions', id), fetchImpl);
      if (questions) managerState.questions = isList(questions.questions) ? questions.questions : [];
    } else {
      managerState.currentLesson = { ...FALLBACK.lesson };
      managerState.tasks = FALLBACK.tasks;
      managerState.questions = FALLBACK.questions;
    }
  } finally {
    managerState.loading = false;
  }
}

const titleOf = (lesson) => clean(lesson?.title) || 'الدرس';

function tasksCardMarkup(tasks) {
  const groups = tasks.map((task, t) => {
    const steps = isList(task?.steps) ? task.steps : [];
    const items = steps.map((step, s) => `<div class="edu-task-item ${s === 0 ? 'edu-active edu-step-reveal' : 'edu-step-hidden'}">`
      + `<span class="edu-task-check"></span><span class="edu-task-text">${managerHooks.formatInlineCode(clean(typeof step === 'string' ? step : step?.text))}</span></div>`).join('');
    const title = task?.title ? escapeHtml(clean(task.title)) : `المهمة ${t + 1}`;
    return '<li class="edu-task-group"><div class="edu-task-group-header"><div class="edu-task-info">'
      + `<div class="edu-task-group-title"><b>${title}</b></div><span class="edu-badge edu-badge-green">0 / ${steps.length}</span></div>`
      + '<div class="edu-task-spacer"></div><div class="edu-task-controls">'
      + '<button class="edu-task-reset" aria-label="اعادة المحاولة للمهمة">⟳</button>'
      + '<button class="edu-task-toggle is-open" aria-label="طي/فتح المهمة">▾</button></div></div>'
      + `<div class="edu-task-group-body">${items}</div></li>`;
  }).join('');
  return '<div class="edu-section-card"><div class="edu-section-header"><div class="edu-section-title">'
    + '<div class="edu-section-icon" style="background: rgba(74,222,128,.12); color: #4ade80">✅</div><span>مهام التحقق</span></div>'
    + `<span id="edu-ex-tasks-badge" class="edu-badge edu-badge-green">0 / ${tasks.length}</span></div>`
    + '<div class="edu-progress-wrap"><div class="edu-progress-track"><div id="edu-ex-tasks-progress-fill" class="edu-progress-fill" style="width: 0%"></div></div>'
    + '<span id="edu-ex-tasks-progress-label" class="edu-progress-label">0%</span></div>'
    + `<ul id="edu-ex-tasks-list" class="edu-task-list">${groups}</ul>`
    + '<div id="edu-ex-tasks-hint" class="edu-task-hint">💡 استخدم المحرر لكتابة الكود وتجربته</div></div>';
}

// The quiz's fix card with the manager's differences: its own counter and no viewer.
function fixCardMarkup(question, index) {
  const card = buildQuestionCard({ ...question, q: clean(question.q), fixHint: clean(question.fixHint) }, index, managerState.totalQuestions);
  card.querySelector('.edu-exercise-num').textContent = numberText(index);
  const explanation = card.querySelector('.edu-answer-explanation');
  if (explanation) explanation.id = `edu-ex-expl-${index}`;
  return card.outerHTML;
}

const numberText = (index) => `سؤال ${index + 1} من ${managerState.totalQuestions}`;
export { numberText as managerQuestionNumber };

const MARKERS = ['أ', 'ب', 'ج', 'د', 'ه', 'و'];

function shuffled(list, random = Math.random) {
  const copy = list.slice();
  for (let i = copy.length - 1; i > 0; i -= 1) {
    const j = Math.floor(random() * (i + 1));
    [copy[i], copy[j]] = [copy[j], copy[i]];
  }
  return copy;
}

const inline = (text) => managerHooks.formatInlineCode(clean(text));
const LABELS = { tf: 'صح / خطأ', mcq: 'اختيار متعدد', fill: 'اكمل الكود', drag: 'سحب وافلات' };

function answerMarkup(question, index) {
  switch (question.type) {
    case 'tf':
      return '<div class="edu-tf-buttons">'
        + `<button class="edu-tf-btn edu-tf-true-btn" data-val="true">${escapeHtml(clean(question.trueLabel) || 'صحيح')}</button>`
        + `<button class="edu-tf-btn edu-tf-false-btn" data-val="false">${escapeHtml(clean(question.falseLabel) || 'خطأ')}</button></div>`;
    case 'mcq': {
      const source = isList(question.options) ? question.options : isList(question.optionsCode) ? question.optionsCode : [];
      const options = shuffled(source.map((text, i) => ({ text, i })));
      return `<div class="edu-exercise-options">${options.map((option, position) => `<button class="edu-option-btn" data-idx="${option.i}" data-correct="${option.i === question.answer}">`
        + `<span class="edu-option-marker">${MARKERS[position] ?? position + 1}</span><span>${inline(option.text)}</span></button>`).join('')}</div>`;
    }
    case 'fill': {
      const parts = isList(question.codeParts) ? question.codeParts : [];
      const hint = escapeHtml(clean(question.placeholder) || 'اكتب الاجابة هنا');
      const blank = `<span class="edu-fill-blank" contenteditable="true" data-ph="${hint}"></span>`;
      const line = parts.map((part, i) => (i === question.fillIndex ? blank : '') + escapeHtml(clean(part))).join('');
      return `<div class="edu-fill-code-wrap">${line}</div><div class="edu-actions-row">`
        + '<button class="edu-header-btn edu-fill-check-btn">✓ تحقق</button><button class="edu-header-btn edu-fill-reset-btn">↺ اعادة</button></div>';
    }
    case 'drag': {
      const fragments = isList(question.fragments) ? question.fragments : [];
      const zones = fragments.map((_, slot) => `<span class="edu-drop-zone" data-slot="${slot}" data-qidx="${index}">___</span>`).join('');
      const chips = shuffled(fragments).map((fragment, fi) => `<span class="edu-code-frag" draggable="true" data-frag="${escapeHtml(clean(fragment))}" data-fi="${fi}" data-qidx="${index}">${inline(fragment)}</span>`).join('');
      return `<div id="edu-ex-drag-slots-${index}" class="edu-code-slots">${zones}</div><div id="edu-ex-drag-pool-${index}" class="edu-code-frags-pool">${chips}</div>`;
    }
    default:
      return `<p>نوع سؤال غير مدعوم: ${escapeHtml(question.type)}</p>`;
  }
}

function slideMarkup(question, index) {
  const record = question !== null && typeof question === 'object' ? question : { type: String(question) };
  const open = `<div class="edu-question-slide${index === 0 ? ' edu-active' : ''}" data-qidx="${index}">`;
  if (record.type === 'fix') return `${open}${managerHooks.renderFixQuestion(record, index)}</div>`;
  const label = LABELS[record.type] ?? escapeHtml(record.type);
  const code = record.qCode ? '<div class="edu-q-code-wrap codemirror-wrapper" data-code-only="1"></div>' : '';
  return `${open}<div class="edu-exercise-card edu-type-${escapeHtml(LABELS[record.type] ? record.type : 'mcq')}">`
    + `<div class="edu-exercise-top"><span class="edu-exercise-type-label">${label}</span><span class="edu-exercise-num">${numberText(index)}</span></div>`
    + `<p class="edu-exercise-question">${inline(record.q)}</p>${code}${answerMarkup(record, index)}`
    + `<div id="edu-ex-expl-${index}" class="edu-answer-explanation edu-hidden"></div></div></div>`;
}

function questionsCardMarkup(questions, title) {
  managerState.totalQuestions = questions.length;
  managerState.currentQuestionIndex = 0;
  managerState.userAnswers = [];
  managerState.correctCount = 0;
  const dots = questions.map((_, i) => `<span class="edu-nav-dot${i === 0 ? ' edu-current' : ''}" data-dot="${i}">${i + 1}</span>`).join('');
  return '<div class="edu-section-card"><div class="edu-section-header"><div class="edu-section-title">'
    + `<div class="edu-section-icon" style="background: rgba(251,191,36,.12); color: #fbbf24">🎯</div><span id="edu-ex-quiz-lesson-title">تمارين: ${escapeHtml(title)}</span></div>`
    + `<span id="edu-ex-quiz-badge" class="edu-badge edu-badge-yellow">0 / ${questions.length}</span></div>`
    + '<div class="edu-progress-wrap"><div class="edu-progress-track"><div id="edu-ex-quiz-progress-fill" class="edu-progress-fill" style="width: 0%"></div></div>'
    + '<span id="edu-ex-quiz-progress-label" class="edu-progress-label">0%</span></div>'
    + '<div id="edu-ex-quiz-exercises-container"><div class="edu-quiz-notice"><span class="edu-quiz-notice-icon">💡</span>'
    + '<span>ملاحظة: يمكنك استخدام محرر الاكواد لتجربة الكود لمعرفة الاجابة الصحيحة قبل الاجابة على السؤال.</span></div>'
    + questions.map(slideMarkup).join('')
    + '<div id="edu-ex-quiz-nav-bar" class="edu-quiz-nav-bar">'
    + '<button id="edu-ex-btn-q-prev" class="edu-quiz-nav-btn" disabled aria-label="السؤال السابق">→ السابق</button>'
    + `<div id="edu-ex-quiz-nav-dots" class="edu-quiz-nav-dots">${dots}</div>`
    + '<button id="edu-ex-btn-q-next" class="edu-quiz-nav-btn edu-primary" aria-label="السؤال التالي">التالي ←</button></div></div></div>';
}

function writeProgress() {
  const total = managerState.tasks.length + managerState.questions.length;
  const percent = total === 0 ? 0 : Math.round((managerState.correctCount / total) * 100);
  const fill = document.getElementById('edu-exercises-progress-fill');
  if (fill) fill.style.width = `${percent}%`;
  const label = document.getElementById('edu-exercises-progress-label');
  if (label) label.textContent = `${percent}%`;
  const badge = document.getElementById('edu-exercises-badge');
  if (badge) badge.textContent = `${managerState.correctCount} / ${total}`;
}

export function renderManager() {
  if (!managerState.currentLesson) return;
  const view = document.getElementById('edu-view-exercises');
  const title = titleOf(managerState.currentLesson);
  const heading = view?.querySelector('.edu-exercise-title');
  if (heading) heading.textContent = `تمارين: ${title}`;
  const bar = view?.querySelector('.edu-breadcrumb-bar');
  if (bar) {
    bar.innerHTML = '<span class="edu-breadcrumb-item" data-edu-nav="welcome">الرئيسية</span><span class="edu-breadcrumb-sep">›</span>'
      + `<span class="edu-breadcrumb-item edu-active">تمارين: ${escapeHtml(title)}</span>`;
  }
  const container = document.getElementById('edu-exercises-container');
  if (container && managerState.tasks.length > 0) {
    container.innerHTML = tasksCardMarkup(managerState.tasks);
    managerHooks.attachTasksEvents();
  }
  if (container && managerState.questions.length > 0) {
    container.innerHTML += questionsCardMarkup(managerState.questions, title);
    managerHooks.attachQuestionsEvents();
  }
  writeProgress();
}

export const exercisesManager = {
  init: async (options) => {
    await loadNext(options);
    renderManager();
  },
  loadNext,
  getState: () => managerState,
};
