// The runner's worker: a classic script that loads the interpreter and runs one program for
// the page, once; the page then ends the worker, so no program finds what an earlier one
// left. It speaks to the page only over the port the page gave it with the interpreter's
// files (Blobs, which it reads itself and cannot change), held here from before any program
// runs: a program can post on the worker's own
// channel (through the interpreter's bridge to JavaScript), but the page does not listen
// there. Output goes through the shared output buffer, input() answers come through the
// shared input buffer. Told to while it waits for its program, the worker imports the
// library's compiled modules, those the page expects its program to import first, so that
// the program's imports find them done; a module whose import writes anything is dropped again,
// so that the program's own import writes it. A program that imports a module of the other
// compiled file waits for that file, when the page has not handed it yet; one that imports
// only what the worker holds starts at once.
import { fileReader, installCompiledLibrary, readLibraryImports } from './compiled-library.js';
import { createAnswerReader, resetAnswer } from './input-channel.js';
import { prepareInterpreter, runProgram } from './interpreter-run.js';
import { ensureLanguageTag } from './language-tag.js';
import { importAhead, needsOtherLibrary, startPreload, withImportsFirst } from './library-preload.js';
import { installNetworkSandbox } from './network-sandbox.js';
import { createOutputPause, createOutputWriter } from './output-channel.js';
import { installStandardLibrary } from './standard-library.js';
import { HANDED_FILES, INTERPRETER_FILES, WORKER_MESSAGES } from './worker-protocol.js';

// Taken before any program runs, so that one that replaces them reaches neither the port nor
// the page.
const postOnPort = MessagePort.prototype.postMessage;
const startPort = MessagePort.prototype.start;
const addListener = EventTarget.prototype.addEventListener;
const removeListener = EventTarget.prototype.removeEventListener;
const bindFunction = Function.prototype.bind;
const bind = (fn, target) => bindFunction.call(fn, target);
const Channel = self.MessageChannel;

// Runs each function given in a task of its own, in order. A message to itself rather than a
// timer: nested zero timers wait 4 ms each, which a preload of a hundred modules would add up.
function createTaskQueue() {
  const waiting = [];
  const channel = new Channel();
  addListener.call(channel.port1, 'message', () => waiting.shift()?.());
  bind(startPort, channel.port1)();
  return (fn) => {
    waiting.push(fn);
    postOnPort.call(channel.port2, null);
  };
}

// A file as the page hands it: a Blob (read here, never copied on the page) or an ArrayBuffer.
const readable = (file) => fileReader(file) !== null;
const fileText = (file) => {
  const reader = fileReader(file);
  return reader.text(0, reader.size);
};

const handedFiles = (sources) => Array.isArray(sources)
  && (sources.length === HANDED_FILES.length || sources.length === HANDED_FILES.length + 1)
  && sources.every(readable);

