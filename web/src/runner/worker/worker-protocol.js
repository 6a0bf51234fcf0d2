// What the page and the runner's worker agree on, declared once for both sides: where the
// worker and the interpreter's files are, and the type of each message between them.
export const WORKER_URL = '/assets/runner-worker.js';
// The interpreter and its standard library, in the order they run, for a worker that loads
// them itself.
export const INTERPRETER_FILES = ['/vendor/brython.js', '/vendor/brython_stdlib.js'];
// What the page hands a worker instead: the interpreter, then its standard library as indexed
// entries read only when imported (standard-library.js).
export const HANDED_FILES = ['/vendor/brython.js', '/vendor/brython_stdlib.txt'];
// The build's compiled code of the library modules beginners import, handed to each worker
// after the interpreter's files when the page has it.
export const COMPILED_LIBRARY_FILE = '/vendor/brython_compiled.txt';
// The compiled code of every other library module, fetched once a program imports anything
// and handed with the order to preload.
export const MORE_LIBRARY_FILE = '/vendor/brython_compiled_more.txt';

// The page sends init on the worker's own channel (with the port, the two shared buffers and,
// when it has them, the files), then run { source, modules, library } on the port (modules: the
// names the program imports), and before it, while the worker waits, preload { modules,
// library } (import the compiled library modules ahead, the modules named first; sent again
// with other names, those come next; library: the Blob of the other compiled modules, once the
// page has it; only: a Run was pressed, these modules and no others; or preload { hold: true }:
// a program runs in another worker, import nothing after the module under way until the next
// order to preload). The worker answers on the port only: holding once it holds the lock init
// named (before it loads the interpreter, so the page can tell its end however and whenever it
// comes), ready or failed { message } once the interpreter is loaded or cannot be; on a run
// order, library-wanted when the program imports a module of the other compiled file and it
// was not handed (the page answers library { library }, null when it has none; asked while
// it waits, the page hands the file with the next order to preload), then started
// as the program begins; while the program runs, drain (its output buffer is full), sleep (the
// program waits, what it wrote is to be shown meanwhile), input { prompt } and input-more (an
// answer longer than the input buffer goes on), and done { status, moduleName, record }.
export const WORKER_MESSAGES = Object.freeze({
  init: 'init',
  run: 'run',
  preload: 'preload',
  library: 'library',
  holding: 'holding',
  ready: 'ready',
  failed: 'failed',
  libraryWanted: 'library-wanted',
  started: 'started',
  drain: 'drain',
  sleep: 'sleep',
  input: 'input',
  inputMore: 'input-more',
  done: 'done',
});
