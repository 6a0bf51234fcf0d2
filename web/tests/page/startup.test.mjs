// The page document: resource order, nothing fetched outside the origin, and the
// show-window step that runs once at DOMContentLoaded, before load.
import assert from 'node:assert/strict';
import { after, before, bridgeCalls, openPage, startSession, test } from '../support/harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('head and body resources come in start-up order', async (t) => {
  const page = await openPage(t, session, {
    initScripts: [() => {
      document.addEventListener('DOMContentLoaded', () => {
        window.__iconSheetAtParse = [...document.querySelectorAll('link')].some((l) => l.href.endsWith('all.min.css'));
      });
      const settled = (event) => {
        if (event.target.href?.endsWith('all.min.css')) window.__iconSheet = event.type;
      };
      document.addEventListener('load', settled, true);
      document.addEventListener('error', settled, true);
    }],
  });
  assert.equal(await page.evaluate(() => window.__iconSheetAtParse), false, 'the icon sheet is not asked for while the page is parsed');
  await page.waitForFunction(() => window.__iconSheet);
  const order = await page.evaluate(() => [...document.querySelectorAll('script, link[rel=stylesheet]')].map((el) => {
    if (el.tagName === 'LINK') return `css ${new URL(el.href).pathname}`;
    if (!el.src) return `inline ${el.parentElement.tagName.toLowerCase()}`;
    return `${el.type === 'module' ? 'module' : 'script'} ${new URL(el.src).pathname}`;
  }));
  // The icon sheet is linked at the end of the head once the first frame is drawn: nothing on
  // the first screen uses it.
  assert.deepEqual(order, [
    'inline head',
    'css /vendor/codemirror.min.css',
    'css /vendor/fonts.css',
    'script /vendor/codemirror.min.js',
    'script /vendor/python.min.js',
    'module /assets/app.js',
    'css /assets/app.css',
    'css /vendor/fontawesome/css/all.min.css',
    'inline body',
  ], 'the interpreter is not in the document: the runner loads it');
  const head = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    dir: document.documentElement.dir,
    firstHeadChild: document.head.firstElementChild.outerHTML,
    title: document.title,
    iconSheetApplied: [...document.styleSheets].some((s) => s.href?.endsWith('all.min.css') && s.cssRules.length > 0),
    skeleton: [...document.querySelector('.app-container').children].map((el) => el.id || el.className),
  }));
  assert.equal(head.lang, 'ar');
  assert.equal(head.dir, 'rtl');
  assert.match(head.firstHeadChild, /charset="UTF-8"/i);
  assert.equal(head.title, 'veri divera vedaza');
  assert.ok(head.iconSheetApplied, 'the local icon sheet passes its integrity check');
  assert.deepEqual(head.skeleton, [
    'top-bar', 'control-panel', 'menu-dropdown', 'privacy-modal', 'support-policy-modal', 'about-modal',
    'main-content', 'footer',
  ]);
});

// Beside a worker the page never loads the interpreter (the worker has its own copy); without
// one (a plain browser's page-thread fallback) the page adds its copy after load, in order.
const interpreterCases = [
  { name: 'with a worker', initScripts: [], scripts: [], runtime: 'undefined' },
  {
    name: 'without a worker',
    initScripts: ['delete window.Worker; delete window.SharedArrayBuffer;'],
    scripts: ['/vendor/brython.js', '/vendor/brython_stdlib.js'],
    runtime: 'object',
  },
];
for (const { name, initScripts, scripts, runtime } of interpreterCases) {
  test(`the page's own interpreter copy, ${name}: loaded only where the page runs programs itself`, async (t) => {
    const page = await openPage(t, session, {
      initScripts: [...initScripts, () => {
        window.addEventListener('load', () => {
          window.__atLoad = { runtime: typeof window.__BRYTHON__, scripts: document.querySelectorAll('script[src*="brython"]').length };
        });
      }],
    });
    const result = await page.evaluate(() => window.brython_run('print("مرحبا", 7)'));
    assert.equal(result.stdout, 'مرحبا 7\n');
    const state = await page.evaluate(() => ({
      atLoad: window.__atLoad,
      runtime: typeof window.__BRYTHON__,
      scripts: [...document.querySelectorAll('script[src*="brython"]')].map((s) => new URL(s.src).pathname),
    }));
    assert.deepEqual(state.atLoad, { runtime: 'undefined', scripts: 0 }, 'nothing of the interpreter holds up the page');
    assert.deepEqual(state.scripts, scripts);
    assert.equal(state.runtime, runtime);
  });
}

test('show_window is asked for once, at DOMContentLoaded, when the host bridge is present', async (t) => {
  const page = await openPage(t, session, {
    bridge: true,
    initScripts: [() => {
      window.__events = [];
      document.addEventListener('DOMContentLoaded', () => window.__events.push('DOMContentLoaded'));
      window.addEventListener('load', () => window.__events.push('load'));
      window.__bridgeHandlers.show_window = () => { window.__events.push('show_window'); return null; };
    }],
  });
  const calls = await bridgeCalls(page);
  assert.deepEqual(calls.filter((c) => c.cmd === 'show_window'), [{ cmd: 'show_window', args: undefined }]);
  const events = await page.evaluate(() => window.__events);
  assert.ok(events.indexOf('show_window') < events.indexOf('load'), events.join(','));
});

test('without the bridge, or with the bridge but no internals object, show_window is not called and nothing fails', async (t) => {
  await openPage(t, session);
  const page = await openPage(t, session, {
    bridge: true,
    initScripts: ['delete window.__HOST_BRIDGE_INTERNALS__;'],
  });
  // The workbench's own commands (the session restore) still go through the bridge.
  assert.deepEqual((await bridgeCalls(page)).filter((c) => c.cmd === 'show_window'), []);
});