// sources: the interpreter and its standard library's entries as the page fetched them, then
// the compiled library modules when the page has them; or nothing, and the worker loads the
// interpreter's files itself.
function start({ sources, inputBuffer, outputBuffer }, send) {
  ensureLanguageTag(self.navigator);
  // The interpreter finds its files next to itself, not next to this script.
  self.__BRYTHON__ = { brython_path: new URL('/vendor/', self.location.href).href };
  let library = null;
  let modules = [];
  // A handed interpreter that cannot be read is loaded from its file instead.
  let interpreter = null;
  try {
    if (handedFiles(sources)) interpreter = fileText(sources[0]);
  } catch {
    interpreter = null;
  }
  if (interpreter !== null) {
    // Run at global scope, as importScripts would: the file declares the interpreter's globals.
    self.eval(interpreter);
    if (!installStandardLibrary(self.__BRYTHON__, sources[1])) self.importScripts(INTERPRETER_FILES[1]);
    library = sources[HANDED_FILES.length] ?? null;
  } else {
    self.importScripts(...INTERPRETER_FILES);
  }
  const B = self.__BRYTHON__;
  // Before any program runs: what the page handed over is only read, never sent back.
  if (library) modules = installCompiledLibrary(B, library);
  const write = createOutputWriter(outputBuffer, () => send({ type: WORKER_MESSAGES.drain }));
  // Only the interpreter's streams are the program's output: the interpreter's own console
  // lines stay in the worker's console. Nothing the modules write on their way in belongs to
  // the program.
  let preloading = false;
  let wroteAhead = false; // a module imported ahead wrote something
  const written = (channel) => (text) => {
    if (preloading) wroteAhead = true;
    else write(channel, text);
  };
  const takeWritten = () => {
    const wrote = wroteAhead;
    wroteAhead = false;
    return wrote;
  };
  // time.sleep() waits here, with what the program wrote shown during the wait.
  const wait = createOutputPause(outputBuffer, () => send({ type: WORKER_MESSAGES.sleep }));
  prepareInterpreter(B, { log: written('log'), error: written('error') }, { wait });
  installNetworkSandbox(self, { worker: true });
  const waitForAnswer = createAnswerReader(inputBuffer, () => send({ type: WORKER_MESSAGES.inputMore }));
  // Brython's input() calls the global prompt.
  self.prompt = (text) => {
    resetAnswer(inputBuffer);
    send({ type: WORKER_MESSAGES.input, prompt: text === undefined || text === null ? '' : String(text) });
    return waitForAnswer();
  };
  // only: the page names the modules to import, and no others (a Run was pressed).
  const preload = ({ only }) => {
    preloading = true;
    return startPreload(only ? [] : modules, {
      importModule: importAhead(B, takeWritten), schedule: createTaskQueue(), onEnd: () => { preloading = false; },
    });
  };
  // The other compiled modules, handed when the worker asked for them: added before any program
  // runs here, and only once.
  let added = false;
  // Of the names the page expects, only the library's own modules, each after what it imports;
  // one whose compiled code is in the other file waits for it, which the page is asked for.
  let imports = null;
  const inLibrary = (names) => {
    if (!Array.isArray(names)) return [];
    imports ??= library ? readLibraryImports(library) : {};
    const own = names.filter((name) => typeof name === 'string' && Object.hasOwn(B.VFS ?? {}, name));
    const now = added ? own : own.filter((name) => !needsOtherLibrary(B, name));
    if (now.length < own.length) send({ type: WORKER_MESSAGES.libraryWanted });
    return withImportsFirst(now, imports, (name) => Boolean(B.imported[name]));
  };
  const addLibrary = (file) => {
    if (added || !readable(file)) return;
    added = true;
    installCompiledLibrary(B, file);
  };
  // The program names a module whose compiled code is in the file not yet handed.
  const wantsLibrary = (names) => !added && Array.isArray(names) && names.some((name) => typeof name === 'string' && needsOtherLibrary(B, name));
  return {
    B, preload, inLibrary, addLibrary, wantsLibrary,
  };
}

function onInit(event) {
  const message = event.data;
  const port = event.ports?.[0];
  if (!message || typeof message !== 'object' || message.type !== WORKER_MESSAGES.init || !port) return;
  removeListener.call(self, 'message', onInit);
  const send = bind(postOnPort, port);
  let runtime = null;
  let ran = false;
  let preloader = null;
  let held = null; // the run order, while the other library file is awaited
  const begin = (order) => {
    removeListener.call(port, 'message', onRun);
    send({ type: WORKER_MESSAGES.started });
    const outcome = runProgram(runtime.B, String(order.source));
    send({ type: WORKER_MESSAGES.done, status: outcome.status, moduleName: outcome.moduleName, record: outcome.record ?? null });
  };
  const onRun = (runEvent) => {
    const order = runEvent.data;
    if (!ran && runtime && order?.type === WORKER_MESSAGES.preload) {
      // A program runs in another worker meanwhile: its processor is not taken.
      if (order.hold === true) {
        preloader?.hold();
        return;
      }
      runtime.addLibrary(order.library);
      const only = order.only === true;
      preloader ??= runtime.preload({ only });
      preloader.resume();
      preloader.prefer(runtime.inLibrary(order.modules), { only });
      return;
    }
    if (held && order?.type === WORKER_MESSAGES.library) {
      runtime.addLibrary(order.library);
      begin(held);
      return;
    }
    if (ran || !runtime || !order || order.type !== WORKER_MESSAGES.run) return;
    ran = true;
    preloader?.stop();
    runtime.addLibrary(order.library);
    if (runtime.wantsLibrary(order.modules)) {
      held = order;
      send({ type: WORKER_MESSAGES.libraryWanted });
      return;
    }
    begin(order);
  };
  addListener.call(port, 'message', onRun);
  bind(startPort, port)();
  const load = () => {
    try {
      runtime = start(message, send);
    } catch (error) {
      send({ type: WORKER_MESSAGES.failed, message: String(error?.message ?? error) });
      return;
    }
    send({ type: WORKER_MESSAGES.ready });
  };
  // The lock the page named is held from before the interpreter loads until the worker ends: the
  // page, granted it then, knows the worker has gone, however it went, loaded or not.
  const locks = self.navigator?.locks;
  if (typeof message.lock !== 'string' || typeof locks?.request !== 'function') {
    load();
    return;
  }
  let loading = false;
  const loadOnce = () => {
    if (loading) return;
    loading = true;
    load();
  };
  try {
    locks.request(message.lock, () => {
      send({ type: WORKER_MESSAGES.holding });
      loadOnce();
      return new Promise(() => {});
    }).catch(loadOnce);
  } catch {
    loadOnce();
  }
}

self.addEventListener('message', onInit);
