// The quiz of a lesson: one slide per question, navigation by buttons, dots and keys, and
// the record of each question's first result with its points, dot and explanation; the
// result card is result.js.
import { findLesson } from '../catalogue.js';
import { element } from '../dom.js';
import { renderInlineCode } from '../lesson-markup.js';
import { awardAndSave } from '../progress-store.js';
import { buildQuestionCard, mountSlideCode } from './cards.js';
import { earlyFinishWarning, explanationText, unansweredText, wholePercent } from './judges.js';
import { bindResultButtons, showQuizResults } from './result.js';

const POINTS_PER_RIGHT_ANSWER = 3;
const NOTICE = 'ملاحظة: يمكنك استخدام محرر الاكواد لتجربة الكود لمعرفة للاجابة الصحيحة قبل الاجابة على السؤال. الهدف من التمارين اكتساب مهارة البرمجة وليس تعجيز.';

// The attempt shown in the quiz view; replaced by every renderQuiz.
export const quizState = {
  answers: new Map(), // question index → its first result (true when right)
  lessonId: null, // the lesson whose quiz is shown; null before the first quiz
  currentIdx: 0, // the index of the slide shown
};

const byId = (id) => document.getElementById(id);

// The slide host; every part of the quiz lies inside it.
export function quizHost() {
  return byId('edu-quiz-exercises-container');
}

// A part of the quiz by id, looked up inside the slide host (a standalone card uses the same ids).
export function quizPart(id) {
  return quizHost()?.querySelector(`[id="${id}"]`) ?? null;
}

// The lesson of the attempt, or null while it is not in the catalogue.
export function quizLesson() {
  return quizState.lessonId === null ? null : findLesson(quizState.lessonId) ?? null;
}

export function updateQuizProgress(answered, total) {
  const percent = wholePercent(answered, total);
  const badge = byId('edu-quiz-badge');
  if (badge) badge.textContent = `${answered} / ${total}`;
  const fill = byId('edu-quiz-progress-fill');
  if (fill) fill.style.width = `${percent}%`;
  const label = byId('edu-quiz-progress-label');
  if (label) label.textContent = `${percent}%`;
}

// Previous disabled on the first slide; on the last, next becomes the finish button.
function updateNavButtons(index, total) {
  const prev = byId('edu-btn-q-prev');
  if (prev) prev.disabled = index === 0;
  const next = byId('edu-btn-q-next');
  if (!next) return;
  const last = index === total - 1;
  next.textContent = last ? 'إنهاء الاختبار ✓' : 'التالي ←';
  next.className = last ? 'edu-quiz-nav-btn edu-primary' : 'edu-quiz-nav-btn';
}

export function goToQuestion(index, lessonId) {
  const lesson = findLesson(lessonId);
  const host = quizHost();
  if (!lesson || !host) return;
  const i = Number(index);
  const slides = host.querySelectorAll('.edu-question-slide');
  slides.forEach((slide) => slide.classList.remove('edu-active'));
  const slide = slides[i];
  if (slide) {
    slide.classList.add('edu-active');
    slide.scrollIntoView({ behavior: 'smooth', block: 'nearest' });
  }
  quizState.currentIdx = i;
  host.querySelectorAll('.edu-nav-dot').forEach((dot) => dot.classList.toggle('edu-current', Number(dot.dataset.dot) === i));
  updateNavButtons(i, lesson.questions.length);
  setTimeout(() => mountSlideCode(i, lessonId), 50);
}

export function stepQuestion(step, lessonId) {
  const lesson = findLesson(lessonId);
  if (!lesson) return;
  const target = quizState.currentIdx + step;
  if (target < 0 || target > lesson.questions.length - 1) return;
  goToQuestion(target, lessonId);
}

function navigationBar(total, lessonId) {
  const bar = element('div', 'edu-quiz-nav-bar');
  bar.id = 'edu-quiz-nav-bar';
  const prev = element('button', 'edu-quiz-nav-btn', '→ السابق');
  prev.id = 'edu-btn-q-prev';
  prev.type = 'button';
  prev.disabled = true;
  prev.setAttribute('aria-label', 'السؤال السابق');
  prev.addEventListener('click', () => stepQuestion(-1, lessonId));
  const dots = element('div', 'edu-quiz-nav-dots');
  dots.id = 'edu-quiz-nav-dots';
  for (let i = 0; i < total; i += 1) {
    const dot = element('span', i === 0 ? 'edu-nav-dot edu-current' : 'edu-nav-dot', String(i + 1));
    dot.dataset.dot = String(i);
    dot.addEventListener('click', () => goToQuestion(Number(dot.dataset.dot), lessonId));
    dots.append(dot);
  }
  const next = element('button', 'edu-quiz-nav-btn', 'التالي ←');
  next.id = 'edu-btn-q-next';
  next.type = 'button';
  next.setAttribute('aria-label', 'السؤال التالي');
  next.addEventListener('click', () => stepQuestion(1, lessonId));
  bar.append(prev, dots, next);
  return bar;
}

