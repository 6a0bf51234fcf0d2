// The learning panel's one-time start-up: stored state and score first, then the buttons,
// the breadcrumbs and the viewers' zoom and direction, and the welcome view last.
import { listenEditorEvents } from './code-viewer.js';
import { renderLessonsList } from './lessons-list.js';
import { bindBreadcrumbs, showEduView } from './panel-views.js';
import { loadEduState, refreshScore } from './progress-store.js';
import { loadExercisePool, renderNextExercise } from './random-exercise.js';

// A failed draw is only a console warning: the panel goes on without it.
function drawAfterPool(options) {
  return loadExercisePool()
    .then(() => renderNextExercise(options))
    .catch((error) => console.warn('renderNextExercise', error));
}

// A missing element is passed over without a message.
function onClick(id, action) {
  document.getElementById(id)?.addEventListener('click', action);
}

export function eduInit() {
  loadEduState();
  refreshScore();
  // Not awaited. The hidden start-up draw keeps a stored lesson current, so a returning
  // learner's edits are still judged by the lesson they were in.
  drawAfterPool({ keepCurrentLesson: true });
  onClick('edu-btn-start', () => {
    renderLessonsList();
    showEduView('lessons');
  });
  onClick('tab-edu', () => {
    renderLessonsList();
    showEduView('welcome');
  });
  onClick('tab-exercises', () => {
    showEduView('exercises');
    drawAfterPool();
  });
  const content = document.getElementById('ai-content');
  if (content) bindBreadcrumbs(content);
  listenEditorEvents();
  showEduView('welcome');
}
