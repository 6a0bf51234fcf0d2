// The learning panel's one-time start-up: stored state, the current lesson and score first,
// then the buttons, the breadcrumbs and the viewers' zoom and direction, and the welcome view
// last.
import { listenEditorEvents } from './code-viewer.js';
import { hasHostInvoke, invokeCommand } from '../page/host-bridge.js';
import { bindBreadcrumbs, openView, renderView, showEduView } from './panel-views.js';
import { checkStorageKept, eduState, loadEduState, refreshScore } from './progress-store.js';
import { LESSONS } from './catalogue.js';

// The lesson the tracker judges from the start: the stored one, else the course's first. It
// is kept in memory only, as a lesson page keeps it, until the next save of the state.
function chooseStartupLesson(state = eduState, lessons = LESSONS) {
  if (!state.currentLessonId) state.currentLessonId = lessons[0]?.id ?? null;
}

// A missing element is passed over without a message.
function onClick(id, action) {
  document.getElementById(id)?.addEventListener('click', action);
}

// The host's command call, or undefined in a plain browser.
function hostInvoke() {
  return hasHostInvoke ? invokeCommand : undefined;
}

export function eduInit() {
  loadEduState();
  chooseStartupLesson();
  refreshScore();
  // Not awaited: a data folder that cannot keep the progress is told when the host answers.
  checkStorageKept(hostInvoke());
  onClick('edu-btn-start', () => openView('lessons'));
  onClick('tab-edu', () => {
    renderView('lessons');
    showEduView('welcome');
  });
  const content = document.getElementById('ai-content');
  if (content) bindBreadcrumbs(content);
  listenEditorEvents();
  showEduView('welcome');
}
