// Wiring of the runner area: connects its modules to the page.

// The in-page Python runner: installed by the page's second load listener, before the
// interpreter is started.
import { installBrythonRunner } from './brython-runner.js';

window.addEventListener('load', () => {
  try {
    installBrythonRunner();
  } catch (error) {
    console.error('Failed to initialize Brython runner:', error);
  }
});
