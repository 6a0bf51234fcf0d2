// Benchmark of the runner in the page (headless chromium), side by side in one run:
// - hello world through window.brython_run, on the first run after start and on later runs
//   (each run has a fresh worker, loaded while the page waits between runs), against calling
//   the interpreter's runPythonSource directly in the same page;
// - 100,000 print calls against the same output written with one sys.stdout.write per line
//   (goal: within 3 x);
// - a dict.get miss against a hit (goal: within 2 x);
// - a run after a stopped program;
// - the Run button's press → done for a print-only program and for each library module a
//   learner imports with one print, side by side: the first Run of the page that imports each
//   (goal: at most 3 s beyond the print-only program), later Runs in interleaved rounds (goal:
//   each within 1.5 x the print-only program), the print-only program pressed as soon as the
//   previous run has shown, and the first Run after the page starts, print-only against
//   importing random, alternately, pressed a learner's pause after the editor shows (goal:
//   within 1.5 x) and, without a goal, at once;
// - the modules of the library's second file (and statistics) against the print-only program
//   in interleaved rounds pressed 300 ms after the last Run has shown, and at once (goal: each
//   within 1.5 x). Each table is printed as measured.
// Run after the front-end build:
//   node bench/runner.mjs [warm runs, default 20] [press rounds, default 5] [first-Run rounds, default 3]
import { chromium } from 'playwright-core';
import { startStaticServer } from '../scripts/static-server.mjs';
import { CHROMIUM_FLAGS, CHROMIUM_PATH, builtRoot } from '../web/tests/support/harness.mjs';
import { createOutputKeeper } from '../web/src/runner/output-keeper.js';
import { median } from './median.mjs';
import {
  FIRST_IMPORT_EXTRA_MS, LATER_GOAL, LONG_LIMITS, MODULE_PROGRAMS, PRESS_FUNCTION, PRINT_ONLY, SECOND_FILE_PROGRAMS, SOON_PAUSE_MS,
  laterRuns, loadAverage, reportFirstRuns, reportRuns, timedPress,
} from './run-press.mjs';

const WARM_RUNS = Number(process.argv[2] ?? 20);
const PRESS_ROUNDS = Number(process.argv[3] ?? 5);
const FIRST_ROUNDS = Number(process.argv[4] ?? 3);
const HELLO = 'print("hello world")';
// The pause between runs stands for the Run button's 500 ms delay, in which the next worker loads.
const BETWEEN_RUNS_MS = 500;
const LINES = 100000;
const PRINTS = `for i in range(${LINES}):\n    print(i)`;
const WRITES = `import sys\nfor i in range(${LINES}):\n    sys.stdout.write(str(i) + "\\n")`;
const LOOKUPS = 100000;
const timedLoop = (body) => `import time\nd = {i: i for i in range(10)}\nt = time.perf_counter()\nfor i in range(${LOOKUPS}):\n    ${body}\nprint(time.perf_counter() - t)`;

