// The framework operations the page uses, in the real program: the file dialogs (answered by
// the --automation test hook ZAMLORA_TEST_DIALOG_ANSWERS), the fullscreen query and its
// refused setter, alert on a host message that does not wait, the page's prompt and confirm
// drawn by the host in Arabic (answered and recorded by the hooks
// ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS and ZAMLORA_TEST_SCRIPT_DIALOG_LOG), the refused
// question stopping a run, and new-window links handed to the system's handler (recorded by
// the hook ZAMLORA_TEST_OPENED_URIS). One program for the whole file.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  APP_ORIGIN, after, before, findProgramWindow, processAlive, startDesktop, test, waitFor,
} from './support.mjs';

const hooks = mkdtempSync(join(tmpdir(), 'zamlora-hooks-'));
const answers = join(hooks, 'dialog-answers');
const opened = join(hooks, 'opened-uris');
const scriptAnswers = join(hooks, 'script-dialog-answers');
const scriptLog = join(hooks, 'script-dialog-log');
const REFUSED = 'أوقف المستخدم التنفيذ بعد 5 ثوان.';
const FILTERS = [{ name: 'ملفات بايثون', extensions: ['py', 'بايثون', 'txt'] }];

let desktop;
let session;
let programPid;
before(async () => {
  writeFileSync(answers, '');
  writeFileSync(opened, '');
  writeFileSync(scriptAnswers, '');
  writeFileSync(scriptLog, '');
  desktop = await startDesktop({
    env: {
      ZAMLORA_TEST_DIALOG_ANSWERS: answers,
      ZAMLORA_TEST_OPENED_URIS: opened,
      ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS: scriptAnswers,
      ZAMLORA_TEST_SCRIPT_DIALOG_LOG: scriptLog,
    },
  });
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

// The save path as the page takes it, over and over: the dialog's answer comes back to the page,
// which writes the file through the host; the program must outlive every round (a crash right
// after the Save dialog returned was seen once).
test('the save dialog and the write after it, 200 times, keep the program alive', async () => {
  const target = join(desktop.home, 'حفظ-متكرر.py');
  writeFileSync(answers, `${target}\n`);
  // In batches, each well inside the driver's script timeout on a loaded machine.
  for (let first = 0; first < 200; first += 20) {
    const rounds = await session.executeAsync(`const done = arguments[arguments.length - 1];
      (async () => {
        for (let round = arguments[1]; round < arguments[1] + 20; round += 1) {
          const path = await window.hostBridge.dialog.save({ defaultPath: 'main.py', filters: arguments[0] });
          await window.hostBridge.core.invoke('write_file_content', { path, content: 'اطبع(' + round + ')\\n' });
        }
        return 20;
      })().then(done, (error) => done(String(error)));`, FILTERS, first);
    assert.equal(rounds, 20, `round ${first}`);
  }
  assert.equal(readFileSync(target, 'utf8'), 'اطبع(199)\n');
  assert.ok(processAlive(programPid), 'the program outlives every round');
  writeFileSync(answers, '');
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

// The page's dialogs drawn by the host: each answer line is taken by the next dialog, and
// every dialog is recorded with what it showed.
let scriptDialogsSoFar = 0;
function answerNextScriptDialogs(...lines) {
  const earlier = readFileSync(scriptAnswers, 'utf8');
  writeFileSync(scriptAnswers, earlier + lines.map((line) => `${line}\n`).join(''));
}
async function nextScriptDialogs(count) {
  const records = await waitFor(() => {
    const all = readFileSync(scriptLog, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
    return all.length >= scriptDialogsSoFar + count ? all : null;
  }, { what: `${count} script dialog(s)`, timeout: 60000 });
  const taken = records.slice(scriptDialogsSoFar, scriptDialogsSoFar + count);
  scriptDialogsSoFar += count;
  return taken;
}

function runInPage(source) {
  return session.execute(`window.__runOutcome = null;
    setTimeout(() => window.brython_run(${JSON.stringify(source)}).then(
      (result) => { window.__runOutcome = JSON.stringify(result); },
      (error) => { window.__runOutcome = 'failed: ' + error; }), 0);`);
}
const runOutcome = () => waitFor(() => session.execute('return window.__runOutcome'), { what: 'the run to end', timeout: 60000 });

test('input() asks through the host\'s Arabic prompt and gets the typed answer', async () => {
  await waitFor(() => session.execute('return typeof window.brython_run === "function"'), { what: 'the runner' });
  answerNextScriptDialogs('ok:سارة');
  await runInPage('print("أهلا " + input("ما اسمك؟"))');
  const [prompt] = await nextScriptDialogs(1);
  assert.deepEqual(prompt, {
    kind: 'prompt', title: 'زملورا', message: 'ما اسمك؟', buttons: ['إلغاء', 'موافق'],
    direction: 'rtl', entryDirection: 'rtl', modal: true,
  });
  assert.equal(JSON.parse(await runOutcome()).stdout, 'أهلا سارة\n');
});

test('refusing the runner\'s question stops the run', async () => {
  await waitFor(() => session.execute('return typeof window.brython_run === "function"'), { what: 'the runner' });
  await session.execute('window.__runnerTestLimits = { confirmMs: 300, timeLimitMs: 30000 };');
  answerNextScriptDialogs('cancel');
  await runInPage('while True:\n    pass');
  const [question] = await nextScriptDialogs(1);
  assert.deepEqual(question, {
    kind: 'confirm', title: 'زملورا', message: 'استغرق التنفيذ أكثر من 5 ثوان. المتابعة حتى 60 ثانية؟',
    buttons: ['إلغاء', 'موافق'], direction: 'rtl', entryDirection: null, modal: true,
  });
  const outcome = await runOutcome();
  assert.ok(outcome.includes(REFUSED), outcome);
  await session.execute('delete window.__runnerTestLimits');
});

test('alert shows a host message and does not wait for it', async () => {
  // A waiting alert would leave the script unanswered behind an open prompt.
  answerNextScriptDialogs('ok');
  assert.equal(await session.execute('alert("مرحبا"); return "went on"'), 'went on');
  const [message] = await nextScriptDialogs(1);
  assert.deepEqual(message, {
    kind: 'message', title: 'زملورا', message: 'مرحبا', buttons: ['موافق'], direction: 'rtl', entryDirection: null, modal: true,
  });
  // Only alert is replaced: confirm stays the webview's own, which waits for the answer.
  assert.deepEqual(await session.execute('return [/\\[native code\\]/.test(String(alert)), /\\[native code\\]/.test(String(confirm))]'),
    [false, true]);
});
