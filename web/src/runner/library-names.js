// The library modules a program names on its import lines, in the learner's Arabic or in
// Python, read without translating the program: the page tells a waiting worker to import
// them ahead, so that the program finds them done. Only names a library module can have.
import { ARABIC_TO_ENGLISH } from '../language/keyword-table.js';

const wordsFor = (english) => [english, ...ARABIC_TO_ENGLISH.filter(([, word]) => word === english).map(([arabic]) => arabic)];
const alternatives = (english) => wordsFor(english).join('|');
const NAME = '[A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)*';
// `import a, b.c as d` or `from a.b import c`, at the start of a line.
const IMPORT_LINE = new RegExp(`^[ \\t]*(?:(?:${alternatives('import')})[ \\t]+(${NAME}(?:[ \\t]+(?:${alternatives('as')})[ \\t]+[^\\s,]+)?(?:[ \\t]*,[ \\t]*${NAME}(?:[ \\t]+(?:${alternatives('as')})[ \\t]+[^\\s,]+)?)*)|(?:${alternatives('from')})[ \\t]+(${NAME})[ \\t]+(?:${alternatives('import')})[ \\t])`, 'gmu');
const MODULE = new RegExp(`^${NAME}`);
export const MOST_NAMES = 32;

// The names in the order the program imports them, each once, MOST_NAMES at most.
export function importedModuleNames(source) {
  const names = new Set();
  for (const [, list, from] of String(source ?? '').matchAll(IMPORT_LINE)) {
    const found = from ? [from] : list.split(',').map((part) => MODULE.exec(part.trim())?.[0]).filter(Boolean);
    for (const name of found) {
      if (names.size >= MOST_NAMES) return [...names];
      names.add(name);
    }
  }
  return [...names];
}
