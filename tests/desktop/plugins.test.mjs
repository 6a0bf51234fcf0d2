// The framework operations the page uses, in the real program: the file dialogs (answered by
// the --automation test hook ZAMLORA_TEST_DIALOG_ANSWERS), the fullscreen query and its
// refused setter, alert on a host dialog that does not wait, the webview's own confirm
// stopping a run when refused, and new-window links handed to the system's handler
// (recorded by the hook ZAMLORA_TEST_OPENED_URIS). One program for the whole file.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { APP_ORIGIN, findProgramWindow, processAlive, startDesktop, waitFor } from './support.mjs';

const hooks = mkdtempSync(join(tmpdir(), 'zamlora-hooks-'));
const answers = join(hooks, 'dialog-answers');
const opened = join(hooks, 'opened-uris');
const REFUSED = 'أوقف المستخدم التنفيذ بعد 5 ثوان.';
const FILTERS = [{ name: 'ملفات بايثون', extensions: ['py', 'بايثون', 'txt'] }];

let desktop;
let session;
let programPid;
before(async () => {
  writeFileSync(answers, '');
  writeFileSync(opened, '');
  desktop = await startDesktop({ env: { ZAMLORA_TEST_DIALOG_ANSWERS: answers, ZAMLORA_TEST_OPENED_URIS: opened } });
  session = await desktop.newSession();
  programPid = (await waitFor(() => findProgramWindow(desktop), { what: 'the program window' })).pid;
  await waitFor(() => session.execute('return document.readyState === "complete"'), { what: 'page load' });
});
after(async () => {
  await session?.end();
  if (programPid) await waitFor(() => !processAlive(programPid), { what: 'the program to exit' });
  await desktop?.close();
  rmSync(hooks, { recursive: true, force: true });
});

// A bridge member called in the page: {ok, value} or {ok: false, error}.
function callBridge(expression, ...args) {
  return session.executeAsync(`const done = arguments[arguments.length - 1];
    Promise.resolve().then(() => ${expression}).then(
      (value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error) }));`, ...args);
}

test('the open and save dialogs answer the chosen path, or null when cancelled', async () => {
  const chosen = join(desktop.home, 'دروس', 'درس.PY');
  writeFileSync(answers, `${chosen}\n`);
  assert.deepEqual(await callBridge('window.hostBridge.dialog.open(arguments[0])', { multiple: false, filters: FILTERS }),
    { ok: true, value: chosen });
  assert.deepEqual(await callBridge('window.hostBridge.dialog.open(arguments[0])', { directory: true, multiple: false }),
    { ok: true, value: chosen });
  assert.deepEqual(await callBridge('window.hostBridge.dialog.save(arguments[0])', { defaultPath: 'main.py', filters: FILTERS }),
    { ok: true, value: chosen });

  writeFileSync(answers, '');
  assert.deepEqual(await callBridge('window.hostBridge.dialog.open(arguments[0])', { multiple: false, filters: FILTERS }),
    { ok: true, value: null });
  assert.deepEqual(await callBridge('window.hostBridge.dialog.save(arguments[0])', { defaultPath: 'main.py', filters: FILTERS }),
    { ok: true, value: null });
});

test('the window answers whether it is full screen; its setter is refused; unused grants are not supported', async () => {
  const win = 'window.hostBridge.window.getCurrentWindow()';
  assert.deepEqual(await callBridge(`${win}.isFullscreen()`), { ok: true, value: false });
  const refused = await callBridge(`${win}.setFullscreen(true)`);
  assert.equal(refused.ok, false);
  assert.match(refused.error, /^plugin:window\|set_fullscreen not allowed/);
  assert.deepEqual(await callBridge(`${win}.isFullscreen()`), { ok: true, value: false });
  assert.deepEqual(await callBridge('window.hostBridge.core.invoke("plugin:fs|read_text_file", { path: "/etc/hostname" })'),
    { ok: false, error: 'plugin:fs|read_text_file is not supported by this application' });
});

test('a link that opens a new window goes to the system handler and the view stays', async () => {
  const before = await session.call('GET', '/url');
  await session.execute(`const link = document.createElement('a');
    link.id = 'test-external-link'; link.href = 'https://example.org/contact?x=1'; link.target = '_blank';
    link.textContent = 'contact'; link.style.cssText = 'position:fixed;top:10px;left:10px;z-index:99999;font-size:30px;background:#fff';
    document.body.append(link);`);
  const element = await session.call('POST', '/element', { using: 'css selector', value: '#test-external-link' });
  await session.call('POST', `/element/${Object.values(element)[0]}/click`, {});
  const recorded = await waitFor(() => readFileSync(opened, 'utf8'), { what: 'the handed address' });
  assert.equal(recorded, 'https://example.org/contact?x=1\n');
  assert.equal(await session.call('GET', '/url'), before);
  assert.ok(before.startsWith(APP_ORIGIN));
  await session.execute('document.getElementById("test-external-link").remove()');
});

test('refusing the runner\'s question stops the run', async () => {
  await waitFor(() => session.execute('return typeof window.brython_run === "function"'), { what: 'the runner' });
  await session.execute(`window.__runnerTestLimits = { confirmMs: 300, timeLimitMs: 30000 };
    window.__runOutcome = null;
    setTimeout(() => window.brython_run('while True:\\n    pass').then(
      (result) => { window.__runOutcome = JSON.stringify(result); },
      (error) => { window.__runOutcome = 'failed: ' + error; }), 0);`);
  const question = await waitFor(async () => {
    try {
      return await session.call('GET', '/alert/text');
    } catch {
      return null;
    }
  }, { what: 'the runner\'s question', timeout: 30000 });
  assert.equal(question, 'استغرق التنفيذ أكثر من 5 ثوان. المتابعة حتى 60 ثانية؟');
  await session.call('POST', '/alert/dismiss', {});
  const outcome = await waitFor(() => session.execute('return window.__runOutcome'), { what: 'the run to end' });
  assert.ok(outcome.includes(REFUSED), outcome);
  await session.execute('delete window.__runnerTestLimits');
});

test('alert shows a host message and does not wait for it', async () => {
  // A waiting alert would leave the script unanswered behind an open prompt.
  assert.equal(await session.execute('alert("مرحبا"); return "went on"'), 'went on');
  // Only alert is replaced: confirm stays the webview's own, which waits for the answer.
  assert.deepEqual(await session.execute('return [/\\[native code\\]/.test(String(alert)), /\\[native code\\]/.test(String(confirm))]'),
    [false, true]);
});
