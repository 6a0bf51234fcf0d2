// The learning panel's six views, exactly one shown at a time, and the breadcrumb bars that
// lead back through them.
import { renderLessonDetail } from './lesson-page.js';
import { renderLessonsList } from './lessons-list.js';
import { renderMissions } from './missions-view.js';
import { eduState } from './progress-store.js';

export const eduViewNames = Object.freeze(['welcome', 'lessons', 'lesson', 'quiz', 'exercises', 'tasks']);

// A hidden view carries edu-hidden and an inline display of none; a name outside the six
// hides all six.
export function showEduView(name) {
  for (const viewName of eduViewNames) {
    const view = document.getElementById(`edu-view-${viewName}`);
    if (!view) continue;
    const shown = viewName === name;
    view.classList.toggle('edu-hidden', !shown);
    view.style.display = shown ? '' : 'none';
  }
  if (name === 'tasks' && eduState.currentLessonId) renderMissions(eduState.currentLessonId);
}

const BREADCRUMB_TARGETS = {
  welcome: () => showEduView('welcome'),
  lessons: () => {
    renderLessonsList();
    showEduView('lessons');
  },
  lesson: () => {
    if (!eduState.currentLessonId) return;
    renderLessonDetail(eduState.currentLessonId);
    showEduView('lesson');
  },
};

// One handler on the content area serves every bar.
export function onBreadcrumbClick(event) {
  const item = event.target instanceof Element ? event.target.closest('.edu-breadcrumb-item[data-edu-nav]') : null;
  if (!item || !event.currentTarget.contains(item)) return;
  const go = BREADCRUMB_TARGETS[item.getAttribute('data-edu-nav')];
  if (go) go();
}

export function bindBreadcrumbs(content) {
  content.addEventListener('click', onBreadcrumbClick);
}
