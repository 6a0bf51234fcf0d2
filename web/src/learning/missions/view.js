// The missions view: a lesson's missions one at a time, their steps revealed and ticked as
// the tracker finds them done, with start, reset, previous and next, and the lesson's bar.
import { findLesson } from '../catalogue.js';
import { missionsOf, stepText } from '../lesson-records.js';
import { openView } from '../panel-views.js';
import { deductPoints, getLessonProgress, saveEduState } from '../progress-store.js';
import { stepKeyFor } from './step-key.js';
import { renderInlineCode } from '../lesson-markup.js';
import { button, element } from '../dom.js';

const byId = (id) => document.getElementById(id);
const titleOf = (lesson) => lesson.title || 'الدرس';

// The mission's steps with their keys and whether each is done.
function stepsOf(mission, missionIdx, progress) {
  const done = Array.isArray(progress.tasksDone) ? progress.tasksDone : [];
  return mission.steps.map((step, stepIdx) => {
    const key = stepKeyFor(step, missionIdx, stepIdx);
    return { text: stepText(step), key, done: done.includes(key) };
  });
}

// "head | rest": the part before the first colon in bold, the trimmed rest after a bar.
function titleLine(title) {
  const line = element('span', 'edu-task-group-title');
  const text = String(title ?? '');
  const colon = text.indexOf(':');
  const head = colon === -1 ? text : text.slice(0, colon);
  const rest = colon === -1 ? '' : text.slice(colon + 1).trim();
  line.append(element('strong', '', head || text));
  if (rest) line.append(` | ${rest}`);
  return line;
}

function stepItem(step) {
  const item = element('div', 'edu-task-item');
  if (step.done) item.classList.add('edu-done');
  item.append(element('span', 'edu-task-check', step.done ? '✓' : ''));
  const text = element('span', 'edu-task-text');
  text.innerHTML = renderInlineCode(step.text); // escaped, with inline code marked
  item.append(text);
  return item;
}

// Marks the shown steps after a start: up to `revealed`, the first not done highlighted.
function applyStepStates(items, steps, started, revealed) {
  const firstOpen = steps.findIndex((step) => !step.done);
  items.forEach((item, i) => {
    item.classList.toggle('edu-step-hidden', !started || i > revealed);
    const active = started && i === firstOpen;
    item.classList.toggle('edu-active', active);
    item.classList.toggle('edu-step-reveal', active);
  });
}

function startMission(lessonId, missionIdx, parts) {
  const progress = getLessonProgress(lessonId);
  if (!progress.startedMissions.includes(missionIdx)) progress.startedMissions.push(missionIdx);
  const current = typeof progress.revealed[missionIdx] === 'number' ? progress.revealed[missionIdx] : -1;
  progress.revealed[missionIdx] = Math.max(current, 0);
  const revealed = progress.revealed[missionIdx];
  parts.body.classList.remove('edu-locked');
  parts.start.style.display = 'none';
  parts.items.forEach((item, i) => {
    item.classList.toggle('edu-step-hidden', i > revealed);
    item.classList.remove('edu-active', 'edu-step-reveal');
  });
  const first = parts.items[0];
  if (first && !parts.steps[0].done && !first.classList.contains('edu-step-hidden')) {
    first.classList.add('edu-active', 'edu-step-reveal');
  }
  saveEduState();
}

function navigationCard(lessonId, lesson, missionIdx, missionCount, complete) {
  const card = element('div', 'edu-section-card edu-task-nav-card');
  const bar = element('div', 'edu-task-controls edu-task-nav');
  const previous = button('', '← المهمة السابقة');
  if (missionIdx === 0) previous.style.display = 'none';
  previous.addEventListener('click', () => {
    const progress = getLessonProgress(lessonId);
    progress.currentMissionIdx = Math.max(0, missionIdx - 1);
    saveEduState();
    renderMissions(lessonId);
  });
  const last = missionIdx === missionCount - 1;
  const next = button('', last ? `تمارين ${titleOf(lesson)}` : 'المهمة التالية');
  next.disabled = !complete;
  next.addEventListener('click', () => {
    if (!complete) return;
    if (!last) {
      getLessonProgress(lessonId).currentMissionIdx = missionIdx + 1;
      saveEduState();
      renderMissions(lessonId);
      return;
    }
    openView('quiz', lessonId);
  });
  bar.append(previous, next);
  card.append(bar);
  return card;
}

