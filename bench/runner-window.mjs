// The Run button in the real window (the program under Xvfb, driven by WebKitWebDriver): from
// the press to the frame after the run's timing line shows, for
//   the first Run once the page has loaded,
//   later Runs pressed a learner's pause after the last output, and pressed at once,
//   a Run after a stopped program (refused at the 5-second question, here shortened),
//   10,000 prints,
//   a print-only program and each library module a learner imports with one print, side by
//   side: the first Run of the window that imports each, later Runs in interleaved rounds,
//   and the first Run after the program starts, print-only against importing random,
//   alternately (each start its own Xvfb and program), pressed a learner's pause after the
//   editor shows (the program written) and, without a goal, at once.
// Goals: each at most the Run button's 500 ms delay + 150 ms, 10,000 prints + 200 ms; the
// first Run that imports a module at most 3 s beyond the print-only program, every module
// within 1.5 x it on later Runs, the first Run after start that imports random within 1.5 x
// the print-only first Run. Also the memory of all the program's processes (Pss) once the
// runs are over. Every program runs with limits of its own (a stop only where one is
// measured); each table is printed as it is measured, with the load average beside every
// figure; exits non-zero when a goal is missed.
// Usage: node bench/runner-window.mjs [runs per case, default 5] [first-Run rounds, default 2]
//   (after scripts/build.sh)
import { readFileSync } from 'node:fs';
import { processTree } from '../tests/desktop/processes.mjs';
import { openProgram, startDesktop, waitFor } from '../tests/desktop/support.mjs';
import { median } from './median.mjs';
import {
  FIRST_IMPORT_EXTRA_MS, LATER_GOAL, LONG_LIMITS, MODULE_PROGRAMS, PRESS_FUNCTION, PRINT_ONLY, laterRuns, reportFirstRuns, reportRuns, timedPress,
} from './run-press.mjs';

const RUNS = Number(process.argv[2] ?? 5);
const FIRST_ROUNDS = Number(process.argv[3] ?? 2);
const RUN_DELAY_MS = 500;
const GOAL_MS = RUN_DELAY_MS + 150;
const PRINTS_GOAL_MS = RUN_DELAY_MS + 200;
const LEARNER_PAUSE_MS = 1500;
const HELLO = 'اطبع("مرحبا")';
const PRINTS = 'لكل ع في نطاق(10000):\n    اطبع(ع)';
const ENDLESS = 'طالما صحيح:\n    مرر';

const load = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// In the page: sets the editor's text, waits pauseMs, presses Run as a learner does and
// answers with the milliseconds to the frame after the outcome shows. A run that was
// stopped counts as shown once its error is.
const PRESS = `const [code, pauseMs, done] = arguments;
(${PRESS_FUNCTION})(code, pauseMs, ([ms]) => done(ms));`;

// The benchmark's own programs run with limits a loaded machine does not reach; limits: null
// keeps the ones the caller set.
async function pressRun(session, code, pauseMs, limits = LONG_LIMITS) {
  if (limits) await session.execute(limits);
  return session.executeAsync(PRESS, code, pauseMs);
}

// The same press for the table of modules, answering [ms, the error shown or null].
const pressFor = (session) => async (code, pauseMs) => {
  const ms = await pressRun(session, code, pauseMs);
  const error = await session.execute('return document.querySelector("#terminal-content .error")?.textContent ?? null');
  return [ms, error];
};

// A program started afresh under an Xvfb of its own, its editor ready.
async function openFresh(after) {
  const fresh = await startDesktop();
  after(() => fresh.close());
  const opened = await openProgram(fresh, { after }, { ready: '!!window._editorInstance', timeout: 120000 });
  await opened.session.call('POST', '/timeouts', { script: 300000 });
  return opened;
}

