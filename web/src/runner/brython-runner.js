// Installs the in-page Python runner: the network sandbox and window.brython_run, with the
// engine that fits the page (a worker; the page thread only in a plain browser without
// Worker or SharedArrayBuffer; no engine at all in the desktop program without a worker).
// In the desktop program the host also watches each run's memory while it runs.
import { requestEmergencySave } from '../page/emergency-save.js';
import { createHostMemoryWatch, listenForMemoryStops } from './memory-stop.js';
import { installNetworkSandbox } from './network-sandbox.js';
import { createPageThreadEngine, createUnavailableEngine } from './page-thread-engine.js';
import { createBrythonRun } from './run-controller.js';
import { runLimits } from './run-limits.js';
import { WORKER_URL, createWorkerEngine, workerEngineSupported } from './worker-engine.js';

export { installNetworkSandbox };

export function assertBrythonLoaded(scope = window) {
  if (typeof scope.__BRYTHON__ === 'undefined' || typeof scope.brython !== 'function') {
    throw new Error('Brython runtime is not loaded yet.');
  }
}

export function chooseEngine(scope = window) {
  if (workerEngineSupported(scope)) {
    return createWorkerEngine({
      createWorker: () => new scope.Worker(WORKER_URL),
      prompt: (text, value) => scope.prompt(text, value),
      setTimer: (callback, ms) => scope.setTimeout(callback, ms),
      clearTimer: (id) => scope.clearTimeout(id),
    });
  }
  if (scope.hostBridge) return createUnavailableEngine();
  return createPageThreadEngine({ brython: () => scope.__BRYTHON__, target: scope.console });
}

export function installBrythonRunner(scope = window) {
  assertBrythonLoaded(scope);
  // Read before the sandbox: the engine keeps the page's own Worker constructor.
  const engine = chooseEngine(scope);
  installNetworkSandbox(scope);
  const core = scope.hostBridge?.core;
  const hostInvoke = typeof core?.invoke === 'function' ? core.invoke.bind(core) : null;
  const brythonRun = createBrythonRun({
    engine,
    now: () => scope.performance.now(),
    setTimer: (callback, ms) => scope.setTimeout(callback, ms),
    clearTimer: (id) => scope.clearTimeout(id),
    confirm: (text) => scope.confirm(text),
    readMemory: () => scope.performance?.memory?.usedJSHeapSize ?? 0,
    formatter: () => scope.ErrorFormatter ?? null,
    limits: () => runLimits(scope),
    memoryWatch: hostInvoke ? createHostMemoryWatch(hostInvoke) : undefined,
  });
  if (hostInvoke) listenForMemoryStops({ target: scope, brythonRun, save: requestEmergencySave });
  scope.brython_run = brythonRun;
  // The first run should not wait for the interpreter to load in the worker.
  engine.warmUp();
}
