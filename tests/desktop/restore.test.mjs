// The start-up restore in the real program, held back by the --automation test hook
// ZAMLORA_TEST_SESSION_LOAD_GATE until the test lets it answer: what the learner types and
// runs meanwhile is what runs, and the stored documents then open beside it, never over it.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, findProgramWindow, processAlive, startDesktop, test, waitFor } from './support.mjs';

const hooks = mkdtempSync(join(tmpdir(), 'zamlora-restore-'));
const gate = join(hooks, 'let-the-restore-answer');
const STORED = {
  projectFolder: null,
  activeFileId: 'stored',
  files: [{ id: 'stored', name: 'محفوظ.بايثون', content: 'اطبع("من الجلسة المحفوظة")', path: null, isNew: true, modified: true }],
};

let desktop;
before(async () => {
  desktop = await startDesktop({ env: { ZAMLORA_TEST_SESSION_LOAD_GATE: gate } });
  mkdirSync(desktop.dataDir, { recursive: true, mode: 0o700 });
  writeFileSync(join(desktop.dataDir, 'emergency_session.json'), JSON.stringify(STORED));
});
after(async () => {
  await desktop?.close();
  rmSync(hooks, { recursive: true, force: true });
});

const tabs = (session) => session.execute(`return [...document.querySelectorAll('#tab-container .tab')]
  .map((tab) => ({ name: tab.querySelector('.tab-name').textContent, active: tab.classList.contains('active') }))`);

test('typing and Run before the restore answers: the typed program runs and stays; the stored one opens beside it', async (t) => {
  const session = await desktop.newSession();
  const window = await waitFor(() => findProgramWindow(desktop), { what: 'the program window', timeout: 60000 });
  t.after(async () => {
    await session.end();
    await waitFor(() => !processAlive(window.pid), { what: 'the program to exit' });
  });
  await waitFor(() => session.execute('return document.readyState === "complete" && !!window._editorInstance'), { what: 'the editor', timeout: 60000 });
  const before = await tabs(session);

  // Typed with the keyboard over the whole sample, then run with the Run button.
  await session.execute('window._editorInstance.focus(); window._editorInstance.execCommand("selectAll");');
  const input = await session.call('POST', '/element', { using: 'css selector', value: '#editor-container .CodeMirror textarea' });
  await session.call('POST', `/element/${Object.values(input)[0]}/value`, { text: 'print("typed first")' });
  await waitFor(() => session.execute('return window._editorInstance.getValue() === \'print("typed first")\''), { what: 'the typed text' });
  const button = await session.call('POST', '/element', { using: 'css selector', value: '#run-terminal-btn' });
  await session.call('POST', `/element/${Object.values(button)[0]}/click`, {});
  const shown = await waitFor(async () => {
    const text = await session.execute('return document.getElementById("terminal-content").textContent');
    return /typed first|الجلسة/.test(text) && text;
  }, { what: 'the run\'s output', timeout: 60000 });
  assert.match(shown, /typed first/);
  assert.doesNotMatch(shown, /الجلسة/);

  writeFileSync(gate, '');
  await waitFor(async () => (await tabs(session)).length === before.length + 1, { what: 'the restored document', timeout: 60000 });
  const after = await tabs(session);
  assert.deepEqual(after.slice(0, before.length), before, 'the open documents stay, the typed one active');
  assert.deepEqual(after.at(-1), { name: 'محفوظ.بايثون', active: false });
  assert.equal(await session.execute('return window._editorInstance.getValue()'), 'print("typed first")');
});

// A run that never closes (killed here with SIGKILL, as a crash or a power cut ends it) leaves
// the copy of its last save: the next start brings it back and says so with the copy's time;
// a start after a run that closed says nothing of the kind.
test('after a run killed outright the restore says so with the copy\'s time; after a closed one it does not', async (t) => {
  writeFileSync(gate, '');
  const copy = join(desktop.dataDir, 'emergency_session.json');
  const terminal = (session) => session.execute('return document.getElementById("terminal-content").textContent');
  const start = async () => {
    const session = await desktop.newSession();
    const window = await waitFor(() => findProgramWindow(desktop), { what: 'the program window', timeout: 60000 });
    t.after(async () => {
      await session.end();
      await waitFor(() => !processAlive(window.pid), { what: 'the program to exit' });
    });
    await waitFor(async () => (await tabs(session)).some((tab) => tab.name === 'محفوظ.بايثون'), { what: 'the restored document', timeout: 60000 });
    return { session, window };
  };

  const killed = await start();
  // The restore's own save has written the copy: then the run ends without closing.
  await waitFor(() => readFileSync(copy, 'utf8').includes('"files":[{'), { what: 'the copy of the restored documents' });
  process.kill(killed.window.pid, 'SIGKILL');
  await waitFor(() => !processAlive(killed.window.pid), { what: 'the killed program to end' });
  await killed.session.end();
  const savedAt = new Date('2026-12-16T04:05:06Z');
  utimesSync(copy, savedAt, savedAt);

  const after = await start();
  const two = (n) => String(n).padStart(2, '0');
  const shown = `${savedAt.getFullYear()}-${two(savedAt.getMonth() + 1)}-${two(savedAt.getDate())} ${two(savedAt.getHours())}:${two(savedAt.getMinutes())}:${two(savedAt.getSeconds())}`;
  const notice = await waitFor(async () => {
    const text = await terminal(after.session);
    return text.includes('لم يغلق البرنامج كما ينبغي') && text;
  }, { what: 'the notice of the unclean end' });
  assert.ok(notice.includes(`المحفوظة في ${shown}`), notice);
  // Closed as the learner closes it, through the window manager's close.
  await desktop.xTool('close', after.window.id);
  await waitFor(() => !processAlive(after.window.pid), { what: 'the program to close' });
  await after.session.end();

  const closed = await start();
  assert.doesNotMatch(await terminal(closed.session), /لم يغلق البرنامج كما ينبغي/);
});