// A new attempt of the lesson's quiz in the quiz view; the caller shows the view.
export function renderQuiz(lessonId) {
  const lesson = findLesson(lessonId);
  if (!lesson) return;
  quizState.answers = new Map();
  quizState.lessonId = lessonId;
  quizState.currentIdx = 0;
  const title = byId('edu-quiz-lesson-title');
  if (title) title.textContent = `تمارين: ${lesson.title}`;
  byId('edu-quiz-result-panel')?.classList.add('edu-hidden');
  const host = quizHost();
  if (!host) return;
  const questions = Array.isArray(lesson.questions) ? lesson.questions : [];
  const n = questions.length;
  host.replaceChildren();
  updateQuizProgress(0, n);
  const view = byId('edu-view-quiz');
  const lessonCrumb = view?.querySelector('.edu-breadcrumb-item[data-edu-nav="lesson"]');
  if (lessonCrumb) lessonCrumb.textContent = `درس ${lesson.title}`;
  const currentCrumb = view?.querySelector('.edu-breadcrumb-item.edu-active');
  if (currentCrumb) currentCrumb.textContent = `تمارين ${lesson.title}`;
  const notice = element('div', 'edu-quiz-notice');
  notice.append(element('span', 'edu-quiz-notice-icon', '💡'), element('span', '', NOTICE));
  host.append(notice);
  questions.forEach((question, i) => {
    const slide = element('div', i === 0 ? 'edu-question-slide edu-active' : 'edu-question-slide');
    slide.dataset.qidx = String(i);
    slide.append(buildQuestionCard(question, i, n));
    host.append(slide);
  });
  host.append(navigationBar(n, lessonId));
  // A one-question quiz starts on its last slide, so its finish button must show at once.
  updateNavButtons(0, n);
  bindResultButtons(lessonId);
  setTimeout(() => mountSlideCode(0, lessonId), 50);
}

export const quizView = { name: 'quiz', render: renderQuiz };

export function flashCard(card, right) {
  card.style.transition = 'background 0.2s';
  card.style.backgroundColor = right ? 'rgba(74,222,128,0.12)' : 'rgba(248,113,113,0.12)';
  setTimeout(() => { card.style.backgroundColor = ''; }, 600);
}

export function markCardResult(card, right) {
  flashCard(card, right);
  if (right) card.classList.add('edu-completed');
}

// The explanation box's one row: the verdict's icon and the text span, shown.
function fillExplanation(box, right, text) {
  const inner = element('div', `edu-expl-inner ${right ? 'edu-expl-correct' : 'edu-expl-wrong'}`);
  inner.append(element('span', 'edu-expl-icon', right ? '✔️' : '❌'), text);
  box.replaceChildren(inner);
  box.classList.remove('edu-hidden');
}

export function showAnswerExplanation(index, right, question) {
  const box = quizPart(`edu-expl-${index}`);
  if (!box) return;
  const text = element('span', 'edu-expl-text');
  text.innerHTML = renderInlineCode(explanationText(question, right));
  fillExplanation(box, right, text);
  box.classList.add('edu-expl-animate');
}

// A text of the page's own in the card's explanation box, as plain text (a refused answer's
// reason), with the question's hint under it when given, its back-ticked code drawn as code;
// the recorded answer's explanation replaces it.
export function setAnswerExplanationText(card, right, text, hint) {
  const box = card?.querySelector('.edu-answer-explanation');
  if (!box) return;
  const span = element('span', 'edu-expl-text', String(text ?? ''));
  if (hint) {
    const line = element('span', 'edu-expl-hint');
    line.innerHTML = renderInlineCode(`💡 ${hint}`);
    span.append(line);
  }
  fillExplanation(box, right, span);
}

export function recordQuizAnswer(index, right, lessonId, lesson) {
  if (quizState.answers.has(index)) return;
  quizState.answers.set(index, right);
  if (right) awardAndSave(POINTS_PER_RIGHT_ANSWER);
  updateQuizProgress(quizState.answers.size, lesson.questions.length);
  const dots = quizHost()?.querySelectorAll('.edu-nav-dot') ?? [];
  const dot = [...dots].find((d) => Number(d.dataset.dot) === index);
  if (dot) {
    dot.classList.remove('edu-current');
    dot.classList.add(right ? 'edu-answered' : 'edu-wrong');
  }
  const current = [...dots].find((d) => Number(d.dataset.dot) === quizState.currentIdx);
  if (current && !current.classList.contains('edu-answered') && !current.classList.contains('edu-wrong')) {
    current.classList.add('edu-current');
  }
  showAnswerExplanation(index, right, lesson.questions[index]);
  if (quizPart('edu-quiz-left')) showUnanswered(lesson);
}

// The questions still unanswered, listed under the navigation bar once a finish was pressed
// too early, kept up to date as they are answered and gone when none is left.
function showUnanswered(lesson) {
  const left = lesson.questions.map((_, i) => i).filter((i) => !quizState.answers.has(i));
  let note = quizPart('edu-quiz-left');
  if (left.length === 0) {
    note?.remove();
    return;
  }
  if (!note) {
    note = element('div', 'edu-quiz-notice');
    note.id = 'edu-quiz-left';
    note.setAttribute('role', 'status');
    quizPart('edu-quiz-nav-bar')?.after(note);
  }
  note.replaceChildren(element('span', 'edu-quiz-notice-icon', '⚠️'), element('span', '', unansweredText(left)));
}

// The finish button: only with every question recorded, the result card after 100 ms.
export function finishQuiz() {
  const lesson = quizLesson();
  if (!lesson) return;
  const total = lesson.questions.length;
  const answered = quizState.answers.size;
  if (answered < total) {
    console.warn(earlyFinishWarning(answered, total));
    showUnanswered(lesson);
    return;
  }
  const right = [...quizState.answers.values()].filter(Boolean).length;
  const lessonId = quizState.lessonId;
  setTimeout(() => showQuizResults(lessonId, right, total), 100);
}
