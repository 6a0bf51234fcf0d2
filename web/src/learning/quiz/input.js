// Answering the quiz: the page-wide click, key and drag handlers, each acting only on events
// inside the quiz's slide host, and the put-in-order moves. A standalone card elsewhere in
// the page is left to its own host.
import { fixEditorOf, setBlankEditable } from './cards.js';
import {
  finishQuiz, flashCard, markCardResult, quizHost, quizLesson, quizPart, quizState, recordQuizAnswer,
  setAnswerExplanationText, stepQuestion,
} from './flow.js';
import { fixRefusal, judgeChoice, judgeDragOrder, judgeFill, judgeTrueFalse } from './judges.js';
import { setCodeDirection } from '../lesson-markup.js';

// The drag in progress.
const dragState = {
  draggedFragment: null, // the fragment chip being dragged, or null
};

// The event's target when it lies inside the slide host, else null.
function targetInQuiz(event) {
  const host = quizHost();
  const target = event.target instanceof Element ? event.target : event.target?.parentElement;
  return host && target && host.contains(target) ? target : null;
}

export function questionIndexOf(card) {
  return Number(card?.closest('.edu-question-slide')?.dataset.qidx);
}

const isAnswered = (card) => card.classList.contains('edu-completed');

// Typing targets keep their arrow keys: form fields, editable elements and the code editor.
function isTypingTarget(target) {
  if (!(target instanceof Element)) return false;
  if (target.closest('input, select, textarea, .CodeMirror')) return true;
  return target.isContentEditable || Boolean(target.closest('[contenteditable]:not([contenteditable="false"])'));
}

export function onQuizArrowKey(event) {
  if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
  const view = document.getElementById('edu-view-quiz');
  if (!view || view.classList.contains('edu-hidden')) return;
  if (isTypingTarget(event.target)) return;
  if (!quizLesson()) return;
  event.preventDefault();
  // In the right-to-left panel, left is forward.
  stepQuestion(event.key === 'ArrowLeft' ? 1 : -1, quizState.lessonId);
}

// Enter in a blank checks it; no line break enters the blank.
export function onBlankEnter(event) {
  if (event.key !== 'Enter') return;
  const blank = targetInQuiz(event)?.closest('.edu-fill-blank');
  if (!blank) return;
  event.preventDefault();
  blank.closest('.edu-exercise-card')?.querySelector('.edu-fill-check-btn')?.click();
}

function answerTrueFalse(btn, card, i, lesson) {
  if (isAnswered(card)) return;
  const question = lesson.questions[i];
  const right = judgeTrueFalse(btn.dataset.val, question.answer);
  card.querySelectorAll('.edu-tf-btn').forEach((b) => {
    b.classList.remove('edu-true-sel', 'edu-false-sel');
    if (judgeTrueFalse(b.dataset.val, question.answer)) b.classList.add('edu-true-sel');
  });
  if (!right) btn.classList.add('edu-false-sel');
  card.classList.add('edu-completed');
  flashCard(card, right);
  recordQuizAnswer(i, right, quizState.lessonId, lesson);
}

function answerChoice(option, card, i, lesson) {
  if (isAnswered(card)) return;
  const right = judgeChoice(option.dataset.correct);
  const options = card.querySelectorAll('.edu-option-btn');
  options.forEach((o) => o.classList.remove('edu-correct', 'edu-wrong', 'edu-selected'));
  // The pick is marked while its verdict waits.
  option.classList.add('edu-selected');
  const lessonId = quizState.lessonId;
  setTimeout(() => {
    option.classList.remove('edu-selected');
    option.classList.add(right ? 'edu-correct' : 'edu-wrong');
    if (!right) options.forEach((o) => { if (judgeChoice(o.dataset.correct)) o.classList.add('edu-correct'); });
    markCardResult(card, right);
    recordQuizAnswer(i, right, lessonId, lesson);
  }, 350);
}

