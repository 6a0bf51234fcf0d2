// Typing benchmark, in chromium on the built page: what a learner feels when typing in a long
// document, side by side with a plain CodeMirror page (the same library, its Python mode and
// line numbers) holding the same document in the same run. The workbench page has the
// learning panel on with lesson l01's missions open, so every key runs the step rules.
//
// For each document (1,000 and 30,000 lines, a 1 MB file, one 100 KB and one 300 KB line, as
// a pasted data list) and each page, interleaved: the document is pasted whole (setValue, to
// the end of the next frame), then keys are typed in its middle. Per key, from the key
// event's own time stamp: to the editor's change event and to the end of the next frame; and
// the renderer main thread's task time from the press to that frame's end, from the browser's
// own counters, starting from an idle page (the key's handling, the frame and the probes'
// small share, without any wait for the frame clock or work left for later). Prints the medians and the ratios to the plain page; the goals:
//   key -> next frame  <= 1.5 x the plain page at 30,000 lines, 1 MB and the long lines
//   key -> change      <= 3 x the plain page there (with 1 ms of slack: both are near 1 ms)
//   main-thread work per key under 16 ms at 1,000 lines
// and exits with status 1 when one is missed. Needs build/web (node scripts/build-front-end.mjs).
//   node bench/typing.mjs [keys per document, default 15] [only the documents whose names hold this]
import { readFileSync } from 'node:fs';
import { after, test } from 'node:test';
import { openPage, startSession } from '../web/tests/support/harness.mjs';
import { learnerDocument } from './learner-document.mjs';
import { median } from './median.mjs';

const KEYS = Number(process.argv[2] ?? 15);
const ONLY = process.argv[3] ?? '';
const FRAME_RATIO_GOAL = 1.5;
const CHANGE_RATIO_GOAL = 3;
const CHANGE_SLACK_MS = 1;
const SMALL_WORK_GOAL_MS = 16;

// Lines as above up to the given size in UTF-8 bytes.
function fileOfBytes(bytes) {
  let count = 1000;
  while (Buffer.byteLength(learnerDocument(count)) < bytes) count = Math.ceil(count * 1.1);
  return learnerDocument(count);
}

// One line of numbers, as a pasted data list.
function dataLineOf(bytes) {
  const items = [];
  let length = 'بيانات = ['.length;
  for (let i = 0; length < bytes; i += 1) {
    const item = String((i * 7919) % 100000);
    items.push(item);
    length += item.length + 2;
  }
  return `بيانات = [${items.join(', ')}]\nاطبع(بيانات)`;
}

const DOCUMENTS = [
  { name: '1,000 lines', text: learnerDocument(1000), small: true },
  { name: '30,000 lines', text: learnerDocument(30000) },
  { name: '1 MB file', text: fileOfBytes(1024 * 1024) },
  { name: '100 KB line', text: dataLineOf(100 * 1024), longLine: true },
  { name: '300 KB line', text: dataLineOf(300 * 1024), longLine: true },
];

// The plain editor: the library's defaults, its Python mode and line numbers.
const cm = (path) => readFileSync(new URL(`../node_modules/codemirror/${path}`, import.meta.url), 'utf8');
const PLAIN_PAGE = `<!doctype html><html><head><meta charset="utf-8"><style>${cm('lib/codemirror.css')}
html, body { margin: 0; height: 100%; } .CodeMirror { height: 100vh; }</style></head>
<body><textarea id="editor"></textarea><script>${cm('lib/codemirror.js')}</script>
<script>${cm('mode/python/python.js')}</script><script>
window._editorInstance = CodeMirror.fromTextArea(document.getElementById('editor'), { mode: 'python', lineNumbers: true });
</script></body></html>`;

// Installed in either page: the probes that time each key, and the paste of a document.
function installProbes() {
  const editor = window._editorInstance;
  // The time when the frame after now has been drawn.
  const afterFrame = () => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve(performance.now());
      channel.port2.postMessage(null);
    });
  });
  window.__typing = {
    keys: [],
    pressed: 0,
    waiting: null,
    // Resolves once `count` keys have their figures (without polling, which is work itself).
    recorded(count) {
      if (this.keys.length >= count) return Promise.resolve();
      return new Promise((resolve) => { this.waiting = () => this.keys.length >= count && resolve(); });
    },
    async paste(text) {
      const start = performance.now();
      editor.setValue(text);
      await afterFrame();
      return performance.now() - start;
    },
    place(line, ch) {
      editor.focus();
      editor.setCursor(line, ch);
    },
  };
  editor.getInputField().addEventListener('keydown', (event) => { window.__typing.pressed = event.timeStamp; }, true);
  // Registered after the page's own handlers, so the change handling is inside the figure.
  editor.on('change', () => {
    const probe = window.__typing;
    if (!probe.pressed) return;
    const pressed = probe.pressed;
    probe.pressed = 0;
    const changed = performance.now();
    afterFrame().then((end) => {
      probe.keys.push({ change: changed - pressed, frame: end - pressed });
      probe.waiting?.();
    });
  });
}

