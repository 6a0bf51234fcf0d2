// Wiring of the runner area: connects its modules to the page.
import { publish } from '../page/window-contract.js';
import { MEASURE_FONT } from './error-formatter.js';
import { installBrythonRunner, startEngine } from './brython-runner.js';
import { pageErrorFormatter } from './page-error-formatter.js';

// --- Error report: window.ErrorFormatter, installed as this module is evaluated (before load).
// Canvas measuring does not wait for a web font, so the code font is asked for now; the
// page's load event waits for it, and so comes before any run can be measured.
document.fonts?.load(MEASURE_FONT).catch((problem) => console.warn('code font not loaded for error carets', problem));
publish({ ErrorFormatter: pageErrorFormatter });

// --- The runner's worker loads the interpreter in the background from the moment the
// window is shown (the document is parsed), so that it is ready before the first run.
document.addEventListener('DOMContentLoaded', () => {
  try {
    startEngine();
  } catch (error) {
    console.error('Failed to initialize Brython runner:', error);
  }
});

// --- The in-page Python runner: installed by the page's second load listener, before the
// interpreter is started.
window.addEventListener('load', () => {
  try {
    publish({ brython_run: installBrythonRunner() });
  } catch (error) {
    console.error('Failed to initialize Brython runner:', error);
  }
});
