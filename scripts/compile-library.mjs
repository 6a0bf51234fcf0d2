// Compiles the interpreter's library modules into one file of compiled code, which every
// runner worker is handed with the interpreter: an import then only runs the module's body,
// which makes a fresh module object in that worker; without it each worker compiled the
// modules from their Python sources again at every run. The modules a learner's program is
// likely to import (and the modules they import) come first, in the order a waiting worker
// imports them ahead of its program; every other module that imports in node follows. The modules are compiled here by the interpreter itself,
// in node, prepared as the worker prepares it, and the result is kept under build/ for as
// long as its inputs stay the same.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { INTERPRETER_SCRIPTS, loadBrython } from './brython-node.mjs';
import { indexedFileBytes } from './indexed-file.mjs';
import { installCompiledLibrary } from '../web/src/runner/worker/compiled-library.js';
import { prepareInterpreter } from '../web/src/runner/worker/interpreter-run.js';
import { importIntoInterpreter } from '../web/src/runner/worker/library-preload.js';

const root = fileURLToPath(new URL('..', import.meta.url));
// The runner's code that prepares the interpreter (and may mend the library's sources).
const runnerDir = join(root, 'web', 'src', 'runner');
const cacheDir = join(root, 'build', 'compiled-library');

export const COMPILED_LIBRARY_FILE = 'brython_compiled.txt';
export const MORE_LIBRARY_FILE = 'brython_compiled_more.txt';

// What beginners import; every module these import on the way is compiled too.
export const LIBRARY_MODULES = Object.freeze([
  'random', 'math', 'time', 'datetime', 'string', 'collections', 'itertools', 'functools',
  'statistics', 're', 'json', 'copy',
]);

const interpreterFiles = () => INTERPRETER_SCRIPTS.map((url) => fileURLToPath(url));

function inputsHash() {
  const hash = createHash('sha256').update(JSON.stringify(LIBRARY_MODULES));
  const runnerFiles = readdirSync(runnerDir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => join(entry.parentPath ?? entry.path, entry.name))
    .sort();
  const layout = fileURLToPath(new URL('./indexed-file.mjs', import.meta.url));
  const setUp = fileURLToPath(new URL('./brython-node.mjs', import.meta.url));
  for (const path of [...interpreterFiles(), ...runnerFiles, fileURLToPath(import.meta.url), layout, setUp]) {
    hash.update(readFileSync(path)).update('\0');
  }
  return hash.digest('hex');
}

// A fresh interpreter in node, with the compiled modules when given, prepared as the worker
// prepares it.
function workerLikeInterpreter(library = null) {
  const { B, context } = loadBrython();
  if (library) installCompiledLibrary(B, library.buffer.slice(library.byteOffset, library.byteOffset + library.byteLength));
  // The library's sources as the worker mends them, so the compiled code is the mended one.
  prepareInterpreter(B, context.console);
  return B;
}

// Imports each name into B; strict: a failure stops the build, else the module is left out.
function importEach(B, names, strict) {
  for (const name of names) {
    try {
      B.runPythonSource(`import ${name}`);
    } catch (error) {
      if (strict) throw new Error(`compiling the library module ${name} failed: ${error?.args?.[0] ?? error?.message ?? error}`);
    }
  }
}

// { name: compiled code } of what B compiled since `already`, in the order it finished them
// (each after what it imports). A module whose import failed is left out: a worker compiles
// it when a program imports it, and its import fails there as it does here.
function compiledSince(B, already) {
  const compiled = {};
  for (const name of Object.keys(B.precompiled)) {
    if (!already.has(name) && B.imported[name]) compiled[name] = B.precompiled[name];
  }
  return compiled;
}

// { name: compiled code } of the modules and what they import, compiled by the interpreter,
// in the order a waiting worker imports them one by one: as the interpreter finished them,
// each after what it imports, but a module that cannot be imported alone at its place (one
// inside an import cycle, as genericpath, which needs os done first) after the others.
export function compileModules(names = LIBRARY_MODULES) {
  const B = workerLikeInterpreter();
  const already = new Set(Object.keys(B.precompiled));
  importEach(B, names, true);
  return preloadOrder(compiledSince(B, already));
}

