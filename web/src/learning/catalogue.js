// The built-in course: every lesson record with its summary text and its step rules, in
// course order. Lessons are numbered and unlocked by their position here, so the list is
// always l01 to lN with no gaps. Views take the catalogue only from this module.
import * as l01 from './lessons/l01.js';
import * as l01Rules from './lessons/l01-rules.js';
import * as l17 from './lessons/l17.js';
import * as l17Rules from './lessons/l17-rules.js';
import * as l18 from './lessons/l18.js';
import * as l18Rules from './lessons/l18-rules.js';
import * as l19 from './lessons/l19.js';
import * as l19Rules from './lessons/l19-rules.js';
import * as l20 from './lessons/l20.js';
import * as l20Rules from './lessons/l20-rules.js';

// One row per lesson, in course order: the lesson module and its rule module.
const COURSE = [
  [l01, l01Rules],
  [l17, l17Rules],
  [l18, l18Rules],
  [l19, l19Rules],
  [l20, l20Rules],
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
