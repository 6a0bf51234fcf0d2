// One program per data folder: a second start on the folder of a running program brings
// that program's window forward and ends without a window of its own, so two windows never
// write the same emergency copy.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, chownSync, mkdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { openProgram, processAlive, programPath, startDesktop, test, waitFor } from './support.mjs';
import { ended, stopChild, stopSession } from './processes.mjs';

async function focused(desktop) {
  const { stdout } = await desktop.xTool('print-focus');
  return stdout.trim().split(' ')[1];
}

test('a second start on the same data folder brings the running window forward and ends', async (t) => {
  const desktop = await startDesktop();
  t.after(() => desktop.close());
  const { window } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  // No window manager runs: the window that comes forward is raised and takes the focus.
  await desktop.xTool('focus', '0');
  assert.equal(await focused(desktop), '0x0');
  const watcher = desktop.watchMaps();
  t.after(() => watcher.stop());
  await watcher.ready;

  const second = spawn(programPath, [], { env: desktop.env, stdio: ['ignore', 'ignore', 'pipe'] });
  t.after(() => stopChild(second));
  let errors = '';
  second.stderr.on('data', (chunk) => { errors += chunk; });
  const status = await new Promise((resolve) => {
    const timer = setTimeout(() => resolve('still running after 60 s'), 60000);
    second.once('exit', (code, signal) => { clearTimeout(timer); resolve(signal ?? code); });
  });
  assert.equal(status, 0, errors);

  await waitFor(async () => (await focused(desktop)) === window.id, { what: 'the window to come forward' });
  assert.deepEqual(watcher.maps, [], 'no window of its own');
  assert.ok(processAlive(window.pid), 'the first program goes on');
});

// A program that holds the folder but never answers (here a lock on the folder's lock file,
// as a program in another network namespace holds it): the later start says why and ends
// with status 101, in a dialog of its own for the learner, only on the error stream under
// automation.
test('a start that finds the folder held by a program that does not answer says why and ends', async (t) => {
  const desktop = await startDesktop();
  t.after(() => desktop.close());
  const folder = join(desktop.env.XDG_DATA_HOME, 'com.qelt.zamlora');
  mkdirSync(folder, { recursive: true, mode: 0o700 });
  // Without forking, the process that holds the lock is the one stopped at the end, and no
  // orphan keeps the test's pipe open.
  const holder = spawn('flock', ['--no-fork', join(folder, 'instance.lock'), '-c', 'echo held; exec sleep 600'], { stdio: ['ignore', 'pipe', 'ignore'] });
  t.after(() => stopChild(holder));
  await new Promise((resolve) => { holder.stdout.once('data', resolve); });
  const watcher = desktop.watchMaps();
  t.after(() => watcher.stop());
  await watcher.ready;

  const automated = spawn(programPath, ['--automation'], { env: desktop.env, stdio: ['ignore', 'ignore', 'pipe'] });
  t.after(() => stopChild(automated));
  let errors = '';
  automated.stderr.on('data', (chunk) => { errors += chunk; });
  const status = await new Promise((resolve) => { automated.once('exit', (code, signal) => resolve(signal ?? code)); });
  assert.equal(status, 101, errors);
  assert.match(errors, /held by a program in another network namespace/);
  assert.match(errors, /البرنامج يعمل بالفعل على مجلد البيانات نفسه لكنه لا يستجيب/);
  assert.deepEqual(watcher.maps, [], 'no dialog under automation');

  const learner = spawn(programPath, [], { env: desktop.env, stdio: ['ignore', 'ignore', 'ignore'] });
  t.after(() => stopChild(learner));
  await waitFor(() => watcher.maps.length > 0, { timeout: 90000, what: 'the dialog that says why' });
  assert.equal(learner.exitCode, null, 'the dialog waits for the learner');
});

// A lock file another user left in the folder (root, after a start with sudo -E): one this
// user may only read still locks, one it cannot open is replaced by one of its own. Either
// way the first start holds the folder, and a second start inside another network namespace,
// which cannot reach the first one's socket, finds it held. The programs run as a user of
// their own; the tests run as root, whom no file mode stops.
const LEARNER = 4242;
const asLearner = ['setpriv', `--reuid=${LEARNER}`, `--regid=${LEARNER}`, '--clear-groups', '--'];

