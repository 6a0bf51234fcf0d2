// Benchmark: a program that prints many lines, run through the real Run action in chromium.
// Measures, for 10,000, 100,000 and 1,000,000 lines, the time from the end of the run (the
// runner's result in hand) to the output shown (the next frame painted: the last screen),
// the time until every piece of the output is filled in, and the longest main-thread task
// from the end of the run until then; then the longest task while a print loop runs into a
// 10-second limit and its output is shown. Goals: 100,000 lines shown within 1 s, no task over
// 100 ms, and the 100,000/10,000 time ratio at most 12; exit status 1 when one is missed.
// Run after the front-end build: node bench/terminal-output.mjs [rounds, default 3]
import os from 'node:os';
import { chromium } from 'playwright-core';
import { startStaticServer } from '../scripts/static-server.mjs';
import { CHROMIUM_FLAGS, CHROMIUM_PATH, builtRoot } from '../web/tests/support/harness.mjs';
import { bundlePage, serveBundle } from '../web/tests/support/page-bundle.mjs';
import { median } from './median.mjs';

const ROUNDS = Number(process.argv[2] ?? 3);
const SIZES = [10000, 100000, 1000000];
const GOALS = { shownMs: 1000, longestTaskMs: 100, ratio: 12 };

const server = await startStaticServer({ root: builtRoot });
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_FLAGS, headless: true });
let failed = false;
try {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.addInitScript(() => {
    window.__runnerTestLimits = { confirmMs: 600000, timeLimitMs: 600000 };
  });
  await serveBundle(page, await bundlePage({ exports: { runCode: 'workbench/run/run-action.js' } }));
  await page.goto(`${server.url}/index.html`, { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction(() => window._editorInstance && typeof window.brython_run === 'function');

  const figures = {};
  for (const size of SIZES) {
    const shown = [];
    const filled = [];
    const longest = [];
    for (let round = 0; round < ROUNDS; round += 1) {
      const result = await page.evaluate(async (lines) => {
        window._editorInstance.setValue(`لكل ع في نطاق(${lines}):\n    اطبع(ع)`);
        const run = window.brython_run;
        let runEnded = 0;
        // A heartbeat of zero-delay tasks: the longest gap between two beats after the run's
        // end is the longest the main thread was held.
        let lastBeat = 0;
        let longestGap = 0;
        let beating = true;
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          const now = performance.now();
          if (runEnded > 0 && lastBeat > 0) longestGap = Math.max(longestGap, now - Math.max(lastBeat, runEnded));
          lastBeat = now;
          if (beating) channel.port2.postMessage(0);
        };
        window.brython_run = async (...args) => {
          const outcome = await run(...args);
          runEnded = performance.now();
          lastBeat = 0;
          channel.port2.postMessage(0);
          return outcome;
        };
        try {
          await window.__appExports.runCode();
        } finally {
          window.brython_run = run;
        }
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const shownAt = performance.now();
        while (document.querySelector('#terminal-content [data-filling]')) await new Promise((resolve) => setTimeout(resolve, 5));
        const filledAt = performance.now();
        await new Promise((resolve) => setTimeout(resolve, 50));
        beating = false;
        // The first and the last lines are there (the middle of a long output is left out).
        const blocks = [...document.querySelectorAll('#terminal-content .terminal-block')];
        const first = blocks[0]?.textContent.split('\n')[0];
        const last = blocks.at(-1)?.textContent.split('\n').at(-1);
        if (first !== '0' || last !== String(lines - 1)) throw new Error('output incomplete');
        return { shownMs: shownAt - runEnded, filledMs: filledAt - runEnded, longestTaskMs: longestGap };
      }, size);
      shown.push(result.shownMs);
      filled.push(result.filledMs);
      longest.push(result.longestTaskMs);
    }
    figures[size] = { shownMs: median(shown), filledMs: median(filled), longestTaskMs: Math.max(...longest) };
    console.log(`${size} lines: shown ${figures[size].shownMs.toFixed(1)} ms after the run, filled in ${figures[size].filledMs.toFixed(1)} ms (medians of ${ROUNDS}), longest task ${figures[size].longestTaskMs.toFixed(1)} ms`);
  }
  // A program that prints without end, stopped by a 10-second limit: the longest the page was
  // held from the start of the run until the output after the stop is filled in.
  const flood = await page.evaluate(async () => {
    window.__runnerTestLimits = { confirmMs: 600000, timeLimitMs: 10000 };
    window._editorInstance.setValue('طالما صحيح:\n    اطبع(1)');
    let lastBeat = performance.now();
    let longestGap = 0;
    let beating = true;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      const now = performance.now();
      longestGap = Math.max(longestGap, now - lastBeat);
      lastBeat = now;
      if (beating) channel.port2.postMessage(0);
    };
    channel.port2.postMessage(0);
    await window.__appExports.runCode();
    while (document.querySelector('#terminal-content [data-filling]')) await new Promise((resolve) => setTimeout(resolve, 5));
    await new Promise((resolve) => setTimeout(resolve, 50));
    beating = false;
    window.__runnerTestLimits = { confirmMs: 600000, timeLimitMs: 600000 };
    return { longestTaskMs: longestGap, stopped: document.getElementById('terminal-content').textContent.includes('60 ثانية') };
  });
  console.log(`a print loop stopped at 10 s: longest task ${flood.longestTaskMs.toFixed(1)} ms${flood.stopped ? '' : ' (not stopped)'}`);
  if (!flood.stopped) failed = true;
  console.log(`load average ${os.loadavg().map((v) => v.toFixed(1)).join(' ')}`);
  const big = figures[SIZES[1]];
  const longestTaskMs = Math.max(flood.longestTaskMs, ...SIZES.map((size) => figures[size].longestTaskMs));
  const ratio = big.shownMs / Math.max(figures[SIZES[0]].shownMs, 1);
  console.log(`ratio ${SIZES[1]}/${SIZES[0]}: ${ratio.toFixed(2)} (goal at most ${GOALS.ratio})`);
  if (big.shownMs > GOALS.shownMs) { console.log(`missed: shown within ${GOALS.shownMs} ms`); failed = true; }
  if (longestTaskMs > GOALS.longestTaskMs) { console.log(`missed: no task over ${GOALS.longestTaskMs} ms`); failed = true; }
  if (ratio > GOALS.ratio) { console.log(`missed: ratio at most ${GOALS.ratio}`); failed = true; }
} finally {
  await browser.close();
  await server.close();
}
process.exitCode = failed ? 1 : 0;
