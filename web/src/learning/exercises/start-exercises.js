// The switched-off exercises behind one door: all the rest of the page starts of them. The
// hidden random draw once the page has drawn its first frame, and the members published for
// callers outside the bundle with the exercises tab's handler.
import { publish } from '../../page/window-contract.js';
import { exercisesManager } from './bank-lesson-view.js';
import { ExerciseBank } from './bank.js';
import { bindExerciseControls, drawWhenPoolLoaded, renderNextExercise } from './random-exercise.js';
import { onExercisesTab } from './tab.js';

// The draw's 60 bank requests wait until the page has loaded and drawn its first frame: the
// window's first paint needs none of them. A page that never paints (a hidden window) still
// gets them a second after load.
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

// Not awaited. The draw leaves the current lesson as the panel's start-up chose it.
export function drawHiddenExercise() {
  afterFirstFrame(() => drawWhenPoolLoaded({ keepCurrentLesson: true }));
}

export { bindExerciseControls };

export function publishExercises() {
  publish({ ExerciseBank, exercisesManager });
}

export function bindExercisesTab() {
  publish({ renderNextExercise: () => renderNextExercise() });
  document.getElementById('tab-exercises')?.addEventListener('click', onExercisesTab);
}
