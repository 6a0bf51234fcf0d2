// How the program ends other than through its window. SIGTERM (a shutdown or a logout),
// SIGHUP (its terminal gone) and SIGINT (Ctrl+C) end it as closing the window does: the page's
// last emergency copy is written, with what was typed, and the marker of a running program
// removed. SIGKILL before any copy was written leaves the marker, and the next start says
// what was lost.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, openProgram, processAlive, startDesktop, test, waitFor } from './support.mjs';

let desktop;
before(async () => { desktop = await startDesktop(); });
after(async () => { await desktop?.close(); });

const copyPath = () => join(desktop.dataDir, 'emergency_session.json');
const markerPath = () => join(desktop.dataDir, 'running');
const WITHOUT_COPY = 'لم يغلق البرنامج كما ينبغي في المرة السابقة، ولم تكن في نسخة الطوارئ ملفات تعاد منها، فما كتبته ولم تحفظه بنفسك لم يبق.';

for (const { signal, closes } of [
  { signal: 'SIGTERM', closes: true },
  { signal: 'SIGHUP', closes: true },
  { signal: 'SIGINT', closes: true },
  { signal: 'SIGKILL', closes: false },
]) {
  test(`${signal}: ${closes ? 'ends as the close does, the typing in the last copy and no marker left' : 'before any copy, the next start says what was lost'}`, async (t) => {
    rmSync(copyPath(), { force: true });
    rmSync(markerPath(), { force: true });
    const { session, window } = await openProgram(desktop, t, { ready: '!!window._editorInstance' });
    const typed = `# كتب قبل ${signal}`;
    await session.execute(`window._editorInstance.setValue(${JSON.stringify(typed)})`);
    process.kill(window.pid, signal);
    await waitFor(() => !processAlive(window.pid), { what: `the program to end on ${signal}`, timeout: 60000 });
    await session.end();
    if (closes) {
      assert.ok(readFileSync(copyPath(), 'utf8').includes(JSON.stringify(typed).slice(1, -1)), 'the typing is in the last copy');
      assert.equal(existsSync(markerPath()), false, 'the marker of a running program is removed');
      return;
    }
    assert.equal(existsSync(markerPath()), true);
    // Ended before its first copy (a slow start may have written one by now).
    rmSync(copyPath(), { force: true });
    const next = await openProgram(desktop, t, { ready: '!!window._editorInstance' });
    const terminal = () => next.session.execute('return document.getElementById("terminal-content").textContent');
    await waitFor(async () => (await terminal()).includes(WITHOUT_COPY), { what: 'the notice of the unclean end without a copy' });
  });
}
