// The build's compiled library modules, as the worker is handed them: one line of JSON, an
// index { name: [start, end, isPackage] } of byte ranges in what follows it (the modules a
// waiting worker imports ahead first, each after the modules it imports, `$preload`, the
// list of them, and `$imports`, what each module's body imports), then the modules' compiled
// code (UTF-8). The interpreter's importer runs a
// module's code from its table of precompiled modules instead of compiling the module's
// source; each entry there is read from the file only when a program first imports that
// module, so a worker that imports nothing pays for the index alone. The page hands the files
// as Blobs, which no worker can change and which reach each worker without a copy; a worker
// reads the parts it needs itself.

const LINE_END = 0x0a;
const PRELOAD = '$preload';
const IMPORTS = '$imports';
// The learner's program runs as __main__: no code of the file ever stands for it.
const isModule = (name) => name !== PRELOAD && name !== IMPORTS && name !== '__main__';
const FIRST_LOOK = 64 * 1024; // bytes read for the index line at first, then four times more

// text(start, end) and bytes(start, end) of an ArrayBuffer, or of a Blob where one can be read
// at once (a worker's FileReaderSync); null for anything else.
export function fileReader(file) {
  const decoder = new TextDecoder();
  if (file instanceof ArrayBuffer) {
    const all = new Uint8Array(file);
    return { size: all.length, bytes: (start, end) => all.subarray(start, end), text: (start, end) => decoder.decode(all.subarray(start, end)) };
  }
  if (typeof Blob !== 'function' || !(file instanceof Blob) || typeof FileReaderSync !== 'function') return null;
  const reader = new FileReaderSync();
  return {
    size: file.size,
    bytes: (start, end) => new Uint8Array(reader.readAsArrayBuffer(file.slice(start, end))),
    text: (start, end) => reader.readAsText(file.slice(start, end), 'utf-8'),
  };
}

function lineEndOf(reader) {
  for (let look = FIRST_LOOK; ; look *= 4) {
    const at = reader.bytes(0, Math.min(look, reader.size)).indexOf(LINE_END);
    if (at >= 0) return at;
    if (look >= reader.size) return -1;
  }
}

// { index, text(start, end) } of the file (an ArrayBuffer, or a Blob in a worker), the ranges
// counted from the end of the index line; null when it is not of that form.
export function readCompiledLibrary(file) {
  const reader = fileReader(file);
  if (!reader) return null;
  let lineEnd;
  let index;
  try {
    lineEnd = lineEndOf(reader);
    if (lineEnd < 0) return null;
    index = JSON.parse(reader.text(0, lineEnd));
  } catch {
    return null;
  }
  if (!index || typeof index !== 'object' || Array.isArray(index)) return null;
  const bodyStart = lineEnd + 1;
  const bodyLength = reader.size - bodyStart;
  for (const range of Object.values(index)) {
    const [start, end] = Array.isArray(range) ? range : [];
    if (!Number.isInteger(start) || !Number.isInteger(end) || start < 0 || end < start || end > bodyLength) return null;
  }
  return { index, text: (start, end) => reader.text(bodyStart + start, bodyStart + end) };
}

// Defines table[name] as an entry read only when first looked up: read() makes its value,
// which is then kept as a plain property; a value the interpreter stores replaces it.
export function defineLazyEntry(table, name, read) {
  const keep = (value) => Object.defineProperty(table, name, { value, writable: true, enumerable: true, configurable: true });
  Object.defineProperty(table, name, {
    get() {
      const value = read();
      keep(value);
      return value;
    },
    set: keep,
    enumerable: true,
    configurable: true,
  });
}

function readJsonEntry(library, name, fallback) {
  if (!Object.hasOwn(library.index, name)) return fallback;
  try {
    return JSON.parse(library.text(...library.index[name]));
  } catch {
    return null;
  }
}

function preloadList(library, added) {
  const listed = readJsonEntry(library, PRELOAD, added);
  return Array.isArray(listed) ? listed.filter((name) => added.includes(name)) : [];
}

// { module: [the modules its body imports] } as the build found them; {} when the file has none.
export function readLibraryImports(file) {
  const library = readCompiledLibrary(file);
  const imports = library ? readJsonEntry(library, IMPORTS, {}) : {};
  return imports && typeof imports === 'object' && !Array.isArray(imports) ? imports : {};
}

// Adds the modules to the interpreter's precompiled table (the interpreter keeps a package's
// code in a one-element list; it stores what it compiled itself in the same table). Returns
// the names of the modules a waiting worker imports ahead, in their order (without such a
// list in the file, every module added).
export function installCompiledLibrary(B, file) {
  const library = readCompiledLibrary(file);
  if (!library || !B?.precompiled) return [];
  const table = B.precompiled;
  const added = [];
  for (const [name, [start, end, isPackage]] of Object.entries(library.index)) {
    if (!isModule(name) || Object.hasOwn(table, name)) continue;
    defineLazyEntry(table, name, () => {
      const code = library.text(start, end);
      return isPackage ? [code] : code;
    });
    added.push(name);
  }
  return preloadList(library, added);
}
