// The page's mission tracker and its hooks: after every edit, clean run and direction toggle
// it tests the current lesson's step rules and ticks or unticks their step keys, one point per
// key won or lost.
import { published } from '../../page/window-contract.js';
import { LESSON_RULES } from '../catalogue.js';
import { renderMissions, updateTasksProgress } from './view.js';
import { awardAndSave, deductPoints, eduState, getLessonProgress, saveEduState } from '../progress-store.js';
import { createMissionTracker, createTrackerHooks } from './tracker.js';
import { buildStepRuleTable } from './step-rules.js';

// Built from every lesson's rule table when the module loads.
export const TASK_DETECTORS = buildStepRuleTable(LESSON_RULES);
export const TaskTracker = createMissionTracker(TASK_DETECTORS);

const pageHooks = createTrackerHooks({
  getTracker: () => TaskTracker,
  currentLessonId: () => eduState.currentLessonId ?? null,
  store: {
    getLessonProgress: (lessonId) => getLessonProgress(lessonId),
    awardAndSave: (amount) => awardAndSave(amount),
    deductPoints: (amount) => deductPoints(amount),
    saveEduState: () => saveEduState(),
  },
  rebuild: (lessonId) => {
    renderMissions(lessonId);
    updateTasksProgress(lessonId);
  },
  editorText: () => {
    const editor = published('_editorInstance');
    return editor && typeof editor.getValue === 'function' ? editor.getValue() : null;
  },
});

export const { detectTaskProgress, eduOnEditorChange, eduOnRun, eduOnToggleDirection } = pageHooks;
