// Wiring of the runner area: its steps of the page's start-up (main.js runs them in order).
import { publish } from '../page/window-contract.js';
import { installBrythonRunner, startEngine } from './brython-runner.js';
import { MEASURE_FONT } from './errors/error-formatter.js';
import { pageErrorFormatter } from './errors/page-error-formatter.js';
import { pageInterpreterLoading } from './page-interpreter.js';

const RUNNER_FAILED = 'Failed to initialize Brython runner:';

// Before load. Canvas measuring does not wait for a web font, so the code font is asked for
// now; the page's load event waits for it, and so comes before any run can be measured.
export function publishErrorFormatter() {
  document.fonts?.load(MEASURE_FONT).catch((problem) => console.warn('code font not loaded for error carets', problem));
  publish({ ErrorFormatter: pageErrorFormatter });
}

// Once the document is parsed (the window is shown): the worker loads the interpreter in the
// background, so that it is ready before the first run.
export function startRunnerEngine() {
  try {
    startEngine();
  } catch (error) {
    console.error(RUNNER_FAILED, error);
  }
}

// At load, before the page's own interpreter copy is started.
export function installRunner() {
  try {
    publish({ brython_run: installBrythonRunner() });
  } catch (error) {
    console.error(RUNNER_FAILED, error);
  }
}

function runPageInterpreter() {
  try {
    window.brython();
  } catch (error) {
    console.warn('تعذر تشغيل Brython قبل التهيئة:', error);
  }
}

// At load, before the workbench boots: the page's own copy of the interpreter (a plain browser
// without a worker only: elsewhere the page holds no copy) is started once it is there. The
// wait is registered before any run can wait for the copy, so the start comes first.
export function startPageInterpreter() {
  pageInterpreterLoading()?.then((loaded) => {
    if (loaded) runPageInterpreter();
  });
}
