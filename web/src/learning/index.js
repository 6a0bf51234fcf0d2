// Wiring of the learning area: starts the panel as soon as the document has been parsed,
// before the workbench boots on the window's load event, then publishes the window-level
// members through which the page's other scripts reach it.
import { eduInit } from './edu-init.js';
import { renderLessonDetail } from './lesson-page.js';
import { renderLessonsList } from './lessons-list.js';
import { showEduView } from './panel-views.js';
import { installQuizHandlers } from './quiz-answers.js';
import { renderQuiz } from './quiz-flow.js';
import { TASK_DETECTORS, TaskTracker, eduOnEditorChange, eduOnRun, eduOnToggleDirection } from './task-tracker.js';

// The tracker and its table, built as the module loads; the hooks read them from here.
window.TaskTracker = TaskTracker;
window.TASK_DETECTORS = TASK_DETECTORS;

// The quiz's arrow keys are bound here, then the tracker's detection hooks are published,
// before the panel starts.
installQuizHandlers();
window.eduOnEditorChange = eduOnEditorChange;
window.eduOnRun = eduOnRun;
window.eduOnToggleDirection = eduOnToggleDirection;

function startLearningPanel() {
  eduInit();
  window.__edu_assistant__ = { renderLessonDetail, renderLessonsList, renderQuiz, showEduView };
  window.showEduView = showEduView;
  // The exercise bank publishes renderNextExercise and binds its exercises tab here.
}

// A module script runs once the document is interactive; the wait is for a page that loads
// this module earlier.
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', startLearningPanel, { once: true });
else startLearningPanel();
