// Wiring of the workbench area: the page's third load listener starts the interpreter once
// and then boots the workbench; the learning panel's combined zoom is applied as the module is
// evaluated, so the zoom values exist before the load event.
import { bootWorkbench } from './boot.js';
import { applyCombinedZoom } from './layout.js';

window.addEventListener('load', () => {
  try {
    window.brython();
  } catch (error) {
    console.warn('تعذر تشغيل Brython قبل التهيئة:', error);
  }
  bootWorkbench();
});

applyCombinedZoom();
