// The window asks to be maximized. Where nothing maximizes it (here an X server without a
// window manager) it takes the screen's work area itself, so that the terminal's last line,
// where a stopped run says why, stays on a screen smaller than the window's own size.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openProgram, startDesktop } from './support.mjs';

for (const [width, height] of [[1366, 768], [1920, 1080]]) {
  test(`on a ${width}x${height} screen without a window manager the window fits the screen`, async (t) => {
    const desktop = await startDesktop({ screen: `${width}x${height}` });
    t.after(() => desktop.close());
    const { session, window } = await openProgram(desktop, t, { ready: '!!window._editorInstance' });
    const { stdout } = await desktop.run('xwininfo', ['-id', window.id]);
    const value = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(stdout)[1]);
    assert.deepEqual(
      { x: value('Absolute upper-left X'), y: value('Absolute upper-left Y'), width: value('Width'), height: value('Height') },
      { x: 0, y: 0, width, height },
    );
    const page = await session.execute(`return { height: window.innerHeight,
      terminalBottom: document.getElementById('terminal-content').getBoundingClientRect().bottom }`);
    assert.ok(page.height <= height, `the page is ${page.height} px high`);
    assert.ok(page.terminalBottom <= page.height, `the terminal ends at ${page.terminalBottom} of ${page.height}`);
  });
}
