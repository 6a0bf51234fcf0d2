// Checks every lesson of the catalogue: the records, their summaries and rule tables, and
// the test facts in each lesson's folder, its mission programs judged by its rules. Prints
// each fault with its lesson and field; exits with 1 when there is any.
import { pathToFileURL } from 'node:url';
import * as catalogue from '../web/src/learning/catalogue.js';
import { loadTestFacts, testFactsName } from './lessons/lesson-parts.mjs';
import { missionFactFaults } from './lessons/mission-facts.mjs';
import { formatFault, validateCatalogue, validateTestData } from './lessons/lesson-validator.mjs';

// lessons: the catalogue's exports, the page's own unless given.
export async function checkLessons(lessons = catalogue) {
  const faults = validateCatalogue(lessons);
  for (const lesson of lessons.LESSONS) {
    const data = await loadTestFacts(lesson.id);
    if (!data) {
      faults.push({ lesson: lesson.id, field: 'test facts', message: `missing: ${testFactsName(lesson.id)}` });
      continue;
    }
    const dataFaults = validateTestData(lesson, data);
    faults.push(...dataFaults);
    const rules = lessons.LESSON_RULES?.[lesson.id];
    if (dataFaults.length === 0 && Array.isArray(rules)) faults.push(...missionFactFaults(lesson, rules, data));
  }
  return faults;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const faults = await checkLessons();
  for (const fault of faults) console.error(formatFault(fault));
  if (faults.length > 0) {
    console.error(`${faults.length} fault(s) in the lessons`);
    process.exit(1);
  }
  console.log(`${catalogue.LESSONS.length} lesson(s) checked`);
}
