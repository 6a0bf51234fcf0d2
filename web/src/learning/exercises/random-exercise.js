// The random exercise: one item of the lessons the learner has unlocked, drawn into the
// exercises view; a draw from the exercises tab also makes the item's lesson the current one.
import { LESSONS } from '../catalogue.js';
import { ExerciseBank, bankIdOf } from './bank.js';
import { buildExerciseCard } from './card.js';
import { isLessonOpen } from '../lesson-status.js';
import { awardPoints, eduState, getLessonProgress, refreshScore } from '../progress-store.js';
import { escapeHtml } from '../dom.js';
import { renderInlineCode } from '../lesson-markup.js';

export const exercisePool = {
  bank: [], // BankEntry list, empty until the first successful fill
  loading: false, // true while a fill runs
  current: null, // the BankExercise drawn last, or null
};

const MESSAGES = {
  locked: 'افتح درسك الأول لتظهر التمارين.',
  none: 'لا توجد تمارين متاحة حاليا لهذه الدروس.',
};

const [CHECK_ID, SKIP_ID, HINT_ID] = ['edu-exercise-check-btn', 'edu-exercise-skip-btn', 'edu-exercise-hint-btn'];
const CONTROL_IDS = [CHECK_ID, SKIP_ID, HINT_ID];
const EXERCISE_POINTS = 2;
const HINT_FALLBACK = 'جرب إعادة قراءة المطلوب.';

// bank: the page's bank, or a stand-in with loadBanks and getLessonMap (or lessons).
export async function loadExercisePool(bank = ExerciseBank) {
  if (exercisePool.loading || exercisePool.bank.length > 0) return exercisePool.bank;
  exercisePool.loading = true;
  try {
    await bank.loadBanks();
    const map = typeof bank.getLessonMap === 'function' ? bank.getLessonMap() : bank.lessons;
    exercisePool.bank = map instanceof Map ? [...map.values()] : Object.values(map ?? {});
  } catch (error) {
    console.warn('ExerciseBank load fallback', error);
  } finally {
    exercisePool.loading = false;
  }
  return exercisePool.bank;
}

// A lesson is open when it is the first, when the quiz of the lesson before it is done,
// or when it stands at or before the current lesson.
export function unlockedBankIds(lessons = LESSONS, currentLessonId = eduState.currentLessonId) {
  if (!Array.isArray(lessons)) return [];
  const upTo = currentLessonId ? lessons.findIndex((lesson) => lesson?.id === currentLessonId) : -1;
  const ids = [];
  lessons.forEach((lesson, index) => {
    const bankId = bankIdOf(lesson);
    if (isLessonOpen(lessons, index, getLessonProgress, { upTo }) && bankId !== null) ids.push(bankId);
  });
  return ids;
}

// The lesson id the panel holds after drawing item: the item's, when the course has it.
export function lessonAfterDraw(item, currentLessonId, { lessons = LESSONS } = {}) {
  const wanted = item.lessonBankId ?? item.lessonId;
  const lesson = lessons.find((entry) => (entry.bankId || entry.id) === wanted);
  return lesson ? lesson.id : currentLessonId;
}

export function resetExerciseBody() {
  const host = document.getElementById('edu-exercise-body');
  if (host) host.replaceChildren();
  return host;
}

function showMessage(host, view, text) {
  if (host) host.innerHTML = `<div class="edu-task-hint">${escapeHtml(text)}</div>`;
  for (const id of CONTROL_IDS) {
    const control = document.getElementById(id);
    if (control) control.disabled = true;
  }
  view?.classList.remove('edu-hidden');
}

export async function renderNextExercise() {
  const view = document.getElementById('edu-view-exercises');
  const host = resetExerciseBody();
  view?.classList.remove('edu-hidden');
  await loadExercisePool();
  const ids = unlockedBankIds();
  if (ids.length === 0) {
    showMessage(host, view, MESSAGES.locked);
    return;
  }
  const item = await ExerciseBank.getRandomExercise(ids);
  if (!item) {
    showMessage(host, view, MESSAGES.none);
    return;
  }
  exercisePool.current = item;
  eduState.currentLessonId = lessonAfterDraw(item, eduState.currentLessonId);
  if (!host) return;
  host.replaceChildren();
  const { card, mount } = buildExerciseCard(item);
  host.append(card);
  mount();
  requestAnimationFrame(() => host.scrollTo({ top: host.scrollHeight, behavior: 'smooth' }));
}

// A failed draw is only a console warning: the panel goes on without it.
export function drawWhenPoolLoaded() {
  return loadExercisePool()
    .then(() => renderNextExercise())
    .catch((error) => console.warn('renderNextExercise', error));
}

// The exercises view's check, skip and hint controls, where the view has them (this version's
// page has none). Bound on the view, so controls added to it later are served too.
function onExerciseControl(event) {
  const control = event.target instanceof Element ? event.target.closest('button') : null;
  if (!control || control.disabled) return;
  const item = exercisePool.current;
  if (control.id === CHECK_ID) {
    // Paid once per exercise id.
    if (item) awardPoints(EXERCISE_POINTS, 'exercise_complete', { id: item.id });
    refreshScore();
    renderNextExercise();
  } else if (control.id === SKIP_ID) {
    renderNextExercise();
  } else if (control.id === HINT_ID) {
    const hint = document.getElementById('edu-exercise-hint');
    if (!hint) return;
    hint.innerHTML = renderInlineCode(item?.hint || HINT_FALLBACK);
    hint.classList.remove('edu-hidden');
    hint.style.display = '';
  }
}

export function bindExerciseControls() {
  document.getElementById('edu-view-exercises')?.addEventListener('click', onExerciseControl);
}
