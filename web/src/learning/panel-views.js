// The learning panel's six views, exactly one shown at a time, the registry that maps a view
// name to the function that fills it, and the breadcrumb bars that lead back through them.
// Views move between each other only through openView, so no view imports another.
import { eduState } from './progress-store.js';

export const eduViewNames = Object.freeze(['welcome', 'lessons', 'lesson', 'quiz', 'exercises', 'tasks']);

// View name → render(arg); the welcome and exercises views have none.
const renderers = new Map();

// Each view: { name, render }. A later registration of a name replaces the earlier one.
export function registerViews(views) {
  for (const { name, render } of views) renderers.set(name, render);
}

// Fills the named view with `arg` (a lesson id, or nothing); does not switch views.
export function renderView(name, arg) {
  renderers.get(name)?.(arg);
}

// A hidden view carries edu-hidden and an inline display of none; a name outside the six
// hides all six. The views share one scrolling area, so a view that was hidden opens at its
// top, not where the view before it was scrolled to (a lesson opened from low in the list).
export function showEduView(name) {
  for (const viewName of eduViewNames) {
    const view = document.getElementById(`edu-view-${viewName}`);
    if (!view) continue;
    const shown = viewName === name;
    const opened = shown && view.classList.contains('edu-hidden');
    view.classList.toggle('edu-hidden', !shown);
    view.style.display = shown ? '' : 'none';
    if (opened && view.parentElement) view.parentElement.scrollTop = 0;
  }
  if (name === 'tasks' && eduState.currentLessonId) renderView('tasks', eduState.currentLessonId);
}

// Fills the named view with `arg`, then shows it.
export function openView(name, arg) {
  renderView(name, arg);
  showEduView(name);
}

const BREADCRUMB_TARGETS = {
  welcome: () => showEduView('welcome'),
  lessons: () => openView('lessons'),
  lesson: () => {
    if (eduState.currentLessonId) openView('lesson', eduState.currentLessonId);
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
