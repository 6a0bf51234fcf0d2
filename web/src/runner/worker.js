// The runner's worker: a classic script that loads the interpreter and runs one program at
// a time for the page. It writes the program's console entries back as they come, asks the
// page for input() answers, and reports how the run ended as plain data.
import { captureConsole } from './console-capture.js';
import { waitForAnswer, resetAnswer } from './input-channel.js';
import { prepareInterpreter, runProgram } from './interpreter-run.js';
import { ensureLanguageTag } from './language-tag.js';
import { installNetworkSandbox } from './network-sandbox.js';
import { INTERPRETER_FILES } from './worker-engine.js';

let inputBuffer = null; // the SharedArrayBuffer the page answers input() through
let currentRun = null; // id of the run under way

// Kept at start, so that a program that replaces them cannot cut the page off.
const postToPage = self.postMessage.bind(self);
function post(message) {
  postToPage(message);
}

// sources: the interpreter's files as the page fetched them (ArrayBuffers), or nothing, and
// the worker loads them itself.
function start(sources) {
  ensureLanguageTag(self.navigator);
  // The interpreter finds its files next to itself, not next to this script.
  self.__BRYTHON__ = { brython_path: new URL('/vendor/', self.location.href).href };
  if (Array.isArray(sources) && sources.length === INTERPRETER_FILES.length && sources.every((s) => s instanceof ArrayBuffer)) {
    const decoder = new TextDecoder();
    // Run at global scope, as importScripts would: the files declare the interpreter's globals.
    const runGlobal = self.eval;
    for (const source of sources) runGlobal(decoder.decode(source));
  } else {
    self.importScripts(...INTERPRETER_FILES);
  }
  const B = self.__BRYTHON__;
  prepareInterpreter(B);
  installNetworkSandbox(self, { worker: true });
  // Brython's input() calls the global prompt.
  self.prompt = (text) => {
    resetAnswer(inputBuffer);
    post({ type: 'input', run: currentRun, prompt: text === undefined || text === null ? '' : String(text) });
    return waitForAnswer(inputBuffer);
  };
  captureConsole(
    { push: (text) => post({ type: 'entry', run: currentRun, channel: 'log', text }) },
    { push: (text) => post({ type: 'entry', run: currentRun, channel: 'error', text }) },
    self.console,
  );
  return B;
}

let runtime = null;

self.addEventListener('message', (event) => {
  const message = event.data;
  if (!message || typeof message !== 'object') return;
  if (message.type === 'init') {
    inputBuffer = message.inputBuffer;
    try {
      runtime = start(message.sources);
      post({ type: 'ready' });
    } catch (error) {
      post({ type: 'failed', message: String(error?.message ?? error) });
    }
    return;
  }
  if (message.type === 'run' && runtime && currentRun === null) {
    currentRun = message.run;
    const outcome = runProgram(runtime, message.source);
    post({ type: 'done', run: currentRun, status: outcome.status, moduleName: outcome.moduleName, record: outcome.record ?? null });
    currentRun = null;
  }
});
