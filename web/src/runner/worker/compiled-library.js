// The build's compiled library modules, as the worker is handed them: one line of JSON, an
// index { name: [start, end, isPackage] } of byte ranges in what follows it (each module
// after the modules it imports), then the
// modules' compiled code (UTF-8). The interpreter's importer runs a module's code from its
// table of precompiled modules instead of compiling the module's source; each entry there is
// decoded from the bytes only when a program first imports that module, so a worker that
// imports nothing pays for the index alone.

const LINE_END = 0x0a;

// { index, body } of the file's bytes, or null when they are not of that form.
export function readCompiledLibrary(buffer) {
  if (!(buffer instanceof ArrayBuffer)) return null;
  const bytes = new Uint8Array(buffer);
  const lineEnd = bytes.indexOf(LINE_END);
  if (lineEnd < 0) return null;
  let index;
  try {
    index = JSON.parse(new TextDecoder().decode(bytes.subarray(0, lineEnd)));
  } catch {
    return null;
  }
  if (!index || typeof index !== 'object' || Array.isArray(index)) return null;
  const body = bytes.subarray(lineEnd + 1);
  for (const range of Object.values(index)) {
    const [start, end] = Array.isArray(range) ? range : [];
    if (!Number.isInteger(start) || !Number.isInteger(end) || start < 0 || end < start || end > body.length) return null;
  }
  return { index, body };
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

// Adds the modules to the interpreter's precompiled table (the interpreter keeps a package's
// code in a one-element list; it stores what it compiled itself in the same table). Returns
// the names of the modules added, in the index's order.
export function installCompiledLibrary(B, buffer) {
  const library = readCompiledLibrary(buffer);
  if (!library || !B?.precompiled) return [];
  const decoder = new TextDecoder();
  const table = B.precompiled;
  const added = [];
  for (const [name, [start, end, isPackage]] of Object.entries(library.index)) {
    if (Object.hasOwn(table, name)) continue;
    defineLazyEntry(table, name, () => {
      const code = decoder.decode(library.body.subarray(start, end));
      return isPackage ? [code] : code;
    });
    added.push(name);
  }
  return added;
}
