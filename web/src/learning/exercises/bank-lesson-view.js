// The view of one bank lesson (published as the exercises manager): its practice tasks and
// questions, loaded from files beside the page, shown in the exercises view with the quiz's
// own question cards in the manager's look. Switched off with its tab in this version.
// Bank files are outside input: JSON only, every text put into the page as text.
import { fetchFirstJson } from './bank.js';
import { renameQuizIds } from './card.js';
import { LESSONS } from '../catalogue.js';
import { button, element } from '../dom.js';
import { renderInlineCode } from '../lesson-markup.js';
import { QUIZ_LOOK, buildQuestionCard } from '../quiz/cards.js';

export const MANAGER_LESSON_IDS = Object.freeze(['01-print-text', '02-print-numbers', '03-comments', '04-variables']);

// Without bank files: the course's first lesson, its first mission and its first question.
function fallbackLesson() {
  const first = LESSONS[0];
  return {
    lesson: { id: first?.bankId, title: first?.title, icon: first?.icon },
    tasks: Array.isArray(first?.tasks) ? first.tasks.slice(0, 1) : [],
    questions: Array.isArray(first?.questions) ? first.questions.slice(0, 1) : [],
  };
}

export const managerState = {
  currentLesson: null, // the bank lesson record shown, null before the first load
  tasks: [], // the lesson's practice tasks
  questions: [], // the lesson's questions
  currentQuestionIndex: 0, // the question shown
  userAnswers: [], // the answers given, none in this version
  correctCount: 0, // the right answers, none in this version
  totalQuestions: 0, // questions of the card
  loading: false, // true while a load runs
  taskStates: [], // the tasks' progress, none in this version
};

const MARKS = /[\u0617-\u061A\u064B-\u065F\u0670\u06D6-\u06ED]/g;
const clean = (value) => String(value ?? '').replace(MARKS, '');
const isList = Array.isArray;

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
      const fallback = fallbackLesson();
      managerState.currentLesson = fallback.lesson;
      managerState.tasks = fallback.tasks;
      managerState.questions = fallback.questions;
    }
  } finally {
    managerState.loading = false;
  }
}

const titleOf = (lesson) => clean(lesson?.title) || 'الدرس';

function withId(node, id) {
  node.id = id;
  return node;
}

function sectionHeader(icon, look, title, badge) {
  const head = element('div', 'edu-section-header');
  const titleRow = element('div', 'edu-section-title');
  const iconBox = element('div', 'edu-section-icon', icon);
  iconBox.style.background = look.background;
  iconBox.style.color = look.colour;
  titleRow.append(iconBox, title);
  head.append(titleRow, badge);
  return head;
}

function progressRow(prefix) {
  const wrap = element('div', 'edu-progress-wrap');
  const track = element('div', 'edu-progress-track');
  const fill = withId(element('div', 'edu-progress-fill'), `${prefix}-progress-fill`);
  fill.style.width = '0%';
  track.append(fill);
  wrap.append(track, withId(element('span', 'edu-progress-label', '0%'), `${prefix}-progress-label`));
  return wrap;
}

function taskGroup(task, t) {
  const steps = isList(task?.steps) ? task.steps : [];
  const group = element('li', 'edu-task-group');
  const head = element('div', 'edu-task-group-header');
  const info = element('div', 'edu-task-info');
  const title = element('div', 'edu-task-group-title');
  title.append(element('b', '', task?.title ? clean(task.title) : `المهمة ${t + 1}`));
  info.append(title, element('span', 'edu-badge edu-badge-green', `0 / ${steps.length}`));
  const controls = element('div', 'edu-task-controls');
  controls.append(button('edu-task-reset', '⟳', 'اعادة المحاولة للمهمة'), button('edu-task-toggle is-open', '▾', 'طي/فتح المهمة'));
  head.append(info, element('div', 'edu-task-spacer'), controls);
  const body = element('div', 'edu-task-group-body');
  steps.forEach((step, s) => {
    const item = element('div', `edu-task-item ${s === 0 ? 'edu-active edu-step-reveal' : 'edu-step-hidden'}`);
    const text = element('span', 'edu-task-text');
    text.innerHTML = renderInlineCode(clean(typeof step === 'string' ? step : step?.text));
    item.append(element('span', 'edu-task-check'), text);
    body.append(item);
  });
  group.append(head, body);
  return group;
}

function tasksCard(tasks) {
  const card = element('div', 'edu-section-card');
  const badge = withId(element('span', 'edu-badge edu-badge-green', `0 / ${tasks.length}`), 'edu-ex-tasks-badge');
  const list = withId(element('ul', 'edu-task-list'), 'edu-ex-tasks-list');
  list.append(...tasks.map(taskGroup));
  card.append(
    sectionHeader('✅', { background: 'rgba(74,222,128,.12)', colour: '#4ade80' }, element('span', '', 'مهام التحقق'), badge),
    progressRow('edu-ex-tasks'),
    list,
    withId(element('div', 'edu-task-hint', '💡 استخدم المحرر لكتابة الكود وتجربته'), 'edu-ex-tasks-hint'),
  );
  return card;
}

const cleanText = (value) => (typeof value === 'string' ? clean(value) : value);

// The question as the card shows it: its texts without diacritics.
function cleanQuestion(question) {
  const copy = { ...question, q: clean(question.q) };
  for (const field of ['fixHint', 'trueLabel', 'falseLabel', 'placeholder']) copy[field] = cleanText(copy[field]);
  for (const field of ['options', 'optionsCode', 'codeParts', 'fragments']) if (isList(copy[field])) copy[field] = copy[field].map(cleanText);
  return copy;
}

