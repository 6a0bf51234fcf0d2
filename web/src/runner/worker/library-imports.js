// A program imports only from the interpreter's library as it is loaded: the interpreter
// would look for any other name over the network (next to the page and in its own folders),
// where the sandbox refuses, and that refusal (an English "JavascriptError" after a console
// line of the interpreter's own) reached the learner instead of the missing module. Without
// that search a misspelt name, a name of the learner's own or a module inside a package
// that has none of that name fails with the interpreter's ModuleNotFoundError. A module the
// interpreter lists in its library but does not carry with it would have to be downloaded:
// the report says that loading it is refused in safe mode.

export function libraryRefusedMessage(name) {
  return `تحميل الوحدة '${name}' محظور في وضع التشغيل الآمن، فهي غير مرفقة بالمفسر.`;
}

function listedButNotCarried(B, name) {
  const listed = B.stdlib ?? {};
  const carried = B.VFS ?? {};
  if (Object.hasOwn(carried, name)) return false;
  if (Object.hasOwn(listed, name)) return true;
  // A module of a listed package is looked for in the package's folder.
  const parent = name.includes('.') ? name.slice(0, name.lastIndexOf('.')) : '';
  return parent !== '' && !Object.hasOwn(carried, parent) && Array.isArray(listed[parent]) && listed[parent][1] !== undefined;
}

export function keepImportsInLibrary(B) {
  const { finders, builtins } = B;
  if (!finders?.path || !finders?.stdlib_static || finders.$libraryOnly) return;
  const classMethod = (fn) => builtins.classmethod.$factory(fn);
  finders.path.find_spec = classMethod(function find_spec() {
    return builtins.None;
  });
  finders.stdlib_static.find_spec = classMethod(function find_spec(cls, fullname) {
    if (!listedButNotCarried(B, String(fullname))) return builtins.None;
    const error = builtins.ImportError.$factory(libraryRefusedMessage(String(fullname)));
    error.name = fullname;
    throw error;
  });
  finders.$libraryOnly = true;
}

const IMPORT_FAILURES = new Set(['ModuleNotFoundError', 'ImportError']);

// A failed import is reported on the program's line that imports (the first line of its
// traceback; the interpreter gives such an error no line of its own), and a missing module by
// its whole name alone, as the error table's report names it.
export function placeImportFailure(record, error, source) {
  if (!record || !IMPORT_FAILURES.has(record.type)) return record;
  const placed = { ...record };
  const missing = record.type === 'ModuleNotFoundError' ? error?.name : null;
  if (typeof missing === 'string' && missing !== '') {
    placed.message = missing;
    if (placed.rawError) placed.rawError = { ...placed.rawError, message: missing };
  }
  const line = record.traceback?.lines?.[0];
  const lines = String(source).split('\n');
  if (!Number.isInteger(record.lineno) && Number.isInteger(line) && line >= 1 && line <= lines.length) {
    placed.lineno = line;
    placed.end_lineno = line;
    placed.text = lines[line - 1];
  }
  return placed;
}
