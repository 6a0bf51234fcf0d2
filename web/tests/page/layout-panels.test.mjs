// Panels of the main row: the start layout, the toggles with and without a forced value, the
// three resize handles dragged with the pointer, and focus mode on and off.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { bundlePage } from '../support/page-bundle.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const readLayout = (page) => page.evaluate(() => {
  const byId = (id) => document.getElementById(id);
  const has = (el, name) => el.classList.contains(name);
  return {
    activityHidden: has(document.querySelector('.activity-bar'), 'hidden'),
    explorer: [has(byId('file-explorer'), 'hidden'), has(byId('left-panel'), 'explorer-collapsed'), has(byId('explorer-resize'), 'handle-hidden'),
      has(byId('footer-toggle-explorer'), 'active'), has(document.querySelector('.activity-icon[data-panel="explorer"]'), 'active')],
    explorerWidth: byId('file-explorer').style.width,
    terminal: [has(byId('terminal-panel'), 'collapsed'), byId('terminal-panel').style.height, has(byId('terminal-resize'), 'handle-hidden'),
      has(byId('footer-toggle-terminal'), 'active'),
      [...byId('terminal-toggle-icon').children].map((child) => `${child.tagName}:${child.getAttribute('points')}`).join()],
    ai: [has(byId('ai-panel'), 'ai-collapsed'), has(byId('main-content'), 'ai-collapsed'), has(byId('footer-toggle-ai'), 'active'),
      byId('ai-toggle-icon').querySelector('polyline').getAttribute('points'), byId('ai-collapse').getAttribute('aria-label'), byId('ai-collapse').title],
  };
});

const EXPLORER_SHOWN = [false, false, false, true, true];
const EXPLORER_HIDDEN = [true, true, true, false, false];
const TERMINAL_OPEN = (height) => [false, height, false, true, 'polyline:6 9 12 15 18 9'];
const TERMINAL_FOLDED = [true, '35px', true, false, 'polyline:6 15 12 9 18 15'];
const AI_OPEN = [false, false, true, '15 6 9 12 15 18', 'طي المساعد التعليمي', 'طي المساعد التعليمي'];
const AI_FOLDED = [true, true, false, '9 6 15 12 9 18', 'توسيع المساعد التعليمي', 'توسيع المساعد التعليمي'];

test('start layout, and the page controls flip each panel', async (t) => {
  const page = await openPage(t, session);
  let layout = await readLayout(page);
  assert.equal(layout.activityHidden, true);
  assert.deepEqual(layout.explorer, EXPLORER_HIDDEN, 'the markup marks the explorer toggles active; start-up clears them');
  assert.deepEqual(layout.terminal, TERMINAL_OPEN('420px'));
  assert.deepEqual(layout.ai, AI_OPEN);

  await page.click('#footer-toggle-explorer');
  await page.click('#footer-toggle-terminal');
  await page.click('#ai-collapse');
  layout = await readLayout(page);
  assert.deepEqual(layout.explorer, EXPLORER_SHOWN);
  assert.equal(layout.explorerWidth, '260px');
  assert.deepEqual(layout.terminal, TERMINAL_FOLDED);
  assert.deepEqual(layout.ai, AI_FOLDED);

  // The other controls of the same panels flip them back.
  await page.click('#explorer-collapse');
  await page.click('#toggle-terminal-btn');
  await page.click('#footer-toggle-ai');
  layout = await readLayout(page);
  assert.deepEqual([layout.explorer, layout.terminal, layout.ai], [EXPLORER_HIDDEN, TERMINAL_OPEN('420px'), AI_OPEN]);
});

// A separate copy of the panel modules, driving the page's own elements, so the forced value
// and focus mode (which has no control of its own on this page) can be called directly.
const panels = await bundlePage({ alone: true, exports: {
  collectDomRefs: 'workbench/state/dom-refs.js',
  layoutState: 'workbench/state/state.js',
  toggleActivityBar: 'workbench/layout/panels.js',
  toggleExplorer: 'workbench/layout/panels.js',
  toggleTerminal: 'workbench/layout/panels.js',
  toggleLearningPanel: 'workbench/layout/panels.js',
  toggleFocusMode: 'workbench/layout/panels.js',
  setZoom: 'workbench/layout/zoom.js',
  changeZoom: 'workbench/layout/zoom.js',
  clamp: 'workbench/layout/zoom.js',
} });

