// Line-number gutter benchmark, in chromium on the built page: the time of one gutter rebuild
// from an empty gutter (renderLineNumbers itself) at 100, 1,000, 5,000 and 30,000 lines, and
// the time from a keystroke in the editor to the end of the next frame's rebuild at the same
// sizes. Prints the medians and the 5,000/1,000 ratio of the rebuild. A full rebuild happens
// on a scroll past the drawn lines or a switch of documents; a key only rewrites the rows that
// changed, and what a learner feels per key is timed by bench/typing.mjs, whose goals replace
// this benchmark's own 1,000-line rebuild goal (printed for comparison only). The goal here is
// a keystroke under 50 ms at 30,000 lines (exit status 1 otherwise). Needs build/web: run
// node scripts/build-front-end.mjs first.
//   node bench/gutter.mjs
import { after, test } from 'node:test';
import { openPage, startSession } from '../web/tests/support/harness.mjs';
import { bundlePage } from '../web/tests/support/page-bundle.mjs';
import { learnerDocument } from './learner-document.mjs';
import { median } from './median.mjs';

const SIZES = [100, 1000, 5000, 30000];
const ROUNDS = 15;
const KEYSTROKES = 15;
const REBUILD_FIGURE_MS = 16; // the former goal, printed for comparison
const KEYSTROKE_GOAL_MS = 50;

// The gutter's own module, pointed at the page's gutter and main editor so that the rebuild
// can be timed by itself.
const gutter = await bundlePage({ alone: true, exports: {
  renderLineNumbers: 'workbench/layout/gutter.js',
  domRefs: 'workbench/state/dom-refs.js',
  workbenchRuntime: 'workbench/state/state.js',
} });

const figures = [];
let session;
after(async () => {
  await session?.close();
  const rebuild = Object.fromEntries(figures.map((row) => [row.lines, row.rebuildMs]));
  const keystroke = Object.fromEntries(figures.map((row) => [row.lines, row.keystrokeMs]));
  for (const row of figures) {
    console.log(`${String(row.lines).padStart(5)} lines: rebuild ${row.rebuildMs.toFixed(2)} ms, keystroke to next frame ${row.keystrokeMs.toFixed(2)} ms`);
  }
  console.log(`ratio 5,000/1,000 lines (rebuild): ${(rebuild[5000] / rebuild[1000]).toFixed(2)}`);
  console.log(`full rebuild at 1,000 lines against the former ${REBUILD_FIGURE_MS} ms goal: ${rebuild[1000] < REBUILD_FIGURE_MS ? 'under' : 'over'} (typing goals: bench/typing.mjs)`);
  console.log(`goal: keystroke under ${KEYSTROKE_GOAL_MS} ms at 30,000 lines: ${keystroke[30000] < KEYSTROKE_GOAL_MS ? 'met' : 'NOT met'}`);
  if (!(keystroke[30000] < KEYSTROKE_GOAL_MS)) process.exitCode = 1;
});

test('gutter rebuild and keystroke to next frame', { timeout: 3600000 }, async (t) => {
  session = await startSession();
  const page = await openPage(t, session);
  await page.addScriptTag({ content: gutter });
  await page.evaluate(() => {
    const { domRefs, workbenchRuntime } = window.__modules;
    domRefs.lineNumbers = document.getElementById('arabic-line-numbers');
    workbenchRuntime.mainEditor = window._editorInstance;
  });
  for (const lines of SIZES) {
    await page.evaluate((text) => window._editorInstance.setValue(text), learnerDocument(lines));
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    const rebuilds = await page.evaluate((rounds) => {
      const times = [];
      const gutterRows = document.getElementById('arabic-line-numbers');
      for (let i = 0; i < rounds; i += 1) {
        // Emptied first, so each round builds every row: a rebuild that finds its rows in
        // place only rewrites what changed (that path is what bench/typing.mjs times per key).
        gutterRows.replaceChildren();
        const start = performance.now();
        window.__modules.renderLineNumbers();
        times.push(performance.now() - start);
      }
      return times;
    }, ROUNDS);

    // From the key press (the event's own time stamp) to the end of the frame in which the
    // page's gutter rebuilds; the probe's frame request comes after the gutter's own.
    await page.evaluate(() => {
      const editor = window._editorInstance;
      editor.focus();
      editor.setCursor(Math.floor(editor.lineCount() / 2), 0);
      window.__keystrokes = [];
      let pressed = 0;
      editor.getInputField().addEventListener('keydown', (event) => { pressed = event.timeStamp; }, true);
      editor.on('change', () => {
        if (!pressed) return;
        const at = pressed;
        pressed = 0;
        requestAnimationFrame(() => window.__keystrokes.push(performance.now() - at));
      });
    });
    for (let i = 0; i < KEYSTROKES; i += 1) {
      await page.keyboard.press('KeyA');
      await page.waitForFunction((count) => window.__keystrokes.length === count, i + 1, { timeout: 600000 });
    }
    const keystrokes = await page.evaluate(() => window.__keystrokes);
    figures.push({ lines, rebuildMs: median(rebuilds), keystrokeMs: median(keystrokes) });
    await page.reload({ waitUntil: 'load' });
    await page.addScriptTag({ content: gutter });
    await page.evaluate(() => {
      const { domRefs, workbenchRuntime } = window.__modules;
      domRefs.lineNumbers = document.getElementById('arabic-line-numbers');
      workbenchRuntime.mainEditor = window._editorInstance;
    });
  }
});
