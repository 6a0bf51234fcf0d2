// The page's storage (the learner's points and lesson progress) in the real program: with a
// usable data folder nothing is told; with a file where its storage folder should be, WebKit
// takes every write and keeps none, and the learner is told once that progress is not kept.
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, openProgram, startDesktop, test, waitFor } from './support.mjs';

let desktop;
before(async () => { desktop = await startDesktop(); });
after(async () => { await desktop?.close(); });

const warnings = (session) => session.execute(`return [...document.querySelectorAll('#terminal-content .terminal-warning')]
  .map((line) => line.textContent)`);

test('a usable data folder: the host says the storage is kept, and nothing is told', async (t) => {
  const { session } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  assert.deepEqual(await session.invoke('check_page_storage', {}), { ok: true, value: null });
  assert.deepEqual(await warnings(session), []);
});

test('a file in place of the storage folder: told once that progress cannot be kept', async (t) => {
  mkdirSync(desktop.dataDir, { recursive: true, mode: 0o700 });
  rmSync(join(desktop.dataDir, 'webview'), { recursive: true, force: true });
  writeFileSync(join(desktop.dataDir, 'webview'), 'not a folder');
  const { session } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  const told = await waitFor(async () => {
    const lines = await warnings(session);
    return lines.length > 0 && lines;
  }, { what: 'the notice', timeout: 60000 });
  assert.deepEqual(told, ['لا يمكن حفظ تقدمك في الدروس ولا نقاطك (تعذرت الكتابة في مجلد بيانات البرنامج: Not a directory (os error 20))، فما تنجزه الآن يضيع عند إغلاق البرنامج.']);
});