async function openPanels(t) {
  const page = await openPage(t, session);
  await page.addScriptTag({ content: panels });
  await page.evaluate(() => window.__modules.collectDomRefs());
  return page;
}

test('a boolean forces the state, anything else flips it; sizes survive any number of toggles', async (t) => {
  const page = await openPanels(t);
  const steps = [
    ['toggleExplorer', true], ['toggleExplorer', true], ['toggleTerminal', false], ['toggleTerminal', false],
    ['toggleLearningPanel', false], ['toggleLearningPanel', false], ['toggleActivityBar', true], ['toggleActivityBar', true],
  ];
  await page.evaluate((calls) => {
    for (const [name, value] of calls) window.__modules[name](value);
  }, steps);
  let seen = await readLayout(page);
  assert.deepEqual([seen.activityHidden, seen.explorer, seen.terminal, seen.ai], [false, EXPLORER_SHOWN, TERMINAL_FOLDED, AI_FOLDED]);

  // Non-boolean values flip, as the menus, buttons and keys call them.
  await page.evaluate(() => {
    const m = window.__modules;
    for (const value of [undefined, 'yes', 1]) {
      m.toggleExplorer(value); m.toggleTerminal(value); m.toggleLearningPanel(value); m.toggleActivityBar(value);
    }
  });
  seen = await readLayout(page);
  assert.deepEqual([seen.activityHidden, seen.explorer, seen.terminal, seen.ai], [true, EXPLORER_HIDDEN, TERMINAL_OPEN('420px'), AI_OPEN]);

  // Expanding never leaves the terminal under 80 px; clamp gives the upper bound when the bounds cross.
  const small = await page.evaluate(() => {
    const m = window.__modules;
    m.layoutState.savedTerminalHeight = 50;
    m.toggleTerminal(false);
    m.toggleTerminal(true);
    return [document.getElementById('terminal-panel').style.height, m.layoutState.savedTerminalHeight, m.clamp(5, 10, 3), m.clamp(-1, 0, 9), m.clamp(12, 0, 9)];
  });
  assert.deepEqual(small, ['80px', 80, 3, 0, 9]);
});

// Drags a handle from its centre by dx, dy with the pointer, in a few moves.
async function drag(page, handleId, dx, dy) {
  const box = await page.locator(`#${handleId}`).boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2);
  await page.mouse.move(x + dx, y + dy);
  await page.mouse.up();
}

const styleOf = (page, id, property) => page.evaluate(([el, name]) => document.getElementById(el).style[name], [id, property]);

test('each handle keeps its size within bounds while dragged with the pointer', async (t) => {
  const page = await openPage(t, session);
  await page.click('#footer-toggle-explorer');

  // The explorer lies right of its handle: dragging left widens it. It first shows at 260 px,
  // wider than dragging allows, so the first pixel brings it to 250.
  await drag(page, 'explorer-resize', -1, 0);
  assert.equal(await styleOf(page, 'file-explorer', 'width'), '250px');
  await drag(page, 'explorer-resize', 40, 0);
  assert.equal(await styleOf(page, 'file-explorer', 'width'), '210px');
  await drag(page, 'explorer-resize', 400, 0);
  assert.equal(await styleOf(page, 'file-explorer', 'width'), '160px');
  await drag(page, 'explorer-resize', -30, 0);
  assert.equal(await styleOf(page, 'file-explorer', 'width'), '190px');
  // Hidden and shown again, it keeps the dragged width.
  await page.click('#footer-toggle-explorer');
  await page.click('#footer-toggle-explorer');
  assert.equal(await styleOf(page, 'file-explorer', 'width'), '190px');

  // The terminal lies below its handle: dragging up makes it taller, within 120..420 px.
  await drag(page, 'terminal-resize', 0, 100);
  assert.equal(await styleOf(page, 'terminal-panel', 'height'), '320px');
  await drag(page, 'terminal-resize', 0, 400);
  assert.equal(await styleOf(page, 'terminal-panel', 'height'), '120px');
  await drag(page, 'terminal-resize', 0, -600);
  assert.equal(await styleOf(page, 'terminal-panel', 'height'), '420px');
  await drag(page, 'terminal-resize', 0, 50);
  await page.click('#footer-toggle-terminal');
  await page.click('#footer-toggle-terminal');
  assert.equal(await styleOf(page, 'terminal-panel', 'height'), '370px', 'collapsing and expanding keeps the dragged height');

  // The side panel lies left of its handle: dragging right widens it, as a percentage of the
  // main row (1600 px), limited to 220 px up to the row, then to 25..95 %.
  const handle = await page.locator('#ai-resize').boundingBox();
  await drag(page, 'ai-resize', 1599 - (handle.x + handle.width / 2), 0);
  assert.equal(await styleOf(page, 'ai-panel', 'width'), '95%');
  await drag(page, 'ai-resize', -((await page.locator('#ai-resize').boundingBox()).x + 2), 0);
  assert.equal(await styleOf(page, 'ai-panel', 'width'), '25%');
  await drag(page, 'ai-resize', 161, 0);
  const width = Number.parseFloat(await styleOf(page, 'ai-panel', 'width'));
  assert.equal(width, ((400 + 161) / 1600) * 100, 'unrounded percentage');

  // Moves after the release change nothing.
  await page.mouse.move(10, 500);
  assert.equal(Number.parseFloat(await styleOf(page, 'ai-panel', 'width')), width);
});

