// The built-in course: every lesson record with its summary text and its step rules, in
// course order. Lessons are numbered and unlocked by their position here, so the list is
// always l01 to lN with no gaps. Views take the catalogue only from this module.
import * as l01 from './lessons/l01.js';
import * as l01Rules from './lessons/l01-rules.js';

// One row per lesson, in course order: the lesson module and its rule module.
const COURSE = [
  [l01, l01Rules],
];

export const LESSONS = COURSE.map(([module]) => module.lesson);

// Lesson id → the text of the lesson page's summary card.
export const LESSON_SUMMARIES = Object.fromEntries(COURSE.map(([module]) => [module.lesson.id, module.summary]));

// Lesson id → the lesson's rule table, one rule per mission step.
export const LESSON_RULES = Object.fromEntries(COURSE.map(([module, rules]) => [module.lesson.id, rules.rules]));

// The first lesson whose id is the one sought, or null.
export function findLesson(id) {
  return LESSONS.find((lesson) => lesson.id === id) ?? null;
}
