// The missions of lessons l06 to l10 walked in the real page (see the walk's own notes).
import { LESSONS } from '../../src/learning/catalogue.js';
import { walkLessonMissions } from '../support/lesson-missions-walk.mjs';

walkLessonMissions(LESSONS.slice(5, 10));
