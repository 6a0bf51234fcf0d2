// Wiring of the learning area: registers the panel's views, publishes the window-level
// members through which the page's other scripts reach it and starts the panel as soon as the
// document has been parsed, before the workbench boots on the window's load event.
import { publish } from '../page/window-contract.js';
import { LESSONS } from './catalogue.js';
import { bindExercisesTab, publishExercises } from './exercises/start-exercises.js';
import { lessonView, renderLessonDetail } from './lesson-page.js';
import { lessonsView, renderLessonsList } from './lessons-list.js';
import { TASK_DETECTORS, TaskTracker, eduOnEditorChange, eduOnRun, eduOnToggleDirection } from './missions/page-tracker.js';
import { missionsView } from './missions/view.js';
import { eduInit } from './panel-start.js';
import { registerViews, showEduView } from './panel-views.js';
import { quizView, renderQuiz, setAnswerExplanationText } from './quiz/flow.js';
import { installQuizHandlers } from './quiz/input.js';

// The learning area's step of the page's start-up.
export function startLearning() {
  registerViews([lessonsView, lessonView, missionsView, quizView]);
  // The catalogue, the exercise bank, the tracker with its table and the exercises manager,
  // for callers outside the bundle.
  publish({ LESSONS });
  publishExercises();
  publish({ TaskTracker, TASK_DETECTORS });

  // The quiz's arrow keys are bound here, then the tracker's detection hooks are published,
  // before the panel starts.
  installQuizHandlers();
  publish({ eduOnEditorChange, eduOnRun, eduOnToggleDirection });

  // A module script runs once the document is interactive; the wait is for a page that loads
  // this module earlier.
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', startLearningPanel, { once: true });
  else startLearningPanel();
}

function startLearningPanel() {
  eduInit();
  publish({
    __edu_assistant__: { renderLessonDetail, renderLessonsList, renderQuiz, showEduView },
    showEduView,
    setAnswerExplanationText,
  });
  // Publishes renderNextExercise too.
  bindExercisesTab();
}
