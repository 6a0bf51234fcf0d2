// Fixture catalogue for the exercise bank's page tests: the real l01, a lesson in the older
// form banked under `bankID` (no `bankId`, no `id`), and a lesson banked under its `id`.
// Exports what web/src/learning/catalogue.js exports.
import * as l01 from '../../../src/learning/lessons/l01/lesson.js';
import { missions as l01Missions } from '../../../src/learning/lessons/l01/rules.js';
import { keyedStepRules } from '../../../src/learning/missions/step-key.js';

const l01Rules = keyedStepRules(l01.lesson, l01Missions);

const olderForm = {
  bankID: 'old-bank',
  title: 'درس بالشكل القديم',
  icon: '📜',
  level: 'مبتدئ',
  tasks: [{ title: 'مهمة قديمة', steps: ['خطوة أ', 'خطوة ب'] }],
  taskHint: 'تلميح قديم',
  questions: [{ type: 'tf', q: 'سؤال قديم', answer: true, trueLabel: 'صح', falseLabel: 'خطأ', explanation: 'شرح.' }],
};

const byId = {
  id: 'l03',
  title: 'درس بلا اسم بنك',
  icon: '📘',
  level: 'مبتدئ',
  tasks: [{ title: 'مهمة', steps: ['خطوة'] }],
  taskHint: 'تلميح',
  questions: [],
};

export const LESSONS = [l01.lesson, olderForm, byId];

export const LESSON_SUMMARIES = { l01: l01.summary };

export const LESSON_RULES = { l01: l01Rules };

export function findLesson(id) {
  return LESSONS.find((lesson) => lesson.id === id) ?? null;
}
