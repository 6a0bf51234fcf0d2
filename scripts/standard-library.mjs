// The interpreter's standard-library script turned into the file of indexed entries a worker
// is handed (web/src/runner/worker/standard-library.js reads it): the script is one object of
// module entries, given to the interpreter's update_VFS; the file keeps each entry as JSON.
// The interpreter's table of character names (its unicode.txt, which it would load over the
// network for a "\N{...}" escape or unicodedata) goes in as one more entry.
import { indexedFileBytes } from './indexed-file.mjs';
import { CHARACTER_NAMES_ENTRY } from '../web/src/runner/worker/standard-library.js';

const HEAD = 'var scripts = ';
const TAIL = '\n__BRYTHON__.update_VFS(scripts)';

// characterNames: the text of the interpreter's unicode.txt, or nothing.
export function standardLibraryBytes(scriptText, characterNames) {
  const start = scriptText.indexOf(HEAD);
  const end = scriptText.lastIndexOf(TAIL);
  if (start < 0 || end < start) throw new Error('the standard library script is not of the form this build reads');
  const scripts = JSON.parse(scriptText.slice(start + HEAD.length, end));
  const entries = Object.entries(scripts).map(([name, entry]) => [name, JSON.stringify(entry)]);
  if (characterNames !== undefined) entries.push([CHARACTER_NAMES_ENTRY, JSON.stringify(characterNames)]);
  return indexedFileBytes(entries);
}