async function openZamlora(t, session) {
  const page = await openPage(t, session, { bridge: true });
  await page.waitForFunction(() => window._editorInstance !== undefined && window.__edu_assistant__ !== undefined);
  await page.evaluate(() => {
    window.__edu_assistant__.renderLessonDetail('l01');
    window.showEduView('lesson');
  });
  await page.click('#edu-btn-go-tasks');
  await page.evaluate(installProbes);
  return page;
}

async function openPlain(t, session) {
  const page = await openPage(t, session, { open: false });
  await page.setContent(PLAIN_PAGE, { waitUntil: 'load' });
  await page.evaluate(installProbes);
  return page;
}

// The renderer's main-thread task time so far, in ms, from the browser's own counters: the
// work of a key without any wait for the frame clock.
async function taskTimeMs(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find(({ name }) => name === 'TaskDuration').value * 1000;
}

// Waits until the page's main thread is nearly idle (what the last key or the paste left to do
// later, such as highlighting the rest of the document, is done), so that each key's figure
// holds only its own work: at most 1 ms of tasks in 100 ms, or 5 s at most.
async function quiet(page, cdp) {
  let last = await taskTimeMs(cdp);
  for (let waited = 0; waited < 5000; waited += 100) {
    await page.waitForTimeout(100);
    const now = await taskTimeMs(cdp);
    if (now - last < 1) return;
    last = now;
  }
}

async function measure(page, doc) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const pasteMs = await page.evaluate((text) => window.__typing.paste(text), doc.text);
  await page.evaluate(({ longLine }) => {
    const editor = window._editorInstance;
    const line = longLine ? 0 : Math.floor(editor.lineCount() / 2);
    window.__typing.place(line, longLine ? Math.floor(editor.getLine(0).length / 2) : 0);
    window.__typing.keys = [];
  }, doc);
  const work = [];
  for (let i = 0; i < KEYS; i += 1) {
    await quiet(page, cdp);
    const before = await taskTimeMs(cdp);
    await page.keyboard.press('KeyA');
    await page.evaluate((count) => window.__typing.recorded(count), i + 1);
    work.push((await taskTimeMs(cdp)) - before);
  }
  const keys = await page.evaluate(() => window.__typing.keys);
  await cdp.detach();
  return {
    pasteMs,
    change: median(keys.map((key) => key.change)),
    frame: median(keys.map((key) => key.frame)),
    work: median(work),
  };
}

const rows = [];
let session;
after(async () => {
  await session?.close();
  const ms = (value) => `${value.toFixed(1).padStart(7)} ms`;
  let met = true;
  for (const { doc, zamlora, plain } of rows) {
    const frameRatio = zamlora.frame / plain.frame;
    const changeRatio = zamlora.change / Math.max(plain.change, CHANGE_SLACK_MS);
    console.log(`${doc.name.padEnd(13)} paste ${ms(zamlora.pasteMs)} (plain ${ms(plain.pasteMs)}); key->change ${ms(zamlora.change)} (plain ${ms(plain.change)}, ${changeRatio.toFixed(2)}x); key->frame ${ms(zamlora.frame)} (plain ${ms(plain.frame)}, ${frameRatio.toFixed(2)}x); work ${ms(zamlora.work)} (plain ${ms(plain.work)})`);
    if (doc.small) {
      const ok = zamlora.work < SMALL_WORK_GOAL_MS;
      met &&= ok;
      console.log(`  goal: work per key under ${SMALL_WORK_GOAL_MS} ms: ${ok ? 'met' : 'NOT met'}`);
    } else {
      const ok = frameRatio <= FRAME_RATIO_GOAL && changeRatio <= CHANGE_RATIO_GOAL;
      met &&= ok;
      console.log(`  goal: key->frame within ${FRAME_RATIO_GOAL}x and key->change within ${CHANGE_RATIO_GOAL}x of the plain page: ${ok ? 'met' : 'NOT met'}`);
    }
  }
  if (!met) process.exitCode = 1;
});

test('typing in long documents against a plain editor', { timeout: 3600000 }, async (t) => {
  session = await startSession();
  const zamlora = await openZamlora(t, session);
  const plain = await openPlain(t, session);
  for (const doc of DOCUMENTS.filter(({ name }) => name.includes(ONLY))) {
    const row = { doc };
    // Interleaved, so both pages meet the machine's load alike.
    row.plain = await measure(plain, doc);
    row.zamlora = await measure(zamlora, doc);
    rows.push(row);
  }
});
