// The live memory stop in the real program: with the allowance lowered by the --automation
// hook ZAMLORA_TEST_RUN_MEMORY_ALLOWANCE_MIB, a program whose list keeps growing is stopped
// while it runs, with the Arabic memory line; the editor keeps its text, the emergency copy
// holds it, and the same web process then runs the next program. A program that grows while
// the runner's question waits for the learner is stopped too: the host answers the question,
// also one that opens while its request to stop still waits behind a busy page.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, openProgram, processAlive, startDesktop, test, waitFor } from './support.mjs';
import { processTree } from './processes.mjs';

const ALLOWANCE_MIB = 200;
const GROWING = 'س = []\nطالما صحيح:\n    س.إضافة([0] * 100000)';
const STOP_LINE = `خطأ: تجاوز التنفيذ حد الذاكرة ${ALLOWANCE_MIB}MB وتم إيقافه.`;

const hooks = mkdtempSync(join(tmpdir(), 'zamlora-memory-'));
after(() => rmSync(hooks, { recursive: true, force: true }));

// A display and driver of its own for one test: `env` adds to the allowance hook.
async function desktopFor(t, env = {}) {
  const desktop = await startDesktop({ env: { ZAMLORA_TEST_RUN_MEMORY_ALLOWANCE_MIB: String(ALLOWANCE_MIB), ...env } });
  t.after(() => desktop.close());
  return desktop;
}

// The program's web content processes, wherever WebKit put them below it.
function webProcesses(root) {
  return processTree(root).slice(1).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('WebKitWebProcess');
    } catch {
      return false;
    }
  });
}

const terminalText = (session) => session.execute('return document.getElementById("terminal-content").textContent');

async function pressRun(session) {
  const button = await session.call('POST', '/element', { using: 'css selector', value: '#run-terminal-btn' });
  await session.call('POST', `/element/${Object.values(button)[0]}/click`, {});
}

const stoppedLine = (session) => waitFor(async () => {
  const text = await terminalText(session);
  return (text.includes('Error:') || text.includes('خطأ')) && text;
}, { what: 'the run to be stopped', timeout: 90000, interval: 200 });

async function runNext(session, text) {
  await waitFor(() => session.execute('return !document.getElementById("run-terminal-btn").disabled'), { what: 'the Run button' });
  await session.execute('window._editorInstance.setValue(arguments[0])', `اطبع("${text}")`);
  await pressRun(session);
  await waitFor(async () => (await terminalText(session)).includes(text), { what: 'the next run\'s output', timeout: 60000 });
}

test('a growing list is stopped while it runs; the text is kept and the next Run prints', async (t) => {
  // Should a busy machine reach the 5-second question first, the run goes on until the stop.
  const dialogAnswers = join(hooks, 'dialog-answers');
  writeFileSync(dialogAnswers, 'ok\n'.repeat(10));
  const desktop = await desktopFor(t, {
    ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS: dialogAnswers,
    ZAMLORA_TEST_SCRIPT_DIALOG_LOG: join(hooks, 'dialog-log'),
  });
  const { session, window } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  const webBefore = webProcesses(window.pid);
  assert.ok(webBefore.length > 0, 'a web process runs below the program');

  await session.execute('window._editorInstance.setValue(arguments[0])', GROWING);
  await pressRun(session);
  const shown = await stoppedLine(session);
  assert.ok(shown.includes(STOP_LINE), shown);
  assert.equal(await session.execute('return window._editorInstance.getValue()'), GROWING);

  // The copy saved around the stop holds the program (no timed save has come this early
  // with a fresh data folder: the first one is 30 s after start-up).
  const sessionFile = join(desktop.dataDir, 'emergency_session.json');
  const saved = await waitFor(() => existsSync(sessionFile) && JSON.parse(readFileSync(sessionFile, 'utf8')), { what: 'the emergency copy' });
  assert.ok(saved.files.some((file) => file.content === GROWING), JSON.stringify(saved));

  await runNext(session, 'بعد التوقف');
  assert.ok(webBefore.every(processAlive), 'the web process lives on');
  assert.ok(processAlive(window.pid));
});

test('a program that grows while the question waits is stopped with the memory line, the question answered by the host', async (t) => {
  // No answers for the dialogs: the question is a real dialog that waits for the learner.
  const desktop = await desktopFor(t);
  const { session } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  // The question comes early, while the program still only waits; it grows three seconds in.
  // The run's clock counts from the worker's word that the program runs, so the question
  // cannot open (and hold the page) before the program has it.
  await session.execute(`window.__runnerTestLimits = { confirmMs: 200, timeLimitMs: 60000 };
    const ask = window.confirm;
    window.__questions = 0;
    window.confirm = (text) => { window.__questions += 1; return ask.call(window, text); };`);
  const program = 'import time\nبداية = time.time()\nطالما time.time() - بداية < 3:\n    مرر\n' + GROWING;
  await session.execute('window._editorInstance.setValue(arguments[0])', program);
  await pressRun(session);
  // While the question is open the driver must not be asked anything (it would dismiss the
  // dialog), so the wait is for the copy saved at the stop, which only a page whose question
  // has been answered can write.
  const sessionFile = join(desktop.dataDir, 'emergency_session.json');
  await waitFor(() => existsSync(sessionFile) && readFileSync(sessionFile, 'utf8').includes('time.time()'), { what: 'the copy saved at the stop', timeout: 90000, interval: 200 });
  const shown = await stoppedLine(session);
  assert.ok(shown.includes(STOP_LINE), shown);
  assert.equal(await session.execute('return window.__questions'), 1, 'the question was asked once');
  assert.equal(await session.execute('return window._editorInstance.getValue()'), program);
  // The next program runs under the real limits: with the 200 ms one, a busy machine would
  // ask the question again and the driver's next call would dismiss it.
  await session.execute('delete window.__runnerTestLimits');
  await runNext(session, 'بعد السؤال');
});

test('a question that opens after the host asked for the stop is answered by the host too', async (t) => {
  const desktop = await desktopFor(t);
  const { session } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  // The runner's own question stays away. The program first asks for a line: the page answers
  // it and, before it takes anything else, is kept busy while the program grows past the
  // allowance, so the host's request to stop waits behind it; then a question opens. Begun from
  // the test once the program grows, the busy page could come after the stop on a slow machine.
  await session.execute(`window.__runnerTestLimits = { confirmMs: 60000, timeLimitMs: 60000 };
    window.__questions = 0;
    window.prompt = () => {
      queueMicrotask(() => {
        const until = performance.now() + 8000;
        while (performance.now() < until) { /* busy while the program grows */ }
        window.__questions += 1;
        window.confirm('هل تريد متابعة التنفيذ؟');
      });
      return '';
    };`);
  const program = `ادخل()\n${GROWING}`;
  await session.execute('window._editorInstance.setValue(arguments[0])', program);
  await pressRun(session);
  const sessionFile = join(desktop.dataDir, 'emergency_session.json');
  await waitFor(() => existsSync(sessionFile) && readFileSync(sessionFile, 'utf8').includes('طالما'), { what: 'the copy saved at the stop', timeout: 90000, interval: 200 });
  const shown = await stoppedLine(session);
  assert.ok(shown.includes(STOP_LINE), shown);
  assert.equal(await session.execute('return window.__questions'), 1);
  await runNext(session, 'بعد الطلب');
});