// The manager's own rules for the quiz's card: Western digits, back-ticked code in the texts
// drawn as code, its captions, markers and labels, text options first, every part of a fill
// line with the blank where `fillIndex` puts it, and one drop zone per fragment.
const MANAGER_LOOK = Object.freeze({
  ...QUIZ_LOOK,
  labels: { fill: 'اكمل الكود', drag: 'سحب وافلات' },
  numerals: (numbers) => numbers.map(String),
  inlineCode: true,
  trueFalseCaptions: ['صحيح', 'خطأ'],
  markers: ['أ', 'ب', 'ج', 'د', 'ه', 'و'],
  optionsFirst: true,
  blankByIndex: true,
  blankHint: (question) => question.placeholder || 'اكتب الاجابة هنا',
  fillReset: '↺ اعادة',
  zonePerFragment: true,
});

// The quiz's card in the manager's look, with its own ids, a line for a kind it does not
// know, and no viewers.
function questionSlide(question, index, total) {
  const record = question !== null && typeof question === 'object' ? question : { type: String(question) };
  const slide = element('div', `edu-question-slide${index === 0 ? ' edu-active' : ''}`);
  slide.dataset.qidx = String(index);
  const card = buildQuestionCard(cleanQuestion(record), index, total, MANAGER_LOOK);
  renameQuizIds(card, index, (part) => `edu-ex-${part}-${index}`);
  const answer = [...card.children].filter((part) => !part.matches('.edu-exercise-top, .edu-exercise-question, .edu-q-code-wrap, .edu-answer-explanation'));
  if (answer.length === 0) card.querySelector('.edu-answer-explanation').before(element('p', '', `نوع سؤال غير مدعوم: ${record.type}`));
  slide.append(card);
  return slide;
}

function navBar(total) {
  const bar = withId(element('div', 'edu-quiz-nav-bar'), 'edu-ex-quiz-nav-bar');
  const prev = withId(button('edu-quiz-nav-btn', '→ السابق', 'السؤال السابق'), 'edu-ex-btn-q-prev');
  prev.disabled = true;
  const dots = withId(element('div', 'edu-quiz-nav-dots'), 'edu-ex-quiz-nav-dots');
  for (let i = 0; i < total; i += 1) {
    const dot = element('span', `edu-nav-dot${i === 0 ? ' edu-current' : ''}`, String(i + 1));
    dot.dataset.dot = String(i);
    dots.append(dot);
  }
  bar.append(prev, dots, withId(button('edu-quiz-nav-btn', 'التالي ←', 'السؤال التالي'), 'edu-ex-btn-q-next'));
  return bar;
}

function questionsCard(questions, title) {
  Object.assign(managerState, { totalQuestions: questions.length, currentQuestionIndex: 0, userAnswers: [], correctCount: 0 });
  const card = element('div', 'edu-section-card');
  const badge = withId(element('span', 'edu-badge edu-badge-yellow', `0 / ${questions.length}`), 'edu-ex-quiz-badge');
  const heading = withId(element('span', '', `تمارين: ${title}`), 'edu-ex-quiz-lesson-title');
  const slides = withId(element('div'), 'edu-ex-quiz-exercises-container');
  const notice = element('div', 'edu-quiz-notice');
  notice.append(
    element('span', 'edu-quiz-notice-icon', '💡'),
    element('span', '', 'ملاحظة: يمكنك استخدام محرر الاكواد لتجربة الكود لمعرفة الاجابة الصحيحة قبل الاجابة على السؤال.'),
  );
  slides.append(notice, ...questions.map((question, index) => questionSlide(question, index, questions.length)), navBar(questions.length));
  card.append(sectionHeader('🎯', { background: 'rgba(251,191,36,.12)', colour: '#fbbf24' }, heading, badge), progressRow('edu-ex-quiz'), slides);
  return card;
}

// The right answers of all the lesson's items (none are judged in this version).
function writeProgress() {
  const total = managerState.tasks.length + managerState.questions.length;
  const right = managerState.correctCount;
  const percent = total > 0 ? Math.round((right / total) * 100) : 0;
  const fill = document.getElementById('edu-exercises-progress-fill');
  if (fill) fill.style.width = `${percent}%`;
  const label = document.getElementById('edu-exercises-progress-label');
  if (label) label.textContent = `${percent}%`;
  const badge = document.getElementById('edu-exercises-badge');
  if (badge) badge.textContent = `${right} / ${total}`;
}

export function renderManager() {
  if (!managerState.currentLesson) return;
  const view = document.getElementById('edu-view-exercises');
  const title = titleOf(managerState.currentLesson);
  const heading = view?.querySelector('.edu-exercise-title');
  if (heading) heading.textContent = `تمارين: ${title}`;
  const bar = view?.querySelector('.edu-breadcrumb-bar');
  if (bar) {
    const home = element('span', 'edu-breadcrumb-item', 'الرئيسية');
    home.dataset.eduNav = 'welcome';
    bar.replaceChildren(home, element('span', 'edu-breadcrumb-sep', '›'), element('span', 'edu-breadcrumb-item edu-active', `تمارين: ${title}`));
  }
  const container = document.getElementById('edu-exercises-container');
  const cards = [];
  if (managerState.tasks.length > 0) cards.push(tasksCard(managerState.tasks));
  if (managerState.questions.length > 0) cards.push(questionsCard(managerState.questions, title));
  if (container && cards.length > 0) container.replaceChildren(...cards);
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
