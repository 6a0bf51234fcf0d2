// The transient toast and the fullscreen switch: the host window's setter refused, so the
// page's Fullscreen API does the switch; one toast at a time, clicks passing through it.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { chooseMenuEntry, waitForWorkbench } from '../support/menus-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const ON = 'تم تفعيل ملء الشاشة';
const OFF = 'تم إيقاف ملء الشاشة';
const HOST_WARNING = 'تعذر التبديل إلى ملء الشاشة عبر نافذة المضيف';
const PAGE_WARNING = 'تعذر التبديل لملء الشاشة في المتصفح';

// Records every toast's arrival and removal with the page's own clock, with its look and the
// element a click on its middle would reach, taken as it arrives (a busy machine may take
// longer than the toast's two seconds to ask).
function recordToasts() {
  window.__toasts = [];
  const look = (el) => {
    const s = getComputedStyle(el);
    const r = el.getBoundingClientRect();
    const beneath = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return {
      position: s.position, bottom: s.bottom, right: s.right, zIndex: s.zIndex, padding: s.padding,
      radius: s.borderRadius, background: s.backgroundColor, color: s.color, fontSize: s.fontSize,
      font: s.fontFamily, shadow: s.boxShadow, pointer: s.pointerEvents, parent: el.parentElement.tagName,
      clickReaches: beneath === null ? null : (beneath.id || beneath.tagName),
    };
  };
  // The times are taken as the page adds and removes the toast, not when the observer hears of
  // it at the end of the task: on a busy page that can be late by the rest of the task, which
  // would shorten the stay measured.
  const stamps = new WeakMap();
  const stamp = (node, field) => {
    if (node?.id === 'transient-toast') stamps.set(node, { ...stamps.get(node), [field]: performance.now() });
  };
  const { appendChild } = Node.prototype;
  Node.prototype.appendChild = function (node) {
    const added = appendChild.call(this, node);
    stamp(node, 'added');
    return added;
  };
  const { remove } = Element.prototype;
  Element.prototype.remove = function () {
    stamp(this, 'removed');
    return remove.call(this);
  };
  new MutationObserver((mutations) => {
    const now = performance.now();
    for (const m of mutations) {
      for (const node of m.addedNodes) {
        if (node.id === 'transient-toast') window.__toasts.push({ added: stamps.get(node)?.added ?? now, text: node.textContent, look: look(node), node });
      }
      for (const node of m.removedNodes) {
        const toast = window.__toasts.find((entry) => entry.node === node);
        if (toast) toast.removed = stamps.get(node)?.removed ?? now;
      }
    }
  }).observe(document, { childList: true, subtree: true });
}

const toasts = (page) => page.evaluate(() => window.__toasts.map(({ added, removed, text, look }) => ({ added, removed, text, look })));
const toastTexts = (page) => page.evaluate(() => window.__toasts.map((toast) => toast.text));
const warnings = (page, text) => page.consoleMessages.filter((m) => m.type === 'warning' && m.text.includes(text));
const fullscreenElement = (page) => page.evaluate(() => document.fullscreenElement?.tagName ?? null);

