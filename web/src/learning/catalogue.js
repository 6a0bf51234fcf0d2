// The built-in course: every lesson record with its summary text and its step rules, in
// course order. Lessons are numbered and unlocked by their position here, so the list is
// always l01 to lN with no gaps. Views take the catalogue only from this module.
import * as l01 from './lessons/l01.js';
import * as l01Rules from './lessons/l01-rules.js';
import * as l12 from './lessons/l12.js';
import * as l12Rules from './lessons/l12-rules.js';
import * as l13 from './lessons/l13.js';
import * as l13Rules from './lessons/l13-rules.js';
import * as l14 from './lessons/l14.js';
import * as l14Rules from './lessons/l14-rules.js';
import * as l15 from './lessons/l15.js';
import * as l15Rules from './lessons/l15-rules.js';
import * as l16 from './lessons/l16.js';
import * as l16Rules from './lessons/l16-rules.js';

// One row per lesson, in course order: the lesson module and its rule module.
const COURSE = [
  [l01, l01Rules],
  [l12, l12Rules],
  [l13, l13Rules],
  [l14, l14Rules],
  [l15, l15Rules],
  [l16, l16Rules],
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
