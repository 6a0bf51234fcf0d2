// Readings of lesson records that several views share, covering the older record forms: a
// flat list of step texts as one mission, missions without a title or steps, and steps
// given as records of id and text.
import { toArabicIndicNumber } from './arabic-digits.js';

// Arabic-Indic numerals up to ten, Western digits after, as the lessons list numbers its cards.
const defaultMissionTitle = (index) => `المهمة ${toArabicIndicNumber(index + 1)}`;

// The lesson's missions as records of title and steps. The missions are records exactly when
// the first entry of `tasks` is a record or a list; otherwise `tasks` (flat or empty) is the
// step list of one mission.
export function missionsOf(lesson) {
  const tasks = Array.isArray(lesson?.tasks) ? lesson.tasks : [];
  const first = tasks[0];
  if (first === null || typeof first !== 'object') return [{ title: defaultMissionTitle(0), steps: tasks }];
  return tasks.map((task, index) => ({
    title: task?.title ?? defaultMissionTitle(index),
    steps: Array.isArray(task?.steps) ? task.steps : [],
  }));
}

// A step's text: the step itself when it is text, else its `text` (empty when missing).
export function stepText(step) {
  if (typeof step === 'string') return step;
  return typeof step?.text === 'string' ? step.text : '';
}