test('host setter refused: F11 and the View menu switch the page fullscreen, each after a host warning', async (t) => {
  const page = await openPage(t, session, {
    bridge: true,
    initScripts: [recordToasts, () => {
      window.__bridgeHandlers['plugin:window|is_fullscreen'] = () => false;
      window.__bridgeHandlers['plugin:window|set_fullscreen'] = () => { throw 'window.set_fullscreen not allowed'; };
    }],
  });
  await waitForWorkbench(page);

  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  await page.waitForFunction(() => window.__toasts.length === 1);
  assert.deepEqual(await toastTexts(page), [ON]);
  assert.equal(warnings(page, HOST_WARNING).length, 1);
  assert.match(warnings(page, HOST_WARNING)[0].text, /window\.set_fullscreen not allowed/);

  // Left by the webview's own means: nothing in the workbench remembers the old state.
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === null);
  await chooseMenuEntry(page, 'view', 'وضع ملء الشاشة');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);

  await page.keyboard.press('Shift+Alt+F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.waitForFunction(() => window.__toasts.length === 3);
  assert.deepEqual(await toastTexts(page), [ON, ON, OFF]);
  assert.equal(warnings(page, HOST_WARNING).length, 3);
  const calls = await page.evaluate(() => window.__bridgeCalls.filter((c) => c.cmd.startsWith('plugin:window')));
  assert.deepEqual(calls.map((c) => c.cmd), Array(3).fill(['plugin:window|is_fullscreen', 'plugin:window|set_fullscreen']).flat());
  assert.deepEqual(calls.filter((c) => c.args.value !== undefined).map((c) => c.args.value), [true, true, true]);
  assert.deepEqual(warnings(page, PAGE_WARNING), []);
});

test('a host window that switches is used alone; two toasts in a row: the second replaces the first and runs its full time', async (t) => {
  const page = await openPage(t, session, {
    bridge: true,
    initScripts: [recordToasts, () => {
      let state = false;
      window.__bridgeHandlers['plugin:window|is_fullscreen'] = () => state;
      window.__bridgeHandlers['plugin:window|set_fullscreen'] = ({ value }) => { state = value; return null; };
    }],
  });
  await waitForWorkbench(page);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => window.__toasts.length === 1);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => window.__toasts.length === 2 && window.__toasts[1].removed !== undefined);
  const [first, second] = await toasts(page);
  assert.deepEqual([first.text, second.text], [ON, OFF]);
  assert.ok(first.removed <= second.added, 'the first toast is gone when the second arrives');
  assert.ok(second.removed - second.added >= 1990, `the second toast stays its two seconds (${second.removed - second.added} ms)`);
  assert.equal(await fullscreenElement(page), null, 'the page API is not used');
  assert.deepEqual(warnings(page, HOST_WARNING), []);
});

test('the toast sits fixed at the bottom right, above everything, and lets clicks through', async (t) => {
  const page = await openPage(t, session, {
    bridge: true,
    initScripts: [recordToasts, () => {
      window.__bridgeHandlers['plugin:window|is_fullscreen'] = () => false;
    }],
  });
  await waitForWorkbench(page);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => window.__toasts.length === 1);
  const [{ look }] = await toasts(page);
  const { clickReaches, ...style } = look;
  assert.deepEqual(style, {
    position: 'fixed', bottom: '80px', right: '20px', zIndex: '9999', padding: '12px 16px', radius: '10px',
    background: 'rgba(15, 20, 27, 0.9)', color: 'rgb(248, 250, 252)', fontSize: '14px',
    font: '"IBM Plex Sans Arabic", sans-serif', shadow: 'rgba(0, 0, 0, 0.25) 0px 8px 24px 0px', pointer: 'none',
    parent: 'BODY',
  });
  assert.ok(clickReaches !== null && clickReaches !== 'transient-toast', `a click on the toast reaches ${clickReaches}`);
});

test('a page fullscreen request the learner did not start shows no toast, only the page warning', async (t) => {
  const page = await openPage(t, session, {
    initScripts: [recordToasts, () => {
      window.addEventListener('load', () => setTimeout(() => {
        document.dispatchEvent(new KeyboardEvent('keydown', { code: 'F11', key: 'F11', bubbles: true, cancelable: true }));
      }, 0));
    }],
  });
  await waitForWorkbench(page);
  for (const deadline = Date.now() + 60000; warnings(page, PAGE_WARNING).length === 0 && Date.now() < deadline;) await page.waitForTimeout(100);
  assert.equal(warnings(page, PAGE_WARNING).length, 1);
  assert.deepEqual(await toasts(page), []);
  assert.equal(await fullscreenElement(page), null);
  assert.deepEqual(warnings(page, HOST_WARNING), [], 'without a host bridge the host step is skipped silently');
});
