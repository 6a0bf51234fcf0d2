// The host's own dialogs at their limits, drawn for real (the test hook only records what
// each shows): closing the window while input() waits ends the program with the emergency
// copy saved; a huge prompt comes up bounded and wrapped; a burst of alerts shows one window
// at a time, in order, the messages that waited together.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, openProgram, processAlive, startDesktop, test, waitFor } from './support.mjs';

const hooks = mkdtempSync(join(tmpdir(), 'zamlora-dialogs-'));
after(() => rmSync(hooks, { recursive: true, force: true }));

async function desktopFor(t, name) {
  const log = join(hooks, `${name}.log`);
  const desktop = await startDesktop({ env: { ZAMLORA_TEST_SCRIPT_DIALOG_LOG: log } });
  t.after(() => desktop.close());
  const watcher = desktop.watchMaps();
  t.after(() => watcher.stop());
  await watcher.ready;
  const shown = () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line)) : []);
  return { desktop, watcher, shown };
}

// Windows mapped other than the main one, in order.
const dialogMaps = (watcher, main) => watcher.maps.filter((map) => map.window !== main.id);

async function geometry(desktop, ...which) {
  const { stdout } = await desktop.run('xwininfo', which);
  return { width: Number(/Width: (\d+)/.exec(stdout)[1]), height: Number(/Height: (\d+)/.exec(stdout)[1]) };
}

test('closing the window while input() waits ends the run, saves the emergency copy and ends the program', async (t) => {
  const { desktop, watcher } = await desktopFor(t, 'close');
  const { session, window } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  // Cancel never leaves it: the program asks again whatever the answer.
  const program = 'while True:\n    try:\n        input("اكتب شيئا")\n    except BaseException:\n        pass';
  await session.execute('window._editorInstance.setValue(arguments[0])', program);
  const button = await session.call('POST', '/element', { using: 'css selector', value: '#run-terminal-btn' });
  await session.call('POST', `/element/${Object.values(button)[0]}/click`, {});
  // While the dialog waits the driver must not be asked anything (it would answer it).
  await waitFor(() => dialogMaps(watcher, window).length > 0, { what: 'the input dialog', timeout: 60000 });

  await desktop.xTool('close', window.id);
  await waitFor(() => !processAlive(window.pid), { what: 'the program to exit', timeout: 60000 });
  const saved = JSON.parse(readFileSync(join(desktop.dataDir, 'emergency_session.json'), 'utf8'));
  assert.ok(saved.files.some((file) => file.content === program), JSON.stringify(saved));
});

test('a huge prompt comes up bounded and wrapped, and is answered', async (t) => {
  const { desktop, watcher, shown } = await desktopFor(t, 'prompt');
  const { session, window } = await openProgram(desktop, t, { timeout: 60000 });
  const screen = await geometry(desktop, '-root');
  const prompts = [
    ['one word of 100,000 letters', "'س'.repeat(1e5)"],
    ['a million characters of words', "'كلمة '.repeat(2e5)"],
    ['100,000 lines', "'سطر\\n'.repeat(1e5)"],
  ];
  for (const [label, expression] of prompts) {
    const before = dialogMaps(watcher, window).length;
    await session.execute(`window.__answer = undefined; setTimeout(() => { window.__answer = prompt(${expression}); }, 0);`);
    const dialog = await waitFor(() => dialogMaps(watcher, window)[before]?.window, { what: `the dialog (${label})`, timeout: 60000 });
    const size = await geometry(desktop, '-id', dialog);
    assert.ok(size.width <= 1000 && size.height <= screen.height, `${label}: ${size.width}x${size.height}`);
    const record = shown().at(-1);
    assert.ok(record.message.length <= 2001 && record.message.endsWith('…'), `${label}: ${record.message.length} characters shown`);
    await desktop.xTool('close', dialog);
    assert.equal(await waitFor(() => session.execute('return window.__answer === null ? "cancelled" : null'), { what: 'the answer' }), 'cancelled');
  }
});

test('a burst of alerts: the first shows alone, those that waited come together in order, one window at a time', async (t) => {
  const { desktop, watcher, shown } = await desktopFor(t, 'alerts');
  const { session, window } = await openProgram(desktop, t, { timeout: 60000 });
  assert.equal(await session.execute('for (let i = 0; i < 300; i += 1) alert(`رسالة ${i}`); return "went on"'), 'went on');
  const first = await waitFor(() => dialogMaps(watcher, window).length > 0 && dialogMaps(watcher, window), { what: 'the first message' });
  assert.deepEqual(shown().map((record) => record.message), ['رسالة 0']);
  await desktop.xTool('close', first[0].window);

  const second = await waitFor(() => dialogMaps(watcher, window).length > 1 && dialogMaps(watcher, window), { what: 'the messages that waited' });
  assert.equal(second.length, 2, 'one window at a time');
  const together = shown()[1].message.split('\n');
  // Bounded as every dialog text: the first lines, then "…".
  assert.deepEqual(together.slice(0, 4), ['رسائل وصلت معا (299):', 'رسالة 1', 'رسالة 2', 'رسالة 3']);
  assert.equal(together.length, 30);
  assert.equal(together.at(-1), `رسالة ${together.length - 1}…`);
  await desktop.xTool('close', second[1].window);

  // A later alert is the next window: none of the 299 was left waiting.
  await session.execute('alert("بعدها"); return true');
  const third = await waitFor(() => dialogMaps(watcher, window).length > 2 && dialogMaps(watcher, window), { what: 'the later message' });
  assert.equal(third.length, 3);
  assert.equal(shown()[2].message, 'بعدها');
  await desktop.xTool('close', third[2].window);
});
