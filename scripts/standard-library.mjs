// The interpreter's standard-library script turned into the file of indexed entries a worker
// is handed (web/src/runner/worker/standard-library.js reads it): the script is one object of
// module entries, given to the interpreter's update_VFS; the file keeps each entry as JSON.
import { indexedFileBytes } from './indexed-file.mjs';

const HEAD = 'var scripts = ';
const TAIL = '\n__BRYTHON__.update_VFS(scripts)';

export function standardLibraryBytes(scriptText) {
  const start = scriptText.indexOf(HEAD);
  const end = scriptText.lastIndexOf(TAIL);
  if (start < 0 || end < start) throw new Error('the standard library script is not of the form this build reads');
  const scripts = JSON.parse(scriptText.slice(start + HEAD.length, end));
  return indexedFileBytes(Object.entries(scripts).map(([name, entry]) => [name, JSON.stringify(entry)]));
}
