// The open and save choosers drawn for real on a 1366x768 screen without a window manager:
// nothing sizes or places them there but the program, so each must fit the screen's work area
// itself, its buttons on screen.
import assert from 'node:assert/strict';
import { openProgram, startDesktop, test, waitFor, windowBox } from './support.mjs';

const FILTERS = [{ name: 'بايثون', extensions: ['py'] }];

test('on a 1366x768 screen without a window manager the open and save choosers fit the screen', async (t) => {
  const desktop = await startDesktop({ screen: '1366x768' });
  t.after(() => desktop.close());
  const watcher = desktop.watchMaps();
  t.after(() => watcher.stop());
  await watcher.ready;
  const { session, window } = await openProgram(desktop, t, { ready: '!!window._editorInstance' });
  for (const [kind, options] of [['open', { multiple: false, filters: FILTERS }], ['save', { defaultPath: 'main.py', filters: FILTERS }]]) {
    const before = watcher.maps.filter((map) => map.window !== window.id).length;
    // Not awaited: the call answers only when the chooser closes.
    await session.execute(`window.__chosen = undefined;
      window.hostBridge.dialog[arguments[0]](arguments[1]).then((path) => { window.__chosen = path; })`, kind, options);
    const chooser = await waitFor(() => watcher.maps.filter((map) => map.window !== window.id)[before]?.window,
      { what: `the ${kind} chooser` });
    const box = await windowBox(desktop, chooser);
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 1366 && box.y + box.height <= 768,
      `the ${kind} chooser lies at ${JSON.stringify(box)}`);
    await desktop.xTool('close', chooser);
    assert.equal(await waitFor(() => session.execute('return window.__chosen === null ? "cancelled" : null'),
      { what: `the ${kind} chooser's answer` }), 'cancelled');
  }
});
