// The learning panel's one-time start-up: stored state and score first, then the buttons,
// the breadcrumbs and the viewers' zoom and direction, and the welcome view last.
import { listenEditorEvents } from './code-viewer.js';
import { renderLessonsList } from './lessons-list.js';
import { bindBreadcrumbs, showEduView } from './panel-views.js';
import { loadEduState, refreshScore } from './progress-store.js';

// A missing element is passed over without a message.
function onClick(id, action) {
  document.getElementById(id)?.addEventListener('click', action);
}

export function eduInit() {
  loadEduState();
  refreshScore();
  // The exercise bank's pool load starts here and draws the next exercise when it settles.
  onClick('edu-btn-start', () => {
    renderLessonsList();
    showEduView('lessons');
  });
  onClick('tab-edu', () => {
    renderLessonsList();
    showEduView('welcome');
  });
  // The exercise bank adds the exercise drawn once its pool has settled.
  onClick('tab-exercises', () => showEduView('exercises'));
  const content = document.getElementById('ai-content');
  if (content) bindBreadcrumbs(content);
  listenEditorEvents();
  showEduView('welcome');
}
