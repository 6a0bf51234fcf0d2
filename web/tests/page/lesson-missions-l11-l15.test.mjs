// The missions of lessons l11 to l15 walked in the real page (see the walk's own notes).
import { LESSONS } from '../../src/learning/catalogue.js';
import { walkLessonMissions } from '../support/lesson-missions-walk.mjs';

walkLessonMissions(LESSONS.slice(10, 15));
