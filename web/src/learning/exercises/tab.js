// The exercises tab's one click handler: the side panel's learning content with the exercises
// view, the bank lesson of the published manager and the random exercise. The tab is disabled
// in this version, so it never runs; it is bound all the same.
import { published } from '../../page/window-contract.js';
import { showEduView } from '../panel-views.js';
import { drawWhenPoolLoaded, renderNextExercise } from './random-exercise.js';

const MANAGER_WAIT_MS = 50;

function setDisplay(id, display) {
  const el = document.getElementById(id);
  if (el) el.style.display = display;
}

export function onExercisesTab() {
  document.querySelectorAll('.ai-tab-btn').forEach((tab) => tab.classList.toggle('ai-tab-active', tab.id === 'tab-exercises'));
  setDisplay('ai-chat-panel', 'none');
  setDisplay('ai-content', '');
  setDisplay('edu-zoom-wrap', '');
  setDisplay('aic-zoom-wrap', 'none');
  showEduView('exercises');
  drawWhenPoolLoaded();
  // The published manager, read at each click: a page may replace it.
  const manager = published('exercisesManager');
  const container = document.getElementById('edu-exercises-container');
  if (typeof manager?.init === 'function') {
    setDisplay('edu-exercises-container', '');
    setDisplay('edu-exercise-body', 'none');
    Promise.resolve(manager.init()).catch((error) => console.warn('exercisesManager.init', error));
    setTimeout(() => {
      if (container && container.firstElementChild) return;
      setDisplay('edu-exercises-container', 'none');
      setDisplay('edu-exercise-body', '');
      renderNextExercise();
    }, MANAGER_WAIT_MS);
  } else {
    setDisplay('edu-exercises-container', 'none');
    setDisplay('edu-exercise-body', '');
    renderNextExercise();
  }
}
