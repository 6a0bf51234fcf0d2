// Helpers for the runner's page tests: short time limits set before the page loads, a
// dialog policy the test can change, and one call of window.brython_run whose result comes
// back as plain data.
import { openPage } from './harness.mjs';

// Short limits for the tests of the stops; runs that must not be stopped get long ones, so a
// busy machine cannot turn them into stops.
export const TEST_LIMITS = { confirmMs: 1000, timeLimitMs: 2000 };
// The question soon, the time limit out of reach: for the tests of the question alone, whose
// refusal must not race a stop at the limit on a slow machine.
export const QUESTION_LIMITS = { confirmMs: 1000, timeLimitMs: 600000 };
// A worker may take minutes to load the interpreter on a loaded machine.
export const PATIENT_LIMITS = { confirmMs: 30000, timeLimitMs: 60000, workerStartMs: 600000 };

// Keeps, in window.__handedFiles, the files the page hands each worker it starts.
const WATCH_WORKERS = `window.__handedFiles = [];
const postToWorker = Worker.prototype.postMessage;
Worker.prototype.postMessage = function watched(message, ...rest) {
  if (message && message.type === 'init') window.__handedFiles.push(message.sources ?? null);
  return postToWorker.call(this, message, ...rest);
};`;

// options.removeWorker: the page has neither Worker nor SharedArrayBuffer; watchWorkers: the
// files handed to each worker are kept (WATCH_WORKERS); initScripts: more scripts run before
// the page's own; pausedClock: the page's clock stands still until the test moves it (openPage).
export async function openRunnerPage(t, session, {
  removeWorker = false, bridge = false, limits = PATIENT_LIMITS, watchWorkers = false, initScripts = [], pausedClock = false,
} = {}) {
  const page = await openPage(t, session, {
    bridge,
    pausedClock,
    open: false,
    initScripts: [
      `window.__runnerTestLimits = ${JSON.stringify(limits)};`
      + (removeWorker ? 'delete window.Worker; delete window.SharedArrayBuffer;' : '')
      + (watchWorkers ? WATCH_WORKERS : ''),
      ...initScripts,
    ],
  });
  page.dialogs = [];
  // Default policy: answer prompts with an empty text, refuse questions.
  page.answerDialog = async (dialog) => (dialog.type() === 'prompt' ? dialog.accept('') : dialog.dismiss());
  page.on('dialog', async (dialog) => {
    page.dialogs.push({ type: dialog.type(), message: dialog.message() });
    await page.answerDialog(dialog);
  });
  // The interpreter is large: on a busy machine the page may take long to load.
  await page.goto(session.url('/index.html'), { waitUntil: 'load', timeout: 120000 });
  return page;
}

// The limits of the runs that follow.
export function setLimits(page, limits) {
  return page.evaluate((given) => { window.__runnerTestLimits = given; }, limits);
}

// The dialog policy and the time limits of the runs that follow.
export async function answerWith(page, policy, limits = PATIENT_LIMITS) {
  page.dialogs.length = 0;
  page.answerDialog = policy;
  await setLimits(page, limits);
}
export const refuseQuestions = async (dialog) => (dialog.type() === 'prompt' ? dialog.accept('') : dialog.dismiss());

export function run(page, source) {
  return page.evaluate(async (text) => {
    const result = await window.brython_run(text);
    return JSON.parse(JSON.stringify(result));
  }, source);
}

// The report the runner must give for a record: the page's formatter when it has one.
export function expectedReport(page, record, source) {
  return page.evaluate(([given, text]) => (window.ErrorFormatter
    ? window.ErrorFormatter.formatPythonError(given, text, true)
    : `خطأ: ${given.message || 'غير معروف'}`), [record, source]);
}
