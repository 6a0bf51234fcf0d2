// How the program ends other than through its window. SIGTERM (a shutdown or a logout),
// SIGHUP (its terminal gone) and SIGINT (Ctrl+C) sent to the program end it as closing the
// window does: the page's last emergency copy is written, with what was typed, and the marker
// of a running program removed. The same signals sent to its whole group (Ctrl+C in its
// terminal, a closed terminal, a session's end) kill the page's process too: the program still
// ends by itself, and leaves the marker, as SIGKILL does, so the next start says what was lost;
// so does a close that the page never answers, at the close's own limit.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, openProgram, processAlive, startDesktop, test, waitFor } from './support.mjs';
import { processTree } from './processes.mjs';

let desktop;
before(async () => { desktop = await startDesktop(); });
after(async () => { await desktop?.close(); });

const copyPath = () => join(desktop.dataDir, 'emergency_session.json');
const markerPath = () => join(desktop.dataDir, 'running');
const WITHOUT_COPY = 'لم يغلق البرنامج كما ينبغي في المرة السابقة، ولم تكن في نسخة الطوارئ ملفات تعاد منها، فما كتبته ولم تحفظه بنفسك لم يبق.';

// The program and the processes it started, as the kernel signals a group (the driver shares
// the program's group, so the group itself is not signalled): those it started first, so that
// none of them runs on after the program took its signal, as none does when the kernel
// signals them all at once.
function signalGroup(pid, signal) {
  for (const member of processTree(pid).reverse()) {
    try {
      process.kill(member, signal);
    } catch {
      // ended meanwhile
    }
  }
}

for (const { signal, group = false, busyPage = false, closes } of [
  { signal: 'SIGTERM', closes: true },
  { signal: 'SIGHUP', closes: true },
  { signal: 'SIGINT', closes: true },
  { signal: 'SIGKILL', closes: false },
  { signal: 'SIGTERM', group: true, closes: false },
  { signal: 'SIGHUP', group: true, closes: false },
  { signal: 'SIGINT', group: true, closes: false },
  // A page that cannot take the close: the close ends at its own limit, without a second signal.
  { signal: 'SIGTERM', busyPage: true, closes: false },
]) {
  const to = `${group ? ' to the whole group' : ''}${busyPage ? ' to a page that never answers' : ''}`;
  test(`${signal}${to}: ${closes ? 'ends as the close does, the typing in the last copy and no marker left' : 'the program ends, and the next start says what was lost'}`, async (t) => {
    rmSync(copyPath(), { force: true });
    rmSync(markerPath(), { force: true });
    const { session, window } = await openProgram(desktop, t, { ready: '!!window._editorInstance' });
    const typed = `# كتب قبل ${signal}`;
    await session.execute(`window._editorInstance.setValue(${JSON.stringify(typed)})`);
    if (busyPage) await session.execute("window.addEventListener('beforeunload', () => { for (;;); })");
    if (group) signalGroup(window.pid, signal);
    else process.kill(window.pid, signal);
    // Within the close's own wait, with no second signal.
    await waitFor(() => !processAlive(window.pid), { what: `the program to end on ${signal}${to}`, timeout: 60000 });
    await session.end();
    if (closes) {
      assert.ok(readFileSync(copyPath(), 'utf8').includes(JSON.stringify(typed).slice(1, -1)), 'the typing is in the last copy');
      assert.equal(existsSync(markerPath()), false, 'the marker of a running program is removed');
      return;
    }
    assert.equal(existsSync(markerPath()), true, 'the marker of a running program stays');
    // Ended before its first copy (a slow start may have written one by now).
    rmSync(copyPath(), { force: true });
    const next = await openProgram(desktop, t, { ready: '!!window._editorInstance' });
    const terminal = () => next.session.execute('return document.getElementById("terminal-content").textContent');
    await waitFor(async () => (await terminal()).includes(WITHOUT_COPY), { what: 'the notice of the unclean end without a copy' });
  });
}
