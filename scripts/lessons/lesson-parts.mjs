// Where a lesson's parts live: each lesson is one folder, web/src/learning/lessons/<id>/, with
// its record (lesson.js), its step rules (rules.js) and its test facts (test-facts.mjs). The
// page imports the first two through the catalogue; the test facts only the lesson check and
// the tests read, from here.
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const lessonsDir = new URL('../../web/src/learning/lessons/', import.meta.url);

// The lesson's folder, as a URL ending in "/".
export const lessonFolder = (id) => new URL(`${id}/`, lessonsDir);

export const TEST_FACTS = 'test-facts.mjs';

// The lesson's test facts file, as a URL and as a path relative to the project.
export const testFactsUrl = (id) => new URL(TEST_FACTS, lessonFolder(id));
export const testFactsName = (id) => `web/src/learning/lessons/${id}/${TEST_FACTS}`;

// The lesson's test facts, or null when the lesson has none.
export async function loadTestFacts(id) {
  const url = testFactsUrl(id);
  if (!existsSync(fileURLToPath(url))) return null;
  return (await import(url.href)).default;
}