function checkFill(card, i, lesson) {
  if (isAnswered(card)) return;
  const blank = card.querySelector('.edu-fill-blank');
  if (!blank) return;
  const right = judgeFill(blank.textContent, lesson.questions[i]);
  blank.classList.toggle('edu-correct-blank', right);
  blank.classList.toggle('edu-wrong-blank', !right);
  if (right) {
    setBlankEditable(blank, false);
    markCardResult(card, true);
    recordQuizAnswer(i, true, quizState.lessonId, lesson);
  } else {
    blank.focus();
    flashCard(card, false);
  }
}

function resetFill(card) {
  const blank = card.querySelector('.edu-fill-blank');
  if (!blank) return;
  blank.textContent = '';
  blank.classList.remove('edu-correct-blank', 'edu-wrong-blank');
  setBlankEditable(blank, true);
  blank.focus();
}

// A refused fix is told why under the card; the recorded answer's explanation replaces it.
function checkFix(card, i, lesson) {
  if (isAnswered(card)) return;
  const host = card.querySelector('.edu-fix-code-wrap');
  const editor = fixEditorOf(host);
  const code = editor ? editor.getValue() : host?.textContent ?? '';
  const question = lesson.questions[i];
  const reason = fixRefusal(code, question);
  if (reason === null) {
    editor?.setOption('readOnly', true);
    markCardResult(card, true);
    recordQuizAnswer(i, true, quizState.lessonId, lesson);
  } else {
    setAnswerExplanationText(card, false, reason, question.fixHint);
    flashCard(card, false);
    editor?.focus();
  }
}

function resetFix(card, i, lesson) {
  const editor = fixEditorOf(card.querySelector('.edu-fix-code-wrap'));
  if (!editor) return;
  editor.setValue(lesson.questions[i].bugCodeText ?? '');
  editor.setOption('readOnly', false);
  editor.focus();
  if (!isAnswered(card)) card.querySelector('.edu-answer-explanation')?.classList.add('edu-hidden');
}

export function onQuizClick(event) {
  const target = targetInQuiz(event);
  const lesson = quizLesson();
  if (!target || !lesson) return;
  const card = target.closest('.edu-exercise-card');
  const i = questionIndexOf(card);
  const hit = (selector) => (card ? target.closest(selector) : null);
  let el;
  if ((el = hit('.edu-tf-btn'))) answerTrueFalse(el, card, i, lesson);
  else if ((el = hit('.edu-option-btn'))) answerChoice(el, card, i, lesson);
  else if (hit('.edu-fill-check-btn')) checkFill(card, i, lesson);
  else if (hit('.edu-fill-reset-btn')) resetFill(card);
  else if (hit('.edu-fix-check-btn')) checkFix(card, i, lesson);
  else if (hit('.edu-fix-reset-btn')) resetFix(card, i, lesson);
  else if (target.closest('#edu-btn-q-next.edu-primary')) finishQuiz();
  else if ((el = target.closest('.edu-drop-zone.edu-filled'))) returnFragment(el);
  else if ((el = target.closest('.edu-code-frag')) && !el.classList.contains('edu-placed')) placeInFirstFreeZone(el);
}

function placeInFirstFreeZone(chip) {
  const i = Number(chip.dataset.qidx);
  const zone = quizPart(`edu-drag-slots-${i}`)?.querySelector('.edu-drop-zone:not(.edu-filled)');
  if (zone) placeFragment(chip, zone, i);
}

export function placeFragment(chip, zone, i) {
  zone.textContent = chip.dataset.frag ?? '';
  setCodeDirection(zone, zone.textContent);
  zone.classList.add('edu-filled');
  zone.dataset.fragFi = chip.dataset.fi;
  chip.classList.add('edu-placed');
  chip.draggable = false;
  checkDragAnswer(i);
}

export function returnFragment(zone) {
  const pool = quizPart(`edu-drag-pool-${zone.dataset.qidx}`);
  const chip = [...(pool?.querySelectorAll('.edu-code-frag') ?? [])].find((c) => c.dataset.fi === zone.dataset.fragFi);
  if (chip) {
    chip.classList.remove('edu-placed');
    chip.draggable = true;
  }
  zone.textContent = '___';
  zone.removeAttribute('dir');
  zone.classList.remove('edu-filled');
  delete zone.dataset.fragFi;
}

