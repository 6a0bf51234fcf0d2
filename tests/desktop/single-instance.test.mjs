// One program per data folder: a second start on the folder of a running program brings
// that program's window forward and ends without a window of its own, so two windows never
// write the same emergency copy.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { test } from 'node:test';
import { openProgram, programPath, processAlive, startDesktop, waitFor } from './support.mjs';
import { stopChild } from './processes.mjs';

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
