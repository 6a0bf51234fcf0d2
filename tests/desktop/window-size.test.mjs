// The window asks to be maximized. Where nothing maximizes it (here an X server without a
// window manager) it takes the screen's work area itself, so that the terminal's last line,
// where a stopped run says why, stays on a screen smaller than the window's own size. On such
// a screen too the tabs take their clicks where their names are, also once the strip scrolls.
import assert from 'node:assert/strict';
import { openProgram, startDesktop, test, waitFor, windowBox } from './support.mjs';

// For each tab whose name's middle the strip shows (a scrolled strip hides some), what the
// page finds there: the tab itself or one of its children, or something lying over it.
const TAB_HITS = `const strip = document.getElementById('tab-container').getBoundingClientRect();
return [...document.querySelectorAll('#tab-container .tab')].flatMap((tab) => {
  const box = tab.querySelector('.tab-name').getBoundingClientRect();
  const x = box.left + box.width / 2;
  if (x < strip.left || x > strip.right) return [];
  const hit = document.elementFromPoint(x, box.top + box.height / 2);
  return [{ tab: tab.dataset.tab, active: tab.classList.contains('active'), ownsItsName: tab.contains(hit), at: hit ? hit.id || hit.className : null }];
})`;

for (const [width, height] of [[1366, 768], [1920, 1080]]) {
  test(`on a ${width}x${height} screen without a window manager the window fits the screen, and its tabs take their clicks`, async (t) => {
    const desktop = await startDesktop({ screen: `${width}x${height}` });
    t.after(() => desktop.close());
    const { session, window } = await openProgram(desktop, t, { ready: '!!window._editorInstance' });
    assert.deepEqual(await windowBox(desktop, window.id), { x: 0, y: 0, width, height });
    const page = await session.execute(`return { height: window.innerHeight,
      terminalBottom: document.getElementById('terminal-content').getBoundingClientRect().bottom }`);
    assert.ok(page.height <= height, `the page is ${page.height} px high`);
    assert.ok(page.terminalBottom <= page.height, `the terminal ends at ${page.terminalBottom} of ${page.height}`);

    const tabs = await session.execute(TAB_HITS);
    assert.deepEqual(tabs.filter((tab) => !tab.ownsItsName), [], 'with the documents of a start');
    // More documents, one at a time, until the strip has more tabs than room (at 1366 px it has
    // from the start): each time the new tab is shown and every tab in view takes its clicks.
    const overflows = 'const strip = document.getElementById("tab-container"); return strip.scrollWidth > strip.clientWidth';
    for (let added = 1; added <= 12; added += 1) {
      await session.execute(`document.dispatchEvent(new KeyboardEvent('keydown',
        { key: 'n', code: 'KeyN', ctrlKey: true, bubbles: true, cancelable: true }))`);
      const shown = await waitFor(async () => {
        const now = await session.execute(TAB_HITS);
        return now.filter((tab) => tab.tab.startsWith('untitled-')).length === added && now.some((tab) => tab.active) && now;
      }, { what: `new document ${added}` });
      assert.deepEqual(shown.filter((tab) => !tab.ownsItsName), [], `with ${added} more document(s)`);
      if (await session.execute(overflows)) break;
    }
    // The strip too narrow for its tabs still scrolls by the wheel.
    const wheeled = await session.execute(`const strip = document.getElementById('tab-container');
      const before = strip.scrollLeft;
      strip.dispatchEvent(new WheelEvent('wheel', { deltaY: 100, bubbles: true, cancelable: true }));
      return { overflows: strip.scrollWidth > strip.clientWidth, before, after: strip.scrollLeft }`);
    assert.ok(wheeled.overflows, 'twelve more documents fill the strip');
    assert.notEqual(wheeled.after, wheeled.before, 'the wheel scrolls the strip');
  });
}
