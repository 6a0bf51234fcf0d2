// The names the page publishes on `window`: its surface for the host, the inline scripts of
// index.html, the page tests and the two top areas, which must not import each other. This is
// the only module that writes or reads them; inside the bundle, modules import each other.
// One line each: who publishes it, and who calls it.
const WINDOW_NAMES = {
  // Published by learning/index.js.
  eduOnEditorChange: 'called by workbench/editor.js after every edit, with a reader of the text',
  eduOnRun: 'called by workbench/run-action.js after a run ends without an error',
  eduOnToggleDirection: 'called by workbench/direction.js after the editor direction changes',
  showEduView: "called by index.html's panel script when a panel tab is chosen",
  renderNextExercise: 'called by index.html and the tests to draw the next random exercise',
  __edu_assistant__: 'read by the tests: the lessons list, a lesson, its quiz, the view switch',
  TaskTracker: 'read by the tests: the mission tracker',
  TASK_DETECTORS: 'read by the tests: the step rules of every lesson',
  ExerciseBank: 'read by the tests: the exercise bank',
  exercisesManager: 'the exercises view of one bank lesson, read by learning/exercises/tab.js at each click',
  LESSONS: 'the lesson catalogue, read by nothing in the page',
  // Published by learning/exercises/bank.js once the bank has loaded.
  __exerciseBankCache: 'the loaded bank, read by nothing in the page',
  // Published by workbench/editor.js and workbench/zoom.js.
  _editorInstance: 'the main editor, read by learning/ and the chat panel script',
  _mainZoom: 'the editor zoom, read and written by the chat panel script',
  _eduZoomInitial: "the learning panel's zoom at start, read by the chat panel script",
  // Published by runner/index.js.
  ErrorFormatter: 'read by the tests: the error report formatter',
  brython_run: 'the in-page runner, called by runner/run-in-brython.js for each run and by the tests',
  // Published by language/index.js.
  arabicKeywordOverlay: 'read by the tests: the keyword colouring overlay',
  // Published by the host's page script before any of ours runs.
  hostBridge: 'the host commands, dialogs and window calls, read by page/host-bridge.js',
};

function checkedName(name) {
  if (!Object.hasOwn(WINDOW_NAMES, name)) throw new Error(`not a window name of this page: ${name}`);
  return name;
}

// Publishes each member of `values` under its own name.
export function publish(values) {
  for (const [name, value] of Object.entries(values)) window[checkedName(name)] = value;
}

// What is published under `name` now (undefined when nothing is).
export function published(name) {
  return window[checkedName(name)];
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
