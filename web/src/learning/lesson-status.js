// What the lessons list shows of each lesson: its lock, its completion and its progress,
// computed from the catalogue order and the learner's progress records.

// A done lesson is one whose quiz was finished at least once.
export function isLessonDone(progress) {
  return progress?.quizDone === true;
}

// The first lesson is never locked; any other until the quiz of the lesson before it is done
// (a lesson before it without an id never is). progressOf(id) gives a lesson's progress record.
export function isLessonLocked(lessons, index, progressOf) {
  if (index <= 0) return false;
  const previousId = lessons[index - 1]?.id;
  return !(typeof previousId === 'string' && isLessonDone(progressOf(previousId)));
}

// Open: not locked, or at or before the lesson at index upTo (the current one; -1 for none).
export function isLessonOpen(lessons, index, progressOf, { upTo = -1 } = {}) {
  return !isLessonLocked(lessons, index, progressOf) || index <= upTo;
}

// Steps over all missions; a mission without a step list counts as one step.
export function lessonStepCount(lesson) {
  const tasks = Array.isArray(lesson?.tasks) ? lesson.tasks : [];
  return tasks.reduce((sum, task) => sum + (Array.isArray(task?.steps) ? task.steps.length : 1), 0);
}

// part × 100 / whole, rounded (halves upwards) and kept within 0 to 100; 0 for an empty whole.
export function percentOf(part, whole) {
  if (!(whole > 0)) return 0;
  const percent = Math.round((part * 100) / whole);
  return Number.isFinite(percent) ? Math.min(100, Math.max(0, percent)) : 0;
}

// The share of a lesson's steps that its progress counts as done.
export function lessonPercent(lesson, progress) {
  const done = Array.isArray(progress?.tasksDone) ? progress.tasksDone.length : 0;
  return percentOf(done, lessonStepCount(lesson));
}
