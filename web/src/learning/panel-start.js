// The learning panel's one-time start-up: stored state and score first, then the buttons,
// the breadcrumbs and the viewers' zoom and direction, and the welcome view last.
import { listenEditorEvents } from './code-viewer.js';
import { hasHostInvoke, invokeCommand } from '../page/host-bridge.js';
import { bindBreadcrumbs, openView, renderView, showEduView } from './panel-views.js';
import { checkStorageKept, loadEduState, refreshScore } from './progress-store.js';
import { loadExercisePool, renderNextExercise } from './exercises/random-exercise.js';

// A failed draw is only a console warning: the panel goes on without it.
function drawAfterPool(options) {
  return loadExercisePool()
    .then(() => renderNextExercise(options))
    .catch((error) => console.warn('renderNextExercise', error));
}

// The hidden draw's 60 bank requests wait until the page has loaded and drawn its first frame:
// the window's first paint needs none of them. A page that never paints (a hidden window)
// still gets them a second after load.
const DRAW_FALLBACK_MS = 1000;
function afterFirstFrame(action) {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    action();
  };
  const start = () => {
    requestAnimationFrame(() => setTimeout(once, 0));
    setTimeout(once, DRAW_FALLBACK_MS);
  };
  if (document.readyState === 'complete') start();
  else window.addEventListener('load', start, { once: true });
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
  refreshScore();
  // Not awaited: a data folder that cannot keep the progress is told when the host answers.
  checkStorageKept(hostInvoke());
  // Not awaited. The hidden start-up draw keeps a stored lesson current, so a returning
  // learner's edits are still judged by the lesson they were in.
  afterFirstFrame(() => drawAfterPool({ keepCurrentLesson: true }));
  onClick('edu-btn-start', () => openView('lessons'));
  onClick('tab-edu', () => {
    renderView('lessons');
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
