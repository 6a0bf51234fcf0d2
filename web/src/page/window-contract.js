// Every name the page publishes or reads on `window` beyond the browser's own: its surface for
// the host, the inline scripts of index.html, the page tests and the two top areas, which must
// not import each other. In the page's bundle this is the only module that writes or reads
// them; inside the bundle, modules import each other. The one other reader and writer is the
// chat panel's operations (learning/chat/chat-panel.js), which the build inlines into
// index.html with the side panel's script, outside the bundle, and which are handed the window;
// they keep to the names listed here too (the layer test checks both). One line each: who
// publishes it, and who calls it.
export const WINDOW_NAMES = Object.freeze({
  // Published by learning/index.js.
  eduOnEditorChange: 'called by workbench/editor/editor.js after every edit, with a reader of the text',
  eduOnRun: 'called by workbench/run/run-action.js after a run ends without an error',
  eduOnToggleDirection: 'called by workbench/editor/direction.js after the editor direction changes',
  showEduView: "called by the side panel's script (learning/chat/panel-script.js) when a panel tab is chosen",
  renderNextExercise: 'called by the tests to draw the next random exercise',
  __edu_assistant__: 'read by the tests: the lessons list, a lesson, its quiz, the view switch',
  setAnswerExplanationText: "read by the tests: a plain text into a quiz card's explanation box",
  TaskTracker: 'read by the tests: the mission tracker',
  TASK_DETECTORS: 'read by the tests: the step rules of every lesson',
  ExerciseBank: 'read by the tests: the exercise bank',
  exercisesManager: 'the exercises view of one bank lesson, read by learning/exercises/tab.js at each click',
  LESSONS: 'the lesson catalogue, read by nothing in the page',
  // Published by learning/exercises/bank.js once the bank has loaded.
  __exerciseBankCache: 'the loaded bank, read by nothing in the page',
  // Published by workbench/editor/editor.js and workbench/layout/zoom.js.
  _editorInstance: 'the main editor, read by learning/ and the chat panel script',
  _mainZoom: 'the editor zoom, read and written by the chat panel script',
  _eduZoomInitial: "the learning panel's zoom at start, read by the chat panel script",
  // Published by the chat panel's operations (learning/chat/chat-panel.js).
  __aicSymbolOverlay: "read by the tests: the chat code viewers' symbol overlay",
  __aicArabicOverlay: "read by the tests: the chat code viewers' keyword overlay",
  __aicArabOverlays: 'read by the tests: true once the chat has made its two overlays',
  // Set by the tests before a run, to shorten its time limits.
  __runnerTestLimits: 'read by runner/run-limits.js at the start of each run',
  // Published by runner/index.js.
  ErrorFormatter: 'read by the tests: the error report formatter',
  brython_run: 'the in-page runner, called by runner/run-in-brython.js for each run and by the tests',
  // Published by language/index.js.
  arabicKeywordOverlay: 'read by the tests: the keyword colouring overlay',
  // Published by the host's page script before any of ours runs.
  hostBridge: 'the host commands, dialogs and window calls, read by page/host-bridge.js',
  __HOST_BRIDGE_INTERNALS__: "the bridge's internals, read by the page's head script (page/head-script.js) to tell the host's bridge from a stand-in",
});

function checkedName(name) {
  if (!Object.hasOwn(WINDOW_NAMES, name)) throw new Error(`not a window name of this page: ${name}`);
  return name;
}

// Publishes each member of `values` under its own name.
export function publish(values) {
  for (const [name, value] of Object.entries(values)) window[checkedName(name)] = value;
}

// What is published under `name` now (undefined when nothing is), on the page's window or on
// the scope given (a worker's global scope, a test's stand-in).
export function published(name, scope = window) {
  return scope[checkedName(name)];
}

// Calls the hook published under `name`, if any; a failure in it only writes a warning, so
// one area's fault never breaks the other's action.
export function callHook(name, ...args) {
  const hook = published(name);
  if (typeof hook !== 'function') return;
  try {
    hook(...args);
  } catch (error) {
    console.warn(`${name} error`, error);
  }
}
