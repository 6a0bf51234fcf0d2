// Benchmark: programs whose one printed line or error message is very long, run through the
// real Run action in chromium, and a one-line document in the editor. For each program, a
// heartbeat of zero-delay tasks runs from the press of Run until half a second after the
// outcome is shown: its longest gap is the longest the page did not answer. Goal: 200 ms for
// every program, for opening the one-line document and each key typed in it, and for a program
// printing lines of 5,000 characters without end that is stopped at its question with «إلغاء»
// (beside it, the time from the answer until the Run button is back); exit status 1 when one is
// missed. Run after the front-end build:
//   node bench/long-lines.mjs [only the cases whose names hold this]
import { chromium } from 'playwright-core';
import { startStaticServer } from '../scripts/static-server.mjs';
import { CHROMIUM_FLAGS, CHROMIUM_PATH, builtRoot } from '../web/tests/support/harness.mjs';
import { bundlePage, serveBundle } from '../web/tests/support/page-bundle.mjs';

const ONLY = process.argv[2] ?? '';
const GOAL_MS = 200;
const KEYS = 5;

const words = Array.from({ length: 20000 }, (_, i) => `كلمة${i}`).join(' ');
const PROGRAMS = [
  ['ValueError of .index, 100,000 characters', '[1, 2].index("a" * 100000)'],
  ['int() of a bad text, 100,000 characters', 'int("a" * 100000)'],
  ['KeyError, 100,000 characters', 'd = {}\nd["a" * 100000]'],
  ['raise ValueError, 300,000 characters', 'raise ValueError("a" * 300000)'],
  ['a missing bracket on a 20,000-word line', `اطبع("${words}"`],
  ['a list of 100,000 numbers', 'اطبع(list(range(100000)))'],
  ['one 10 MB line', 'اطبع("a" * 10000000)'],
].filter(([name]) => name.includes(ONLY));

const dataLine = Array.from({ length: 200000 }, (_, i) => String((i * 7919) % 100000)).join(', ');
const ONE_LINE_DOCUMENT = `بيانات = [${dataLine}]`.slice(0, 1024 * 1024);

const server = await startStaticServer({ root: builtRoot });
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_FLAGS, headless: true });
let failed = false;
const report = (name, ms) => {
  const missed = ms > GOAL_MS;
  if (missed) failed = true;
  console.log(`${name}: longest without an answer ${ms.toFixed(0)} ms${missed ? ` (missed: ${GOAL_MS} ms)` : ''}`);
};
try {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.addInitScript(() => {
    window.__runnerTestLimits = { confirmMs: 600000, timeLimitMs: 600000 };
    // The heartbeat: the longest gap between two zero-delay tasks since the last reset.
    const beat = { last: 0, longest: 0, on: false };
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      const now = performance.now();
      if (beat.last > 0) beat.longest = Math.max(beat.longest, now - beat.last);
      beat.last = now;
      if (beat.on) channel.port2.postMessage(0);
    };
    window.__beat = {
      start() { beat.on = true; beat.last = 0; beat.longest = 0; channel.port2.postMessage(0); },
      stop() { beat.on = false; return beat.longest; },
    };
  });
  await serveBundle(page, await bundlePage({ exports: { runCode: 'workbench/run/run-action.js' } }));
  await page.goto(`${server.url}/index.html`, { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction(() => window._editorInstance && typeof window.brython_run === 'function');
  // One short run first: the interpreter loads once.
  await page.evaluate(async () => { window._editorInstance.setValue('اطبع(1)'); await window.__appExports.runCode(); });

  for (const [name, code] of PROGRAMS) {
    const longest = await page.evaluate(async (text) => {
      window._editorInstance.setValue(text);
      await new Promise((resolve) => setTimeout(resolve, 100));
      window.__beat.start();
      await window.__appExports.runCode();
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      await new Promise((resolve) => setTimeout(resolve, 500));
      return window.__beat.stop();
    }, code);
    report(name, longest);
  }

  if ('stopped long lines'.includes(ONLY) || ONLY === '') {
    const stopped = await page.evaluate(async () => {
      window.__runnerTestLimits = { confirmMs: 3000, timeLimitMs: 600000 };
      const keptConfirm = window.confirm;
      let answered = 0;
      window.confirm = () => { answered = performance.now(); return false; };
      window._editorInstance.setValue('طالما صحيح:\n    اطبع("ب" * 5000)');
      await new Promise((resolve) => setTimeout(resolve, 100));
      window.__beat.start();
      try {
        await window.__appExports.runCode();
      } finally {
        window.confirm = keptConfirm;
        window.__runnerTestLimits = { confirmMs: 600000, timeLimitMs: 600000 };
      }
      const button = document.getElementById('run-terminal-btn');
      while (button.disabled) await new Promise((resolve) => setTimeout(resolve, 5));
      const back = performance.now() - answered;
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      await new Promise((resolve) => setTimeout(resolve, 500));
      return { longest: window.__beat.stop(), back };
    });
    report(`lines of 5,000 characters stopped with «إلغاء» (the Run button back ${stopped.back.toFixed(0)} ms after)`, stopped.longest);
  }

  if ('one-line document'.includes(ONLY) || ONLY === '') {
    const figures = await page.evaluate(async ([text, keys]) => {
      const editor = window._editorInstance;
      const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      editor.setValue('');
      await frame();
      window.__beat.start();
      editor.setValue(text);
      await frame();
      await new Promise((resolve) => setTimeout(resolve, 300));
      const open = window.__beat.stop();
      const perKey = [];
      for (let i = 0; i < keys; i += 1) {
        editor.setCursor({ line: 0, ch: Math.floor(text.length / 2) + i });
        await frame();
        window.__beat.start();
        editor.replaceSelection('7', 'end', '+input');
        await frame();
        await new Promise((resolve) => setTimeout(resolve, 100));
        perKey.push(window.__beat.stop());
      }
      return { open, key: Math.max(...perKey) };
    }, [ONE_LINE_DOCUMENT, KEYS]);
    report(`opening a one-line document of ${(ONE_LINE_DOCUMENT.length / 1024).toFixed(0)} K characters`, figures.open);
    report(`a key in it (longest of ${KEYS})`, figures.key);
  }
} finally {
  await browser.close();
  await server.close();
}
process.exitCode = failed ? 1 : 0;
