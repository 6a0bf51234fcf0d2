// The front-end module and the page's start-up order, step by step. A module script runs once
// the document is parsed, so the first steps run at once; the engine starts when the document
// announces it is parsed; the rest waits for the window's load event. Nothing else starts
// work: the areas' modules only declare things until a step here calls them.
import { publishKeywordOverlay } from './language/index.js';
import { startLearning } from './learning/index.js';
import { removeLoader } from './loader.js';
import {
  installRunner, publishErrorFormatter, startPageInterpreter, startRunnerEngine,
} from './runner/index.js';
// The workbench's wiring is its boot; its zoom is set before load on its own, as the learning
// panel reads the zoom values as it starts.
import { bootWorkbench } from './workbench/boot.js';
import { applyCombinedZoom } from './workbench/layout/zoom.js';

const AT_ONCE = [
  publishKeywordOverlay, // for the page tests, which read it on the window from the start
  startLearning, // its window members and hooks, then the panel itself
  publishErrorFormatter,
  applyCombinedZoom, // the learning panel's zoom values exist before load
];
const ON_PARSED = [startRunnerEngine];
const ON_LOAD = [installRunner, startPageInterpreter, bootWorkbench, removeLoader];

for (const step of AT_ONCE) step();
// One listener a step, as each area had its own: a step that throws stops none of the others.
for (const step of ON_PARSED) document.addEventListener('DOMContentLoaded', () => step());
for (const step of ON_LOAD) window.addEventListener('load', () => step());