test('focus mode: zoom 170, explorer hidden, terminal and side panel open; leaving restores them', async (t) => {
  const page = await openPanels(t);
  await page.evaluate(() => {
    const m = window.__modules;
    m.toggleActivityBar(false);
    m.toggleExplorer(true);
    m.toggleTerminal(false);
    m.toggleLearningPanel(false);
    m.setZoom(120);
    window.__zooms = [];
    document.addEventListener('editor-zoom-change', (event) => window.__zooms.push(event.detail.zoom));
    m.toggleFocusMode();
  });
  const inside = await page.evaluate(() => ({
    body: document.body.classList.contains('focus-mode'),
    zoom: document.documentElement.style.getPropertyValue('--zoom'),
    aiInline: [document.getElementById('ai-panel').style.flex, document.getElementById('ai-panel').style.width],
    centerFlex: document.getElementById('center-area').style.flex,
    explorerShown: window.__modules.layoutState.explorerVisible,
  }));
  assert.deepEqual(inside, { body: true, zoom: '1.7', aiInline: ['1 1 0%', '50%'], centerFlex: '1 1 0%', explorerShown: false });
  let layout = await readLayout(page);
  assert.deepEqual([layout.explorer, layout.terminal, layout.ai], [EXPLORER_HIDDEN, TERMINAL_OPEN('420px'), AI_OPEN]);

  // A zoom change made in focus mode is undone when it ends.
  await page.evaluate(() => { window.__modules.changeZoom(10); window.__modules.toggleFocusMode(); });
  const outside = await page.evaluate(() => ({
    body: document.body.classList.contains('focus-mode'),
    zoom: document.documentElement.style.getPropertyValue('--zoom'),
    aiInline: [document.getElementById('ai-panel').style.flex, document.getElementById('ai-panel').style.width],
    centerFlex: document.getElementById('center-area').style.flex,
    zooms: window.__zooms,
  }));
  assert.deepEqual(outside, { body: false, zoom: '1.2', aiInline: ['', ''], centerFlex: '', zooms: [170, 180, 120] });
  layout = await readLayout(page);
  assert.deepEqual([layout.explorer, layout.explorerWidth, layout.terminal, layout.ai], [EXPLORER_SHOWN, '260px', TERMINAL_FOLDED, AI_FOLDED]);

  // While focus mode is on the style sheet keeps the explorer column out whatever its state.
  const hiddenColumn = await page.evaluate(() => {
    window.__modules.toggleFocusMode();
    window.__modules.toggleExplorer(true);
    const shown = getComputedStyle(document.getElementById('left-panel')).display;
    window.__modules.toggleFocusMode();
    return [shown, window.__modules.layoutState.explorerVisible];
  });
  assert.deepEqual(hiddenColumn, ['none', true]);
});
