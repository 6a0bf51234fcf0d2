// The switched-off exercises behind one door: all the rest of the page starts of them. The
// members published for callers outside the bundle, and the exercises tab's handler: the bank
// is asked for only once the tab is opened.
import { publish } from '../../page/window-contract.js';
import { exercisesManager } from './bank-lesson-view.js';
import { ExerciseBank } from './bank.js';
import { bindExerciseControls, renderNextExercise } from './random-exercise.js';
import { onExercisesTab } from './tab.js';

export function publishExercises() {
  publish({ ExerciseBank, exercisesManager });
}

export function bindExercisesTab() {
  publish({ renderNextExercise: () => renderNextExercise() });
  document.getElementById('tab-exercises')?.addEventListener('click', onExercisesTab);
  bindExerciseControls();
}