// Records, while B imports, the modules each module's body imports: { module: [names] }, in
// the order it imports them (a relative import as the absolute one it makes). A worker told to
// import a module ahead imports those first, one a task, rather than the whole of it in one
// long task. The importer is the module whose code runs the import (the interpreter's frame),
// not the import under way: a package's body runs inside the import of its first submodule.
function recordImports(B) {
  const imports = {};
  const original = B.$import;
  B.$import = function watched(name, ...rest) {
    const importer = B.frame_obj?.frame?.[2];
    try {
      return original.call(this, name, ...rest);
    } finally {
      const imported = String(name);
      if (typeof importer === 'string' && importer !== imported && Object.hasOwn(B.VFS, importer) && B.imported[imported]) {
        imports[importer] ??= [];
        if (!imports[importer].includes(imported)) imports[importer].push(imported);
      }
    }
  };
  return imports;
}

// A module that runs a program when imported (a package's __main__) is not imported here.
const runsAProgram = (name) => name === '__main__' || name.endsWith('.__main__');

// The two files of the whole library, so that no program waits for the compiler whatever it
// imports: usual, the modules beginners use (and what they import) in the order a waiting
// worker imports them ahead, with what every module's body imports; more, every other module
// of the library's Python sources that imports in node, which the page fetches only once a
// program imports anything. aheadNames: the modules beginners use; among: the other modules
// to try (every one of the library's Python sources when not given).
export function compileLibrary({ aheadNames = LIBRARY_MODULES, among = null } = {}) {
  const ahead = compileModules(aheadNames);
  const B = workerLikeInterpreter(libraryBytes(ahead));
  const already = new Set(Object.keys(B.precompiled));
  const others = (among ?? Object.keys(B.VFS))
    .filter((name) => !already.has(name) && !runsAProgram(name) && B.VFS[name]?.[0] === '.py');
  const imports = recordImports(B);
  // The usual modules again, for what their bodies import.
  importEach(B, [...Object.keys(ahead), ...others], false);
  return {
    usual: libraryBytes(ahead, { preload: Object.keys(ahead), imports }),
    more: libraryBytes(compiledSince(B, already)),
  };
}

// The worker's order tried on a fresh interpreter, as the worker imports.
function preloadOrder(compiled) {
  const trial = workerLikeInterpreter(libraryBytes(compiled));
  const importOne = importIntoInterpreter(trial);
  const alone = [];
  const after = [];
  for (const name of Object.keys(compiled)) {
    try {
      importOne(name);
      alone.push(name);
    } catch {
      after.push(name);
    }
  }
  return Object.fromEntries([...alone, ...after].map((name) => [name, compiled[name]]));
}

// The file the worker reads (web/src/runner/worker/compiled-library.js): one line of JSON, an index
// { name: [start, end, isPackage] } of byte ranges, then the modules' code one after another;
// preload, when given, the names a waiting worker imports ahead, in their order (`$preload`);
// imports, the modules each module's body imports (`$imports`).
export function libraryBytes(compiled, { preload = null, imports = null } = {}) {
  const modules = Object.entries(compiled).map(([name, entry]) => (
    Array.isArray(entry) ? [name, entry[0], 1] : [name, entry]));
  if (preload) modules.push(['$preload', JSON.stringify(preload)]);
  if (imports) modules.push(['$imports', JSON.stringify(imports)]);
  return indexedFileBytes(modules);
}

// Writes the two files into dir, from the kept copies when the inputs are as they were.
export function writeCompiledLibrary(dir) {
  const hash = inputsHash();
  const kept = { usual: join(cacheDir, `${hash}.txt`), more: join(cacheDir, `${hash}-more.txt`) };
  let files;
  if (existsSync(kept.usual) && existsSync(kept.more)) {
    files = { usual: readFileSync(kept.usual), more: readFileSync(kept.more) };
  } else {
    files = compileLibrary();
    // One pair is kept: the one of the inputs in force.
    rmSync(cacheDir, { recursive: true, force: true });
    mkdirSync(cacheDir, { recursive: true });
    writeFileSync(kept.usual, files.usual);
    writeFileSync(kept.more, files.more);
  }
  writeFileSync(join(dir, COMPILED_LIBRARY_FILE), files.usual);
  writeFileSync(join(dir, MORE_LIBRARY_FILE), files.more);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] ?? join(root, 'web', 'vendor');
  writeCompiledLibrary(dir);
  console.log(`compiled library modules written to ${join(dir, COMPILED_LIBRARY_FILE)}`);
}
