// The interpreter's standard library as the page hands it to a worker (a Blob, read a part at
// a time): the file of indexed entries the build makes from the library's script (one line
// of JSON, an index { name: [start, end] } of byte ranges, then each module's entry as JSON,
// `$timestamp` among them, and `$unicodedb`, the interpreter's table of character names).
// Running that script costs each worker as much as the interpreter itself, for the sources of
// some 500 modules of which a program imports a few; here each entry is parsed only when the
// interpreter first looks it up, and the interpreter's table is as the script would leave it.
import { defineLazyEntry, readCompiledLibrary } from './compiled-library.js';

const TIMESTAMP = '$timestamp';
// The interpreter loads its character names (for a "\N{...}" escape, unicodedata and the
// unicode_escape codec) over the network, which the worker has not: "\N{EM DASH}" ended the
// program before its first line. They are read from the file when first looked up.
export const CHARACTER_NAMES_ENTRY = '$unicodedb';
const isModule = (name) => name !== TIMESTAMP && name !== CHARACTER_NAMES_ENTRY;

// Installs the library into the interpreter's table. False when the bytes are not of that form
// (nothing is installed then).
export function installStandardLibrary(B, buffer) {
  const file = readCompiledLibrary(buffer);
  if (!file || !B || typeof B !== 'object' || !Object.hasOwn(file.index, TIMESTAMP)) return false;
  const entry = ([start, end]) => JSON.parse(file.text(start, end));
  let timestamp;
  try {
    timestamp = entry(file.index[TIMESTAMP]);
  } catch {
    return false;
  }
  const table = {};
  for (const [name, range] of Object.entries(file.index)) {
    if (isModule(name)) defineLazyEntry(table, name, () => Object.assign(entry(range), { timestamp }));
  }
  const names = file.index[CHARACTER_NAMES_ENTRY];
  if (names) defineLazyEntry(B, 'unicodedb', () => entry(names));
  B.use_VFS = true;
  B.VFS = table;
  B.stdlib_module_names = Object.keys(table);
  return true;
}
