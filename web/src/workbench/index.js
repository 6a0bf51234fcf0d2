// Wiring of the workbench area: the start of the page's own interpreter copy, a step of the
// page's start-up (main.js runs the steps in order; the workbench's boot is in boot.js).
import { pageInterpreterLoading } from '../runner/page-interpreter.js';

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