const desktop = await startDesktop();
const cleanups = [];
let failed = false;
const report = (label, values, goal) => {
  const value = median(values);
  const met = goal === undefined || value <= goal;
  if (!met) failed = true;
  const spread = values.length > 1 ? ` [${values.map((v) => v.toFixed(0)).join(', ')}]` : '';
  console.log(`${label.padEnd(44)} ${value.toFixed(0).padStart(6)} ms${goal === undefined ? '' : ` (goal <= ${goal}, ${met ? 'met' : 'MISSED'})`}  load ${load()}${spread}`);
};
try {
  const { session, window } = await openProgram(desktop, { after: (fn) => cleanups.push(fn) }, { ready: '!!window._editorInstance', timeout: 120000 });
  await session.call('POST', '/timeouts', { script: 300000 });
  report('first Run after load', [await pressRun(session, HELLO, 0)], GOAL_MS);
  // The modules' tables before the stops and the long output, on the window as it started,
  // each printed as soon as it is measured: the first Run of the window that imports each
  // module, then later Runs.
  const programs = [PRINT_ONLY, ...MODULE_PROGRAMS];
  const firstImports = await laterRuns(pressFor(session), programs, 1);
  if (!reportRuns('first Run of the window that imports each module', firstImports, undefined, { extraMs: FIRST_IMPORT_EXTRA_MS })) failed = true;
  const later = await laterRuns(pressFor(session), programs, RUNS);
  if (!reportRuns(`later Runs, ${RUNS} interleaved rounds`, later, LATER_GOAL)) failed = true;
  const paused = [];
  for (let i = 0; i < RUNS; i += 1) paused.push(await pressRun(session, HELLO, LEARNER_PAUSE_MS));
  report(`later Runs, ${LEARNER_PAUSE_MS} ms after the output`, paused, GOAL_MS);
  const atOnce = [];
  for (let i = 0; i < RUNS; i += 1) atOnce.push(await pressRun(session, HELLO, 0));
  report('later Runs, pressed at once', atOnce, GOAL_MS);
  const afterStop = [];
  for (let i = 0; i < RUNS; i += 1) {
    await session.execute(`window.__runnerTestLimits = { confirmMs: 1500, timeLimitMs: 60000 };
      window.__keptConfirm = window.confirm; window.confirm = () => false;`);
    await pressRun(session, ENDLESS, 0, null);
    await session.execute('window.confirm = window.__keptConfirm; delete window.__runnerTestLimits;');
    afterStop.push(await pressRun(session, HELLO, 0));
  }
  report('a Run pressed at once after a stop', afterStop, GOAL_MS);
  const prints = [];
  for (let i = 0; i < RUNS; i += 1) prints.push(await pressRun(session, PRINTS, LEARNER_PAUSE_MS));
  report('10,000 prints', prints, PRINTS_GOAL_MS);
  // A long output's pieces off screen are filled after the timing line shows.
  await waitFor(() => session.execute('return !document.querySelector("#terminal-content [data-filling]")'), { what: 'the output to be filled in', timeout: 120000 });
  const lines = await session.execute('return document.getElementById("terminal-content").textContent.length');
  if (lines < 10000 * 4) throw new Error(`the 10,000 lines were not shown (${lines} characters)`);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  let pss = 0;
  for (const pid of processTree(window.pid)) {
    try {
      pss += Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))?.[1] ?? 0);
    } catch {
      // gone meanwhile
    }
  }
  console.log(`${'memory of all processes 3 s after the runs'.padEnd(44)} ${(pss / 1024).toFixed(0).padStart(6)} MiB  load ${load()}`);

  const firstMet = await reportFirstRuns('the program', async (program, pauseMs) => {
    const ownCleanups = [];
    try {
      const opened = await openFresh((fn) => ownCleanups.push(fn));
      return await timedPress(pressFor(opened.session), program, pauseMs);
    } finally {
      for (const cleanup of ownCleanups.reverse()) await cleanup();
    }
  }, FIRST_ROUNDS);
  if (!firstMet) failed = true;
} finally {
  for (const cleanup of cleanups.reverse()) await cleanup();
  await desktop.close();
}
process.exitCode = failed ? 1 : 0;