export function renderMissions(lessonId) {
  const lesson = findLesson(lessonId);
  const list = byId('edu-tasks-list');
  if (!lesson || !list) return;
  const progress = getLessonProgress(lessonId);
  const view = byId('edu-view-tasks');
  list.replaceChildren();
  view?.querySelectorAll('.edu-task-nav-card').forEach((card) => card.remove());

  const lessonCrumb = view?.querySelector('.edu-breadcrumb-item[data-edu-nav="lesson"]');
  if (lessonCrumb) lessonCrumb.textContent = `تمارين ${titleOf(lesson)}`;
  const currentCrumb = view?.querySelector('.edu-breadcrumb-item.edu-active');
  if (currentCrumb) currentCrumb.textContent = `مهام ${titleOf(lesson)}`;

  const missions = missionsOf(lesson);
  const stored = Number.isInteger(progress.currentMissionIdx) ? progress.currentMissionIdx : 0;
  const missionIdx = Math.min(Math.max(stored, 0), missions.length - 1);
  progress.currentMissionIdx = missionIdx;

  const steps = stepsOf(missions[missionIdx], missionIdx, progress);
  const doneCount = steps.filter((step) => step.done).length;
  const started = progress.startedMissions.includes(missionIdx);
  const firstOpen = steps.findIndex((step) => !step.done);
  if (typeof progress.revealed[missionIdx] !== 'number') {
    if (!started) progress.revealed[missionIdx] = -1;
    else progress.revealed[missionIdx] = firstOpen === -1 ? steps.length - 1 : firstOpen;
  }

  const group = element('li', 'edu-task-group');
  const header = element('div', 'edu-task-group-header');
  const info = element('div', 'edu-task-info');
  info.append(titleLine(missions[missionIdx].title), element('span', 'edu-badge edu-badge-green', `${doneCount} / ${steps.length}`));
  const controls = element('div', 'edu-task-controls');
  const start = button('edu-task-start', 'ابدأ المهمة');
  if (started) start.style.display = 'none';
  const reset = button('edu-task-reset', '⟳');
  reset.setAttribute('aria-label', 'إعادة المحاولة للمهمة');
  controls.append(start, reset);
  header.append(info, element('span', 'edu-task-spacer'), controls);

  const body = element('div', 'edu-task-group-body');
  if (!started) body.classList.add('edu-locked');
  const items = steps.map(stepItem);
  applyStepStates(items, steps, started, progress.revealed[missionIdx]);
  body.append(...items);
  group.append(header, body);
  list.append(group);

  start.addEventListener('click', () => startMission(lessonId, missionIdx, { body, start, items, steps }));
  reset.addEventListener('click', () => resetMission(lessonId, missionIdx)); // it rebuilds

  const card = list.closest('.edu-section-card');
  if (card) card.after(navigationCard(lessonId, lesson, missionIdx, missions.length, doneCount === steps.length));

  const hint = byId('edu-tasks-hint');
  if (hint) hint.innerHTML = `💡 ${renderInlineCode(lesson.taskHint ?? '')}`;
  updateTasksProgress(lessonId);
}

export const missionsView = { name: 'tasks', render: renderMissions };

export function resetMission(lessonId, missionIdx) {
  const lesson = findLesson(lessonId);
  if (!lesson) return;
  const mission = missionsOf(lesson)[missionIdx];
  const raw = Array.isArray(lesson.tasks) ? lesson.tasks[missionIdx] : undefined;
  // A mission record without a list of steps has nothing to clear.
  if (!mission || (raw !== null && typeof raw === 'object' && !Array.isArray(raw.steps))) return;
  const progress = getLessonProgress(lessonId);
  const keys = new Set(mission.steps.map((step, stepIdx) => stepKeyFor(step, missionIdx, stepIdx)));
  const done = Array.isArray(progress.tasksDone) ? progress.tasksDone : [];
  const kept = done.filter((key) => !keys.has(key));
  const cleared = done.length - kept.length;
  progress.tasksDone = kept;
  progress.startedMissions = progress.startedMissions.filter((index) => index !== missionIdx);
  progress.revealed[missionIdx] = -1;
  if (cleared > 0) deductPoints(cleared);
  saveEduState();
  renderMissions(lessonId);
  updateTasksProgress(lessonId);
}

// The lesson's bar: done step keys against all of its steps. Only keys of the lesson's own
// steps count, so the bar never passes its end.
export function updateTasksProgress(lessonId) {
  const lesson = findLesson(lessonId);
  if (!lesson) return;
  const progress = getLessonProgress(lessonId);
  const steps = missionsOf(lesson).flatMap((mission, missionIdx) => stepsOf(mission, missionIdx, progress));
  const total = steps.length;
  const done = steps.filter((step) => step.done).length;
  const percent = total === 0 ? 0 : Math.round((100 * done) / total);
  const badge = byId('edu-tasks-badge');
  if (badge) badge.textContent = `${done} / ${total}`;
  const fill = byId('edu-tasks-progress-fill');
  if (fill) fill.style.width = `${percent}%`;
  const label = byId('edu-tasks-progress-label');
  if (label) label.textContent = `${percent}%`;
}
