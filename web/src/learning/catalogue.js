// The built-in course: every lesson record with its summary text and its step rules, in
// course order. Each lesson is one folder under lessons/: lesson.js (the record and its
// summary), rules.js (one rule a step, listed by mission; the keys come from the steps) and
// test-facts.mjs, which only the lesson check and the tests read. Lessons are numbered and
// unlocked by their position here, so the list is always l01 to lN with no gaps. Views take
// the catalogue only from this module.
import { keyedStepRules } from './missions/step-key.js';
import * as l01 from './lessons/l01/lesson.js';
import { missions as l01Rules } from './lessons/l01/rules.js';
import * as l02 from './lessons/l02/lesson.js';
import { missions as l02Rules } from './lessons/l02/rules.js';
import * as l03 from './lessons/l03/lesson.js';
import { missions as l03Rules } from './lessons/l03/rules.js';
import * as l04 from './lessons/l04/lesson.js';
import { missions as l04Rules } from './lessons/l04/rules.js';
import * as l05 from './lessons/l05/lesson.js';
import { missions as l05Rules } from './lessons/l05/rules.js';
import * as l06 from './lessons/l06/lesson.js';
import { missions as l06Rules } from './lessons/l06/rules.js';
import * as l07 from './lessons/l07/lesson.js';
import { missions as l07Rules } from './lessons/l07/rules.js';
import * as l08 from './lessons/l08/lesson.js';
import { missions as l08Rules } from './lessons/l08/rules.js';
import * as l09 from './lessons/l09/lesson.js';
import { missions as l09Rules } from './lessons/l09/rules.js';
import * as l10 from './lessons/l10/lesson.js';
import { missions as l10Rules } from './lessons/l10/rules.js';
import * as l11 from './lessons/l11/lesson.js';
import { missions as l11Rules } from './lessons/l11/rules.js';
import * as l12 from './lessons/l12/lesson.js';
import { missions as l12Rules } from './lessons/l12/rules.js';
import * as l13 from './lessons/l13/lesson.js';
import { missions as l13Rules } from './lessons/l13/rules.js';
import * as l14 from './lessons/l14/lesson.js';
import { missions as l14Rules } from './lessons/l14/rules.js';
import * as l15 from './lessons/l15/lesson.js';
import { missions as l15Rules } from './lessons/l15/rules.js';
import * as l16 from './lessons/l16/lesson.js';
import { missions as l16Rules } from './lessons/l16/rules.js';
import * as l17 from './lessons/l17/lesson.js';
import { missions as l17Rules } from './lessons/l17/rules.js';
import * as l18 from './lessons/l18/lesson.js';
import { missions as l18Rules } from './lessons/l18/rules.js';
import * as l19 from './lessons/l19/lesson.js';
import { missions as l19Rules } from './lessons/l19/rules.js';
import * as l20 from './lessons/l20/lesson.js';
import { missions as l20Rules } from './lessons/l20/rules.js';

// One row per lesson, in course order: the lesson module and its rules by mission.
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
  [l12, l12Rules],
  [l13, l13Rules],
  [l14, l14Rules],
  [l15, l15Rules],
  [l16, l16Rules],
  [l17, l17Rules],
  [l18, l18Rules],
  [l19, l19Rules],
  [l20, l20Rules],
];

export const LESSONS = COURSE.map(([module]) => module.lesson);

// Lesson id → the text of the lesson page's summary card.
export const LESSON_SUMMARIES = Object.fromEntries(COURSE.map(([module]) => [module.lesson.id, module.summary]));

// Lesson id → the lesson's rule table, one rule per mission step, keyed by its step.
export const LESSON_RULES = Object.fromEntries(COURSE.map(([module, missions]) => [module.lesson.id, keyedStepRules(module.lesson, missions)]));

// The first lesson whose id is the one sought, or null.
export function findLesson(id) {
  return LESSONS.find((lesson) => lesson.id === id) ?? null;
}
