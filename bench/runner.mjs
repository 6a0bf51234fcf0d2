// Benchmark: how long window.brython_run takes from the call to its result for hello world,
// on the first run after start and on later runs, against calling the interpreter's
// runPythonSource directly in the same page. Prints the figures and their ratio; the goal
// is that the worker's round trip adds at most 5 ms to a warm run.
// Run after the front-end build: node bench/runner.mjs [warm runs, default 50]
import { chromium } from 'playwright-core';
import { startStaticServer } from '../scripts/static-server.mjs';
import { CHROMIUM_FLAGS, CHROMIUM_PATH, builtRoot } from '../web/tests/support/harness.mjs';
import { median } from './median.mjs';

const WARM_RUNS = Number(process.argv[2] ?? 50);
const SOURCE = 'print("hello world")';

const server = await startStaticServer({ root: builtRoot });
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_FLAGS, headless: true });
try {
  const page = await browser.newPage();
  await page.goto(`${server.url}/index.html`, { waitUntil: 'load' });
  // The page runs programs in the worker; the direct calls need the interpreter on the page.
  // It is added after the first run, so that run meets the page as the learner does.
  const addInterpreter = async () => {
    for (const url of ['/vendor/brython.js', '/vendor/brython_stdlib.js']) await page.addScriptTag({ url });
  };
  const runnerFigures = await page.evaluate(async ({ source, warmRuns }) => {
    const timeRunner = async () => {
      const started = performance.now();
      const result = await window.brython_run(source);
      const took = performance.now() - started;
      if (result.stdout !== 'hello world\n') throw new Error(`unexpected result ${JSON.stringify(result)}`);
      return took;
    };
    const runnerFirst = await timeRunner();
    const runnerWarm = [];
    for (let i = 0; i < warmRuns; i += 1) runnerWarm.push(await timeRunner());
    return { runnerFirst, runnerWarm };
  }, { source: SOURCE, warmRuns: WARM_RUNS });
  await addInterpreter();
  const directFigures = await page.evaluate(async ({ source, warmRuns }) => {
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
      const took = performance.now() - started;
      if (entries.join('') !== 'hello world\n') throw new Error('direct run printed something else');
      return took;
    };
    const directFirst = timeDirect();
    const directWarm = [];
    for (let i = 0; i < warmRuns; i += 1) {
      directWarm.push(timeDirect());
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    return { directFirst, directWarm };
  }, { source: SOURCE, warmRuns: WARM_RUNS });
  const figures = { ...runnerFigures, ...directFigures };

  const runnerWarm = median(figures.runnerWarm);
  const directWarm = median(figures.directWarm);
  const line = (label, value) => console.log(`${label.padEnd(58)} ${value}`);
  line('first run after start, window.brython_run', `${figures.runnerFirst.toFixed(1)} ms`);
  line('first run, runPythonSource directly', `${figures.directFirst.toFixed(1)} ms`);
  line(`warm runs (median of ${WARM_RUNS}), window.brython_run`, `${runnerWarm.toFixed(2)} ms`);
  line(`warm runs (median of ${WARM_RUNS}), runPythonSource directly`, `${directWarm.toFixed(2)} ms`);
  line('warm ratio (runner / direct)', `${(runnerWarm / directWarm).toFixed(2)}`);
  line('added by the runner to a warm run', `${(runnerWarm - directWarm).toFixed(2)} ms (goal: at most 5 ms)`);
} finally {
  await browser.close();
  await server.close();
}
