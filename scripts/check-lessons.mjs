// Checks every lesson of the catalogue: the records, their summaries and rule tables, and
// the test facts in each lesson's folder. Prints each fault with its lesson and field; exits
// with 1 when there is any.
import { pathToFileURL } from 'node:url';
import * as catalogue from '../web/src/learning/catalogue.js';
import { loadTestFacts, testFactsName } from './lessons/lesson-parts.mjs';
import { formatFault, validateCatalogue, validateTestData } from './lessons/lesson-validator.mjs';

export async function checkLessons() {
  const faults = validateCatalogue(catalogue);
  for (const lesson of catalogue.LESSONS) {
    const data = await loadTestFacts(lesson.id);
    if (!data) {
      faults.push({ lesson: lesson.id, field: 'test facts', message: `missing: ${testFactsName(lesson.id)}` });
      continue;
    }
    faults.push(...validateTestData(lesson, data));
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
