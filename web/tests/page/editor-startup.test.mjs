// The workbench's start-up on the window's load event: the page's own interpreter copy (a
// plain browser without a worker only) started once after the runner is installed, the main editor made from the text area with its options and overlays,
// the first state, and start-up going on when the interpreter throws or the editor library
// is missing.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const READY = 'جاهز لتشغيل كود بايثون العربي.';

// Wraps the interpreter's start function as soon as brython.js defines it, recording what the
// page looked like at each call; `replacement` stands in for the real function when given.
function watchBrython(replacement) {
  window.__brythonCalls = [];
  let start;
  Object.defineProperty(window, 'brython', {
    configurable: true,
    get: () => start,
    set(real) {
      const run = replacement ? new Function(`return ${replacement}`)() : real;
      start = function watchedBrython(...args) {
        window.__brythonCalls.push({ args: args.length, runner: typeof window.brython_run, editor: Boolean(window._editorInstance) });
        return run.apply(this, args);
      };
    },
  });
  // The first load listener: what exists when the load event begins.
  window.addEventListener('load', () => {
    window.__atLoad = { overlay: typeof window.arabicKeywordOverlay, editor: Boolean(window._editorInstance) };
  });
}

test('first start: the editor with its options, overlays and first sample, right to left', async (t) => {
  // A host with no stored session: without one the page warns that files need the desktop program.
  const page = await openPage(t, session, { bridge: true, initScripts: [`(${watchBrython})(null)`] });
  const state = await page.evaluate(() => {
    const editor = window._editorInstance;
    const options = {};
    for (const name of ['mode', 'theme', 'lineNumbers', 'rtlMoveVisually', 'lineWrapping', 'viewportMargin', 'direction', 'smartIndent', 'electricChars']) {
      options[name] = editor.getOption(name);
    }
    return {
      atLoad: window.__atLoad,
      brythonCalls: window.__brythonCalls,
      fromTextArea: editor.getTextArea() === document.getElementById('editor'),
      options: { ...options, viewportMargin: String(options.viewportMargin) },
      text: editor.getValue(),
      firstLine: [...editor.getWrapperElement().querySelectorAll('.CodeMirror-line span[class]')].map((s) => `${s.className}:${s.textContent}`),
      about: document.getElementById('about-version').textContent,
      aiPanelHidden: document.getElementById('ai-panel').classList.contains('hidden'),
      centre: document.getElementById('center-area').className,
      button: document.getElementById('toggle-direction-btn').textContent,
      welcomeMode: document.getElementById('editor-container').classList.contains('welcome-mode'),
      empty: document.getElementById('editor-container').classList.contains('empty'),
      welcomeHidden: document.getElementById('welcome-panel').classList.contains('hidden'),
    };
  });
  assert.deepEqual(state.atLoad, { overlay: 'object', editor: false }, 'the overlay is published before load; the editor is made on it');
  assert.deepEqual(state.brythonCalls, [], 'beside a worker the page holds no interpreter to start');
  assert.ok(state.fromTextArea);
  assert.deepEqual(state.options, {
    mode: 'python', theme: 'one-dark-pro', lineNumbers: false, rtlMoveVisually: true, lineWrapping: true,
    viewportMargin: 'Infinity', direction: 'rtl', smartIndent: false, electricChars: false,
  });
  assert.equal(state.text, 'اطبع("البرمجة صارت بالعربي")');
  assert.equal(state.firstLine[0], 'cm-overlay cm-builtin:اطبع', 'the keyword overlay is on, opaque');
  assert.equal(state.firstLine[1], 'cm-overlay cm-symbol-token:(', 'the symbol overlay is on');
  assert.equal(state.about, 'الإصدار 0.1.0');
  assert.equal(state.aiPanelHidden, false);
  assert.equal(state.centre, 'center-area rtl-mode');
  assert.equal(state.button, 'تبديل اللغة EN');
  assert.deepEqual([state.welcomeMode, state.empty, state.welcomeHidden], [false, false, true]);
  assert.deepEqual(page.consoleMessages.filter((m) => m.type === 'error' || m.type === 'warning'), []);
});

const NO_WORKER = 'delete window.Worker; delete window.SharedArrayBuffer;';

test('without a worker, the page\'s own copy is started once, with no arguments, after the runner is installed', async (t) => {
  const page = await openPage(t, session, { initScripts: [NO_WORKER, `(${watchBrython})(null)`] });
  await page.waitForFunction(() => window.__brythonCalls.length > 0);
  const calls = await page.evaluate(() => window.__brythonCalls);
  assert.deepEqual(calls, [{ args: 0, runner: 'function', editor: true }], 'window.brython_run exists at the first call');
  assert.equal((await page.evaluate(() => window.brython_run('print(6 * 7)'))).stdout, '42\n');
  assert.equal(await page.evaluate(() => window.__brythonCalls.length), 1);
});

test('a throwing brython() only warns; the workbench still starts', async (t) => {
  const thrower = String(() => { throw new Error('no interpreter'); });
  const page = await openPage(t, session, { initScripts: [NO_WORKER, `(${watchBrython})(${JSON.stringify(thrower)})`] });
  await page.waitForFunction(() => window.__brythonCalls.length > 0);
  assert.equal(await page.evaluate(() => window.__brythonCalls.length), 1);
  assert.equal(await page.evaluate(() => window._editorInstance.getValue()), 'اطبع("البرمجة صارت بالعربي")');
  // The console message reaches the test a little after the call.
  const findWarning = () => page.consoleMessages.find((m) => m.type === 'warning' && m.text.startsWith('تعذر تشغيل Brython قبل التهيئة:'));
  for (const deadline = Date.now() + 60000; !findWarning() && Date.now() < deadline;) {
    await new Promise((resolve) => { setTimeout(resolve, 20); });
  }
  const warning = findWarning();
  assert.ok(warning, JSON.stringify(page.consoleMessages));
  assert.match(warning.text, /no interpreter/);
});

test('without the editor library: the error is reported, not written over, and start-up goes on', async (t) => {
  const page = await openPage(t, session, { open: false, allowErrors: true });
  await page.route('**/vendor/codemirror.min.js', (route) => route.abort());
  await page.goto(session.url('/index.html'), { waitUntil: 'load' });
  // The Python mode's script fails without its library; nothing else may.
  assert.ok(page.errors.every((e) => /CodeMirror/.test(String(e))), page.errors.join('\n'));
  assert.ok(page.consoleMessages.some((m) => m.type === 'error' && m.text === 'CodeMirror لم يتم تحميله.'));
  const state = await page.evaluate(() => ({
    editor: window._editorInstance,
    wrappers: document.querySelectorAll('.CodeMirror').length,
    about: document.getElementById('about-version').textContent,
    button: document.getElementById('toggle-direction-btn').textContent,
    terminal: [...document.getElementById('terminal-content').children].map((line) => line.textContent),
  }));
  assert.equal(state.editor, undefined);
  assert.equal(state.wrappers, 0);
  assert.equal(state.about, 'الإصدار 0.1.0', 'start-up went on');
  assert.equal(state.button, 'En', 'no direction applied without an editor');
  assert.ok(!state.terminal.includes(READY), 'the ready line does not replace the error');
  // The terminal's lines are drawn by the run area; once they are, they hold the error.
  for (const line of state.terminal) assert.equal(line, 'تعذر تحميل محرر الشيفرات (CodeMirror). الرجاء تحديث الصفحة.');
});