const server = await startStaticServer({ root: builtRoot });
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_FLAGS, headless: true });
const line = (label, value) => console.log(`${label.padEnd(64)} ${value}`);
let failed = false;
const goal = (label, value, limit, unit = '') => {
  const met = value <= limit;
  if (!met) failed = true;
  line(label, `${value.toFixed(2)}${unit} (goal: at most ${limit}${unit}, ${met ? 'met' : 'MISSED'})`);
};
try {
  const context = await browser.newContext();
  await context.addInitScript('window.__runnerTestLimits = { confirmMs: 30000, timeLimitMs: 60000 };');
  const page = await context.newPage();
  page.on('dialog', (dialog) => dialog.dismiss());
  await page.goto(`${server.url}/index.html`, { waitUntil: 'load' });
  const timeRun = (source, expected) => page.evaluate(async ({ text, check }) => {
    const started = performance.now();
    const result = await window.brython_run(text);
    const took = performance.now() - started;
    if (check !== null && result.stdout !== check) throw new Error(`unexpected result ${JSON.stringify(result).slice(0, 300)}`);
    return { took, stdout: result.stdout };
  }, { text: source, check: expected });
  const pause = () => page.waitForTimeout(BETWEEN_RUNS_MS);

  const first = (await timeRun(HELLO, 'hello world\n')).took;
  const warm = [];
  for (let i = 0; i < WARM_RUNS; i += 1) {
    await pause();
    warm.push((await timeRun(HELLO, 'hello world\n')).took);
  }
  // What a run keeps of so many lines: the first ones and the last ones.
  const keeper = createOutputKeeper();
  keeper.push(Array.from({ length: LINES }, (_, i) => `${i}\n`).join(''));
  const expectedLines = keeper.kept().text;
  await pause();
  const prints = (await timeRun(PRINTS, expectedLines)).took;
  await pause();
  const writes = (await timeRun(WRITES, expectedLines)).took;
  await pause();
  const miss = Number((await timeRun(timedLoop('d.get(-1, 0)'), null)).stdout) * 1000;
  await pause();
  const hit = Number((await timeRun(timedLoop('d.get(5, 0)'), null)).stdout) * 1000;
  // A stopped run: the next worker loaded beside it takes over.
  await page.evaluate(() => { window.__runnerTestLimits = { confirmMs: 1500, timeLimitMs: 60000 }; });
  await timeRun('while True:\n    pass', null);
  await page.evaluate(() => { window.__runnerTestLimits = { confirmMs: 30000, timeLimitMs: 60000 }; });
  await pause();
  const afterStop = (await timeRun(HELLO, 'hello world\n')).took;

  for (const url of ['/vendor/brython.js', '/vendor/brython_stdlib.js']) await page.addScriptTag({ url });
  const direct = await page.evaluate(async ({ source, warmRuns }) => {
    // The direct call with the console captured the same way, so both pay for an entry.
    const timeDirect = () => {
      const entries = [];
      const kept = console.log;
      console.log = (...args) => entries.push(args.join(' '));
      const started = performance.now();
      try {
        __BRYTHON__.runPythonSource(source);
      } finally {
        console.log = kept;
      }
      return performance.now() - started;
    };
    const runs = [];
    for (let i = 0; i <= warmRuns; i += 1) {
      runs.push(timeDirect());
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    return runs.slice(1);
  }, { source: HELLO, warmRuns: WARM_RUNS });

  const warmMedian = median(warm);
  const directMedian = median(direct);
  line('first run after start, window.brython_run', `${first.toFixed(1)} ms`);
  line(`later runs (median of ${WARM_RUNS}), window.brython_run`, `${warmMedian.toFixed(2)} ms`);
  line(`later runs (median of ${WARM_RUNS}), runPythonSource directly`, `${directMedian.toFixed(2)} ms`);
  line('a run after a stopped program', `${afterStop.toFixed(1)} ms`);
  line(`${LINES} print calls`, `${prints.toFixed(0)} ms`);
  line(`the same output, one sys.stdout.write per line`, `${writes.toFixed(0)} ms`);
  goal('print / write', prints / writes, 3, ' x');
  line(`${LOOKUPS} dict.get misses / hits`, `${miss.toFixed(1)} ms / ${hit.toFixed(1)} ms`);
  goal('miss / hit', miss / hit, 2, ' x');
  line('load average', loadAverage());
  await context.close();

  // A page as a learner opens it, with its editor ready; press(code, pauseMs) presses Run.
  const openWorkbench = async () => {
    const pageContext = await browser.newContext();
    const opened = await pageContext.newPage();
    opened.on('dialog', (dialog) => dialog.dismiss());
    await opened.goto(`${server.url}/index.html`, { waitUntil: 'load', timeout: 120000 });
    await opened.waitForFunction(() => !!window._editorInstance, null, { timeout: 120000 });
    const press = (code, pauseMs) => opened.evaluate(`${LONG_LIMITS} new Promise((done) => (${PRESS_FUNCTION})(${JSON.stringify(code)}, ${pauseMs}, done))`);
    return { pageContext, press };
  };
  const programs = [PRINT_ONLY, ...MODULE_PROGRAMS];
  const learner = await openWorkbench();
  // Each table is printed as soon as it is measured.
  // The page's first Run, not counted; then a round of each module's first import in the page.
  await timedPress(learner.press, PRINT_ONLY, 0);
  const firstImports = await laterRuns(learner.press, programs, 1);
  if (!reportRuns('first Run of the page that imports each module', firstImports, undefined, { extraMs: FIRST_IMPORT_EXTRA_MS })) failed = true;
  const later = await laterRuns(learner.press, programs, PRESS_ROUNDS);
  if (!reportRuns(`later Runs, ${PRESS_ROUNDS} interleaved rounds`, later, LATER_GOAL)) failed = true;
  // Pressed soon after the last Run, or at once: the worker that runs the program had less
  // time to import ahead, which the second file's modules need most.
  for (const [when, pauseMs] of [[`${SOON_PAUSE_MS} ms after the last Run`, SOON_PAUSE_MS], ['at once after the last Run', 0]]) {
    const soon = await laterRuns(learner.press, SECOND_FILE_PROGRAMS, PRESS_ROUNDS, pauseMs);
    if (!reportRuns(`later Runs pressed ${when}, ${PRESS_ROUNDS} interleaved rounds`, soon, LATER_GOAL)) failed = true;
  }
  // Pressed as soon as the previous run has shown: the next worker is still loading, or
  // importing the library's modules.
  const atOnce = [];
  for (let round = 0; round < PRESS_ROUNDS; round += 1) atOnce.push(await timedPress(learner.press, PRINT_ONLY, 0));
  line(`\n${PRINT_ONLY.label} pressed at once after the previous run (median of ${PRESS_ROUNDS})`, `${median(atOnce).toFixed(0)} ms [${atOnce.map((v) => v.toFixed(0)).join(', ')}]; load ${loadAverage()}`);
  await learner.pageContext.close();
  const firstMet = await reportFirstRuns('the page', async (program, pauseMs) => {
    const fresh = await openWorkbench();
    try {
      return await timedPress(fresh.press, program, pauseMs);
    } finally {
      await fresh.pageContext.close();
    }
  }, FIRST_ROUNDS);
  if (!firstMet) failed = true;
} finally {
  await browser.close();
  await server.close();
}
process.exitCode = failed ? 1 : 0;