export function checkDragAnswer(i) {
  const lesson = quizLesson();
  const row = quizPart(`edu-drag-slots-${i}`);
  const question = lesson?.questions?.[i];
  if (!row || !question) return;
  const zones = [...row.querySelectorAll('.edu-drop-zone')];
  const verdict = judgeDragOrder(zones.map((z) => (z.classList.contains('edu-filled') ? z.textContent : null)), question.answer);
  const card = row.closest('.edu-exercise-card');
  if (verdict === null || !card || isAnswered(card)) return;
  if (verdict) {
    markCardResult(card, true);
    recordQuizAnswer(i, true, quizState.lessonId, lesson);
    return;
  }
  flashCard(card, false);
  setTimeout(() => zones.forEach((zone) => returnFragment(zone)), 600);
}

// A slot row glows only while one of its zones has a chip over it.
function refreshGlow(row) {
  row?.classList.toggle('edu-drag-glow', Boolean(row.querySelector('.edu-drop-zone.edu-drag-over')));
}

function onDragStart(event) {
  const chip = targetInQuiz(event)?.closest('.edu-code-frag');
  if (!chip) return;
  dragState.draggedFragment = chip;
  chip.style.opacity = '0.4';
  event.dataTransfer?.setData('text/plain', chip.dataset.frag ?? '');
  if (event.dataTransfer) event.dataTransfer.effectAllowed = 'move';
}

function onDragEnd(event) {
  const chip = targetInQuiz(event)?.closest('.edu-code-frag');
  if (chip) chip.style.opacity = '';
  if (dragState.draggedFragment) dragState.draggedFragment.style.opacity = '';
  dragState.draggedFragment = null;
}

function onDragOver(event) {
  const spot = targetInQuiz(event)?.closest('.edu-drop-zone, .edu-code-slots');
  if (!spot) return;
  event.preventDefault();
  if (event.dataTransfer) event.dataTransfer.dropEffect = 'move';
  const chip = dragState.draggedFragment;
  if (spot.classList.contains('edu-drop-zone') && chip && spot.dataset.qidx === chip.dataset.qidx) {
    spot.classList.add('edu-drag-over');
    refreshGlow(spot.closest('.edu-code-slots'));
  }
}

function onDragLeave(event) {
  const zone = targetInQuiz(event)?.closest('.edu-drop-zone');
  if (!zone) return;
  zone.classList.remove('edu-drag-over');
  refreshGlow(zone.closest('.edu-code-slots'));
}

function onDrop(event) {
  const zone = targetInQuiz(event)?.closest('.edu-drop-zone');
  const chip = dragState.draggedFragment;
  if (!zone || !chip) return;
  event.preventDefault();
  zone.classList.remove('edu-drag-over');
  refreshGlow(zone.closest('.edu-code-slots'));
  if (zone.dataset.qidx !== chip.dataset.qidx) return;
  if (zone.classList.contains('edu-filled')) returnFragment(zone);
  placeFragment(chip, zone, Number(zone.dataset.qidx));
  chip.style.opacity = '';
  dragState.draggedFragment = null;
  try {
    event.dataTransfer?.clearData();
  } catch {
    // A drop's data is read-only in some engines.
  }
}

// Binds the quiz's page-wide handlers once, at the panel's start-up.
export function installQuizHandlers(doc = document) {
  doc.addEventListener('keydown', onQuizArrowKey);
  doc.addEventListener('keydown', onBlankEnter);
  doc.addEventListener('click', onQuizClick);
  doc.addEventListener('dragstart', onDragStart);
  doc.addEventListener('dragend', onDragEnd);
  doc.addEventListener('dragover', onDragOver);
  doc.addEventListener('dragleave', onDragLeave);
  doc.addEventListener('drop', onDrop);
}
