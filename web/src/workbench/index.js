// Wiring of the workbench area: the page's third load listener boots the workbench and starts
// the page's own copy of the interpreter once it is there (a plain browser without a worker
// only: elsewhere the page holds no copy); the learning panel's combined zoom is applied as
// the module is evaluated, so the zoom values exist before the load event.
import { pageInterpreterLoading } from '../runner/page-interpreter.js';
import { bootWorkbench } from './boot.js';
import { applyCombinedZoom } from './layout.js';

function startPageInterpreter() {
  try {
    window.brython();
  } catch (error) {
    console.warn('تعذر تشغيل Brython قبل التهيئة:', error);
  }
}

window.addEventListener('load', () => {
  // Registered before any run can wait for the copy, so the start comes first.
  pageInterpreterLoading()?.then((loaded) => {
    if (loaded) startPageInterpreter();
  });
  bootWorkbench();
});

applyCombinedZoom();
