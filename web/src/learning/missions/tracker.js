// The mission tracker (one check of a lesson's step rules ticks and unticks its step keys)
// and the detection hooks over it, built over the parts they use (the rule table, the store,
// the view's rebuild), so the page and the tests assemble them alike.
import { parseStepKey, stepKey } from './step-key.js';
import { getLine, ruleSource } from './step-rules.js';

// The tracker over a step rule table (lesson id → [{ key | id, match }]), read at every call
// so rules added to the table later take part.
export function createMissionTracker(ruleTable, { warn = (...args) => console.warn(...args) } = {}) {
  const getDetectors = (lessonId) => {
    const list = ruleTable[lessonId];
    return Array.isArray(list) ? list : [];
  };

  // Changes progress.tasksDone in place; the callback hears each added key at once. The
  // rules of one check share one reading of the code (context.source, made here if absent).
  function checkTasks(lessonId, context = {}, progress = {}, onComplete = null) {
    const result = { changed: false, completedKeys: [], removedKeys: [] };
    const list = getDetectors(lessonId);
    if (list.length === 0) return result;
    if (!context?.source) context = { ...context, source: ruleSource(context?.code) };
    const done = Array.isArray(progress?.tasksDone) ? progress.tasksDone : [];
    for (const stepRule of list) {
      const key = stepRule.key ?? stepRule.id;
      let holds;
      try {
        holds = Boolean(stepRule.match(context));
      } catch (error) {
        // A broken rule keeps its key as it was; the others are still judged, so points
        // and keys stay in step.
        warn(`task rule failed: ${lessonId} ${key}`, error);
        continue;
      }
      if (!key) continue;
      const at = done.indexOf(key);
      if (holds && at === -1) {
        done.push(key);
        result.completedKeys.push(key);
        result.changed = true;
        if (typeof onComplete === 'function') onComplete(key, lessonId);
      } else if (!holds && at !== -1) {
        done.splice(at, 1);
        result.removedKeys.push(key);
        result.changed = true;
      }
    }
    return result;
  }

  return {
    checkTasks, // one check of a lesson's rules: { changed, completedKeys, removedKeys }
    getDetectors, // a lesson's rule list, or an empty list
    hasDetectors: (lessonId) => getDetectors(lessonId).length > 0, // whether it has any
    stepKey, // "m<mission>-s<step>"
    getLine, // one trimmed line of a text
  };
}

// Raises each completed step's mission to show the step after it; never lowers.
function revealAfter(progress, completedKeys) {
  if (!progress.revealed || typeof progress.revealed !== 'object') progress.revealed = {};
  for (const key of completedKeys) {
    const parsed = parseStepKey(key);
    if (!parsed) continue;
    const current = progress.revealed[parsed.mission];
    progress.revealed[parsed.mission] = Math.max(typeof current === 'number' ? current : -1, parsed.step + 1);
  }
}

// The check with its consequences and the three hooks, over the given parts:
//  getTracker(): the tracker (absent before it is published); currentLessonId(): the lesson
//  to check; store: { getLessonProgress, awardAndSave, deductPoints, saveEduState };
//  rebuild(lessonId): redraws the missions view; editorText(): the editor's text, or null
//  when there is no editor yet.
export function createTrackerHooks({ getTracker, currentLessonId, store, rebuild, editorText, warn = (...args) => console.warn(...args) }) {
  const state = {
    lastEdit: ruleSource(''), // what the last edit hook received, read only when needed
    get lastEditorCode() { return this.lastEdit.text(); }, // its text
  };

  function detectTaskProgress(lessonId, context) {
    const tracker = getTracker();
    if (!tracker) {
      warn('TaskTracker not loaded yet');
      return;
    }
    if (lessonId == null || !tracker.hasDetectors(lessonId)) return;
    const progress = store.getLessonProgress(lessonId);
    const result = tracker.checkTasks(lessonId, context, progress, () => store.awardAndSave(1));
    revealAfter(progress, result.completedKeys);
    for (const _key of result.removedKeys) store.deductPoints(1);
    if (!result.changed) return;
    store.saveEduState();
    rebuild(lessonId);
  }

  // Runs and toggles are judged on the program in the editor now, which after a tab switch
  // is not the last edited text.
  function currentCode() {
    const text = editorText();
    return typeof text === 'string' ? text : state.lastEdit.text();
  }

  return {
    state,
    detectTaskProgress,
    // edited: the text, or a reader { text(), line(n) } over the editor's document, so that
    // rules reading a few lines do not read the whole of a long document at every key.
    eduOnEditorChange(edited) {
      const isReader = typeof edited?.text === 'function';
      const source = ruleSource(isReader || typeof edited === 'string' ? edited : '');
      state.lastEdit = source;
      const context = {
        source,
        get code() { return source.text(); },
        get codeFirstLine() { return isReader && typeof edited.line === 'function' ? String(edited.line(0) ?? '') : source.text().split('\n', 1)[0]; },
      };
      detectTaskProgress(currentLessonId(), context);
    },
    eduOnRun() {
      detectTaskProgress(currentLessonId(), { runTriggered: true, code: currentCode() });
    },
    eduOnToggleDirection() {
      detectTaskProgress(currentLessonId(), { directionToggled: true, code: currentCode() });
    },
  };
}