function startAs(desktop, env, command, args) {
  // A session of its own: it and every process it starts are ended and waited for.
  const child = spawn(command[0], [...command.slice(1), programPath, ...args],
    { env, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  child.errors = '';
  child.stderr.on('data', (chunk) => { child.errors += chunk; });
  return child;
}

// A desktop with a learner's home and data folder, owned by the learner, holding a lock file
// of root's with `mode`; the watcher of the windows that map.
async function learnerDesktop(t, mode) {
  const desktop = await startDesktop();
  t.after(() => desktop.close());
  const home = join(desktop.home, 'learner');
  chmodSync(desktop.home, 0o711);
  const env = {
    ...desktop.env, HOME: home, XDG_DATA_HOME: join(home, 'share'),
    XDG_CACHE_HOME: join(home, 'cache'), XDG_CONFIG_HOME: join(home, 'config'),
  };
  const folder = join(home, 'share', 'com.qelt.zamlora');
  mkdirSync(folder, { recursive: true, mode: 0o700 });
  for (const path of [home, join(home, 'share'), folder]) chownSync(path, LEARNER, LEARNER);
  writeFileSync(join(folder, 'instance.lock'), '', { mode });
  chmodSync(join(folder, 'instance.lock'), mode);
  const watcher = desktop.watchMaps();
  t.after(() => watcher.stop());
  await watcher.ready;
  return { desktop, env, folder, watcher };
}

for (const { name, mode } of [
  { name: 'a lock file this user can only read', mode: 0o644 },
  { name: 'a lock file this user cannot open', mode: 0o600 },
]) {
  // Only root can leave a lock of another owner and start the program as a learner.
  test(`${name}, left by root: a second start in another network namespace is refused`, {
    skip: process.getuid() !== 0 && 'only root may act as another user, and this run is not root',
  }, async (t) => {
    const { desktop, env, watcher } = await learnerDesktop(t, mode);

    const first = startAs(desktop, env, asLearner, ['--automation']);
    t.after(() => stopSession(first));
    await waitFor(() => watcher.maps.length > 0 || ended(first), { timeout: 90000, what: 'the first window' });
    assert.equal(watcher.maps.length, 1, first.errors);

    const second = startAs(desktop, env, ['unshare', '--net', ...asLearner], ['--automation']);
    t.after(() => stopSession(second));
    await waitFor(() => ended(second) || watcher.maps.length > 1, { timeout: 90000, what: 'the second start to end' });
    assert.equal(watcher.maps.length, 1, `a second window opened: ${first.errors}${second.errors}`);
    assert.equal(second.exitCode, 101, second.errors);
    assert.match(second.errors, /held by a program in another network namespace/);
    assert.ok(!ended(first), 'the first program goes on');
    if (mode === 0o600) assert.match(first.errors, /instance\.lock cannot be opened \(Permission denied\): replaced it/);
  });
}

// A program started as root on the learner's folder (sudo -E) still runs and holds the lock
// on its own lock file, which the learner cannot open. The learner's start must neither
// replace that file (the system lists the lock on it) nor open a window beside it.
test('a lock that a running program of another user holds: a start of this user neither replaces it nor opens a window', {
  skip: process.getuid() !== 0 && 'only root may act as another user, and this run is not root',
}, async (t) => {
  const { desktop, env, folder, watcher } = await learnerDesktop(t, 0o600);
  const lock = join(folder, 'instance.lock');

  const asRoot = startAs(desktop, env, ['env'], ['--automation']);
  t.after(() => stopSession(asRoot));
  await waitFor(() => watcher.maps.length > 0 || ended(asRoot), { timeout: 90000, what: 'the window of the program run as root' });
  assert.equal(watcher.maps.length, 1, asRoot.errors);
  const held = statSync(lock);

  const learner = startAs(desktop, env, asLearner, ['--automation']);
  t.after(() => stopSession(learner));
  await waitFor(() => ended(learner) || watcher.maps.length > 1, { timeout: 90000, what: 'the learner\'s start to end' });
  assert.equal(watcher.maps.length, 1, `a second window opened: ${learner.errors}`);
  assert.equal(learner.exitCode, 101, learner.errors);
  const standing = statSync(lock);
  assert.deepEqual([standing.ino, standing.uid], [held.ino, 0], 'the held lock file was replaced');
  assert.ok(!ended(asRoot), 'the program run as root goes on');
});
