// The built-in course: every lesson record with its summary text and its step rules, in
// course order. Lessons are numbered and unlocked by their position here, so the list is
// always l01 to lN with no gaps. Views take the catalogue only from this module.
import * as l01 from './lessons/l01.js';
import * as l01Rules from './lessons/l01-rules.js';
import * as l02 from './lessons/l02.js';
import * as l02Rules from './lessons/l02-rules.js';
import * as l03 from './lessons/l03.js';
import * as l03Rules from './lessons/l03-rules.js';
import * as l04 from './lessons/l04.js';
import * as l04Rules from './lessons/l04-rules.js';
import * as l05 from './lessons/l05.js';
import * as l05Rules from './lessons/l05-rules.js';
import * as l06 from './lessons/l06.js';
import * as l06Rules from './lessons/l06-rules.js';
import * as l07 from './lessons/l07.js';
import * as l07Rules from './lessons/l07-rules.js';
import * as l08 from './lessons/l08.js';
import * as l08Rules from './lessons/l08-rules.js';
import * as l09 from './lessons/l09.js';
import * as l09Rules from './lessons/l09-rules.js';
import * as l10 from './lessons/l10.js';
import * as l10Rules from './lessons/l10-rules.js';
import * as l11 from './lessons/l11.js';
import * as l11Rules from './lessons/l11-rules.js';

// One row per lesson, in course order: the lesson module and its rule module.
const COURSE = [
  [l01, l01Rules],
  [l02, l02Rules],
  [l03, l03Rules],
  [l04, l04Rules],
  [l05, l05Rules],
  [l06, l06Rules],
  [l07, l07Rules],
  [l08, l08Rules],
  [l09, l09Rules],
  [l10, l10Rules],
  [l11, l11Rules],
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
