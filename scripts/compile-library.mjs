// Compiles the interpreter's library modules a learner's program is likely to import (and the
// modules they import) into one file of compiled code, which every runner worker is handed
// with the interpreter. An import then only runs the module's body, which makes a fresh
// module object in that worker; without it each worker compiled the modules from their
// Python sources again at every run. The modules are listed in the order a waiting worker
// imports them ahead of its program. The modules are compiled here by the interpreter itself,
// in node, prepared as the worker prepares it, and the result is kept under build/ for as
// long as its inputs stay the same.
import { createHash, webcrypto } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { indexedFileBytes } from './indexed-file.mjs';
import { installCompiledLibrary } from '../web/src/runner/worker/compiled-library.js';
import { prepareInterpreter } from '../web/src/runner/worker/interpreter-run.js';
import { importIntoInterpreter } from '../web/src/runner/worker/library-preload.js';

const root = fileURLToPath(new URL('..', import.meta.url));
const brythonDir = join(root, 'node_modules', 'brython');
// The runner's code that prepares the interpreter (and may mend the library's sources).
const runnerDir = join(root, 'web', 'src', 'runner');
const cacheDir = join(root, 'build', 'compiled-library');

export const COMPILED_LIBRARY_FILE = 'brython_compiled.txt';

// What beginners import; every module these import on the way is compiled too.
export const LIBRARY_MODULES = Object.freeze([
  'random', 'math', 'time', 'datetime', 'string', 'collections', 'itertools', 'functools',
  'statistics', 're', 'json', 'copy',
]);

// Enough of a worker's global scope for the interpreter to start and run the modules' bodies.
function workerLikeContext() {
  class WorkerNavigator {}
  const quiet = () => {};
  const context = {
    console: { log: quiet, error: quiet, warn: quiet, info: quiet, debug: quiet },
    navigator: Object.assign(new WorkerNavigator(), { language: 'en', userAgent: 'node' }),
    WorkerNavigator,
    WorkerGlobalScope: function WorkerGlobalScope() {},
    importScripts() { throw new Error('no scripts at build time'); },
    location: { href: 'http://localhost/index.html', origin: 'http://localhost', protocol: 'http:' },
    addEventListener: quiet,
    removeEventListener: quiet,
    performance,
    crypto: globalThis.crypto ?? webcrypto, // Node 18 has no global one
    setTimeout,
    clearTimeout,
    TextDecoder,
    TextEncoder,
    URL,
    Event,
    EventTarget,
  };
  for (const name of ['Node', 'Element', 'HTMLElement', 'Document', 'Window']) context[name] = class {};
  context.self = context;
  context.globalThis = context;
  return vm.createContext(context);
}

const interpreterFiles = () => ['brython.js', 'brython_stdlib.js'].map((name) => join(brythonDir, name));

function inputsHash() {
  const hash = createHash('sha256').update(JSON.stringify(LIBRARY_MODULES));
  const runnerFiles = readdirSync(runnerDir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => join(entry.parentPath ?? entry.path, entry.name))
    .sort();
  const layout = fileURLToPath(new URL('./indexed-file.mjs', import.meta.url));
  for (const path of [...interpreterFiles(), ...runnerFiles, fileURLToPath(import.meta.url), layout]) {
    hash.update(readFileSync(path)).update('\0');
  }
  return hash.digest('hex');
}

// A fresh interpreter in node, with the compiled modules when given, prepared as the worker
// prepares it.
function workerLikeInterpreter(library = null) {
  const context = workerLikeContext();
  context.__BRYTHON__ = { brython_path: 'http://localhost/vendor/' };
  for (const path of interpreterFiles()) vm.runInContext(readFileSync(path, 'utf8'), context, { filename: path });
  const B = context.__BRYTHON__;
  if (library) installCompiledLibrary(B, library.buffer.slice(library.byteOffset, library.byteOffset + library.byteLength));
  // The library's sources as the worker mends them, so the compiled code is the mended one.
  prepareInterpreter(B, context.console);
  return B;
}

// { name: compiled code } of the modules and what they import, compiled by the interpreter,
// in the order a waiting worker imports them one by one: as the interpreter finished them,
// each after what it imports, but a module that cannot be imported alone at its place (one
// inside an import cycle, as genericpath, which needs os done first) after the others.
export function compileModules(names = LIBRARY_MODULES) {
  const B = workerLikeInterpreter();
  const already = new Set(Object.keys(B.precompiled));
  for (const name of names) {
    try {
      B.runPythonSource(`import ${name}`);
    } catch (error) {
      throw new Error(`compiling the library module ${name} failed: ${error?.args?.[0] ?? error?.message ?? error}`);
    }
  }
  // In the order the interpreter finished them, each after what it imports.
  const compiled = {};
  for (const name of Object.keys(B.precompiled)) {
    if (!already.has(name)) compiled[name] = B.precompiled[name];
  }
  return preloadOrder(compiled);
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
// { name: [start, end, isPackage] } of byte ranges, then the modules' code one after another.
export function libraryBytes(compiled) {
  return indexedFileBytes(Object.entries(compiled).map(([name, entry]) => (
    Array.isArray(entry) ? [name, entry[0], 1] : [name, entry])));
}

// Writes the file into dir, from the kept copy when the inputs are as they were.
export function writeCompiledLibrary(dir) {
  const kept = join(cacheDir, `${inputsHash()}.txt`);
  let bytes;
  if (existsSync(kept)) {
    bytes = readFileSync(kept);
  } else {
    bytes = libraryBytes(compileModules());
    // One copy is kept: the one of the inputs in force.
    rmSync(cacheDir, { recursive: true, force: true });
    mkdirSync(cacheDir, { recursive: true });
    writeFileSync(kept, bytes);
  }
  writeFileSync(join(dir, COMPILED_LIBRARY_FILE), bytes);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] ?? join(root, 'web', 'vendor');
  writeCompiledLibrary(dir);
  console.log(`compiled library modules written to ${join(dir, COMPILED_LIBRARY_FILE)}`);
}
