// A fixture catalogue for page tests of behaviour that needs several lessons (locks, previous
// and next, numbering past ten, unlocking): copies of lesson l01 under the ids l01 to lNN,
// each with its own title and bank name. Twelve lessons unless the page sets
// window.__fixtureLessonCount before its script module runs. Bundled in place of
// web/src/learning/catalogue.js (see page-bundle.mjs).
import { lesson as l01, summary as l01Summary } from '../../src/learning/lessons/l01/lesson.js';
import { missions as l01Missions } from '../../src/learning/lessons/l01/rules.js';
import { keyedStepRules } from '../../src/learning/missions/step-key.js';

const l01Rules = keyedStepRules(l01, l01Missions);

const count = Number.isInteger(globalThis.__fixtureLessonCount) ? globalThis.__fixtureLessonCount : 12;
const two = (n) => String(n).padStart(2, '0');

export const LESSONS = Array.from({ length: count }, (_, i) => ({
  ...l01,
  id: `l${two(i + 1)}`,
  bankId: `${two(i + 1)}-fixture-lesson`,
  title: i === 0 ? l01.title : `درس تجريبي ${i + 1}`,
}));

export const LESSON_SUMMARIES = Object.fromEntries(LESSONS.map((lesson) => [lesson.id, l01Summary]));

export const LESSON_RULES = Object.fromEntries(LESSONS.map((lesson) => [lesson.id, l01Rules]));

export function findLesson(id) {
  return LESSONS.find((lesson) => lesson.id === id) ?? null;
}
