// Checks every lesson of the catalogue: the records, their summaries and rule tables, and
// that each lesson has its test data under web/tests/lessons/. Prints each fault with its
// lesson and field; exits with 1 when there is any.
import { existsSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as catalogue from '../web/src/learning/catalogue.js';
import { formatFault, validateCatalogue, validateTestData } from './lessons/lesson-validator.mjs';

const testDataDir = fileURLToPath(new URL('../web/tests/lessons/', import.meta.url));

export async function checkLessons() {
  const faults = validateCatalogue(catalogue);
  for (const lesson of catalogue.LESSONS) {
    const path = `${testDataDir}${lesson.id}.mjs`;
    if (!existsSync(path)) {
      faults.push({ lesson: lesson.id, field: 'test data', message: `missing: web/tests/lessons/${lesson.id}.mjs` });
      continue;
    }
    const { default: data } = await import(pathToFileURL(path).href);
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
