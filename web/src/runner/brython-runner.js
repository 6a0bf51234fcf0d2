// Installs the in-page Python runner: the network sandbox and the runner `brython_run`, with the
// engine that fits the page (a worker; the page thread only in a plain browser without
// Worker or SharedArrayBuffer; no engine at all in the desktop program without a worker).
// In the desktop program the host also watches each run's memory while it runs.
import { requestEmergencySave } from '../page/emergency-save.js';
import { hasHost, hasHostInvoke, invokeCommand } from '../page/host-bridge.js';
import { createHostMemoryWatch, listenForMemoryStops } from './memory-stop.js';
import { installNetworkSandbox } from './worker/network-sandbox.js';
import { afterOutputShown } from './output-shown.js';
import { loadPageInterpreter } from './page-interpreter.js';
import { createPageThreadEngine, createUnavailableEngine } from './page-thread-engine.js';
import { pageErrorFormatter } from './errors/page-error-formatter.js';
import { createBrythonRun } from './run-controller.js';
import { runLimits, workerStartLimit } from './run-limits.js';
import { createWorkerEngine, workerEngineSupported } from './worker-engine.js';
import {
  COMPILED_LIBRARY_FILE, HANDED_FILES, MORE_LIBRARY_FILE, WORKER_URL,
} from './worker/worker-protocol.js';

async function fetchFile(scope, path) {
  const response = await scope.fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return response.blob();
}

// The files a worker is handed, as Blobs (every worker is handed the same ones, and reads
// them itself), then the compiled library modules when they can be had (without them a
// worker compiles what a program imports).
async function fetchInterpreter(scope) {
  const [buffers, library] = await Promise.all([
    Promise.all(HANDED_FILES.map((path) => fetchFile(scope, path))),
    fetchFile(scope, COMPILED_LIBRARY_FILE).catch(() => null),
  ]);
  return library ? [...buffers, library] : buffers;
}

export { installNetworkSandbox };

export function chooseEngine(scope = window) {
  if (workerEngineSupported(scope)) {
    return createWorkerEngine({
      createWorker: () => new scope.Worker(WORKER_URL),
      prompt: (text, value) => scope.prompt(text, value),
      beforePrompt: (go) => afterOutputShown(scope, go),
      now: () => scope.performance.now(),
      setTimer: (callback, ms) => scope.setTimeout(callback, ms),
      clearTimer: (id) => scope.clearTimeout(id),
      fetchSources: typeof scope.fetch === 'function' ? () => fetchInterpreter(scope) : null,
      fetchMoreLibrary: typeof scope.fetch === 'function' ? () => fetchFile(scope, MORE_LIBRARY_FILE) : null,
      startLimit: () => workerStartLimit(scope),
      locks: scope.navigator?.locks ?? null,
    });
  }
  if (hasHost) return createUnavailableEngine();
  return createPageThreadEngine({
    brython: () => scope.__BRYTHON__,
    load: () => loadPageInterpreter(scope),
  });
}

const engines = new WeakMap(); // scope -> its one engine

// The page's engine, made at the first call. A worker starts loading the interpreter at once,
// so it is ready by the first run; the page's own copy waits until the page has loaded.
export function startEngine(scope = window) {
  if (!engines.has(scope)) {
    // Read before the sandbox: the engine keeps the page's own Worker constructor.
    const engine = chooseEngine(scope);
    engines.set(scope, engine);
    if (workerEngineSupported(scope)) engine.warmUp();
  }
  return engines.get(scope);
}

// Returns the runner, for the wiring to publish.
export function installBrythonRunner(scope = window) {
  const engine = startEngine(scope);
  installNetworkSandbox(scope);
  const brythonRun = createBrythonRun({
    engine,
    now: () => scope.performance.now(),
    setTimer: (callback, ms) => scope.setTimeout(callback, ms),
    clearTimer: (id) => scope.clearTimeout(id),
    confirm: (text) => scope.confirm(text),
    readMemory: () => scope.performance?.memory?.usedJSHeapSize ?? 0,
    formatter: () => pageErrorFormatter,
    limits: () => runLimits(scope),
    memoryWatch: hasHostInvoke ? createHostMemoryWatch(invokeCommand) : undefined,
  });
  if (hasHostInvoke) listenForMemoryStops({ target: scope, brythonRun, save: requestEmergencySave });
  // The first run should not wait for the interpreter to load.
  engine.warmUp();
  return brythonRun;
}