// A save that reached the disk after the copy, then a kill before the copy that follows it,
// with a copy written before copies carried a time of their own (the host's time of the copy
// file serves): the file is the truth for the document the copy holds unmodified; the
// modified one keeps the copy's text, is told, and its save asks before writing over the file.
test('after a kill that followed a save, the saved file wins for an unmodified document and a newer file is not overwritten unasked', async (t) => {
  const answers = join(hooks, 'dialog-answers');
  const log = join(hooks, 'dialog-log');
  writeFileSync(answers, 'cancel\nok\n');
  const own = await startDesktop({ env: { ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS: answers, ZAMLORA_TEST_SCRIPT_DIALOG_LOG: log } });
  t.after(() => own.close());
  const work = join(own.home, 'work');
  mkdirSync(work, { recursive: true });
  const saved = join(work, 'محفوظ.py');
  const newer = join(work, 'أحدث.py');
  writeFileSync(saved, 'print("the saved text")\n');
  writeFileSync(newer, 'print("newer on disk")\n');
  mkdirSync(own.dataDir, { recursive: true, mode: 0o700 });
  const copy = join(own.dataDir, 'emergency_session.json');
  writeFileSync(copy, JSON.stringify({ projectFolder: null, activeFileId: 'saved', files: [
    { id: 'saved', name: 'محفوظ.py', content: 'print("before the save")\n', path: saved, isNew: false, modified: false },
    { id: 'newer', name: 'أحدث.py', content: 'print("the copy\'s text")\n', path: newer, isNew: false, modified: true },
  ] }));
  const copyTime = new Date(Date.now() - 60000);
  utimesSync(copy, copyTime, copyTime);
  writeFileSync(join(own.dataDir, 'running'), '');

  const session = await own.newSession();
  const window = await waitFor(() => findProgramWindow(own), { what: 'the program window', timeout: 60000 });
  t.after(async () => {
    await session.end();
    await waitFor(() => !processAlive(window.pid), { what: 'the program to exit' });
  });
  const terminal = () => session.execute('return document.getElementById("terminal-content").textContent');
  await waitFor(async () => (await tabs(session)).length === 2, { what: 'the restored documents', timeout: 60000 });
  await waitFor(async () => (await terminal()).includes('أحدث من نسخة الطوارئ'), { what: 'the notice of the newer file' });
  assert.equal(await session.execute('return window._editorInstance.getValue()'), 'print("the saved text")\n');
  assert.ok((await terminal()).includes(`الملف أحدث.py (${newer}) على القرص أحدث من نسخة الطوارئ`), await terminal());

  const save = 'document.dispatchEvent(new KeyboardEvent("keydown", { code: "KeyS", key: "s", ctrlKey: true, bubbles: true }))';
  await session.execute('[...document.querySelectorAll("#tab-container .tab")].find((tab) => tab.textContent.includes("أحدث.py")).click()');
  await waitFor(() => session.execute('return window._editorInstance.getValue() === \'print("the copy\\\'s text")\\n\''), { what: 'the modified document shown' });
  await session.execute(save);
  await waitFor(() => readFileSync(log, 'utf8').split('\n').filter(Boolean).length === 1, { what: 'the question before the first save' });
  assert.match(readFileSync(log, 'utf8'), /على القرص أحدث من نص هذا المستند/);
  assert.equal(readFileSync(newer, 'utf8'), 'print("newer on disk")\n', 'declined: the newer file stays');
  await session.execute(save);
  await waitFor(() => readFileSync(newer, 'utf8') === 'print("the copy\'s text")\n', { what: 'the save the learner agreed to' });
});
