// Every binding of the interface wiring: each control, document and window event reaches its
// operation. The page lacks some controls; a second page adds them before the boot so that
// their bindings are made too, and the page without them still boots without an error.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { chooseMenuEntryByScript, terminalText, waitForWorkbench } from '../support/menus-page.mjs';
import { tabIds } from '../support/workbench-probe.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const hasClass = (page, selector, name) => page.evaluate(([s, n]) => document.querySelector(s).classList.contains(n), [selector, name]);
const rootVar = (page, name) => page.evaluate((n) => document.documentElement.style.getPropertyValue(n), name);
const editorValue = (page) => page.evaluate(() => window._editorInstance.getValue());
// A click dispatched to the element itself, for controls hidden or covered at that moment.
const byScript = (page, selector) => page.evaluate((s) => document.querySelector(s).dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true })), selector);

function standIns() {
  window.__bridgeHandlers['plugin:dialog|open'] = () => null;
}

// Row number, what to do, what must follow; in the table's order, on one page.
const ROWS = [
  [1, (page) => page.click('#run-terminal-btn'), (page) => page.waitForFunction(() => document.getElementById('terminal-content').textContent.includes('البرمجة صارت بالعربي'))],
  [2, (page) => page.click('#clear-terminal'), async (page) => assert.equal(await terminalText(page), 'جاهز لتشغيل كود بايثون العربي.')],
  [3, (page) => page.click('#zoom-in'), async (page) => assert.equal(await page.textContent('#zoom-percentage'), '110%')],
  [4, (page) => page.click('#zoom-out'), async (page) => assert.equal(await page.textContent('#zoom-percentage'), '100%')],
  [5, (page) => byScript(page, '#edu-zoom-in'), async (page) => assert.equal(await page.textContent('#edu-zoom-label'), '140%')],
  [6, (page) => byScript(page, '#edu-zoom-out'), async (page) => assert.equal(await page.textContent('#edu-zoom-label'), '130%')],
  [8, (page) => byScript(page, '#welcome-new-file'), async (page) => assert.ok(await hasClass(page, '#editor-container', 'welcome-mode'))],
  [9, (page) => byScript(page, '#welcome-open-file'), (page) => page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'plugin:dialog|open'))],
  [11, (page) => page.click('#toggle-direction-btn'), async (page) => assert.equal(await page.evaluate(() => window._editorInstance.getOption('direction')), 'ltr')],
  [12, (page) => page.click('#footer-toggle-terminal'), async (page) => assert.ok(await hasClass(page, '#terminal-panel', 'collapsed'))],
  [13, (page) => page.click('#footer-toggle-explorer'), async (page) => assert.equal(await hasClass(page, '#file-explorer', 'hidden'), false)],
  [14, (page) => page.click('#footer-toggle-ai'), async (page) => assert.ok(await hasClass(page, '#ai-panel', 'ai-collapsed'))],
  [15, (page) => byScript(page, '#toggle-terminal-btn'), async (page) => assert.equal(await hasClass(page, '#terminal-panel', 'collapsed'), false)],
  [18, (page) => byScript(page, '#explorer-collapse'), async (page) => assert.ok(await hasClass(page, '#file-explorer', 'hidden'))],
  [19, (page) => byScript(page, '#ai-collapse'), async (page) => assert.equal(await hasClass(page, '#ai-panel', 'ai-collapsed'), false)],
  [20, (page) => byScript(page, '.activity-icon[data-panel="explorer"]'), async (page) => assert.equal(await hasClass(page, '#file-explorer', 'hidden'), false)],
  [21, (page) => page.keyboard.press('F1'), async (page) => assert.equal(await terminalText(page), 'قائمة المساعدة قيد التحضير.')],
  [22, async (page) => {
    await page.mouse.move(800, 500);
    await page.keyboard.down('Control');
    await page.mouse.wheel(0, -100);
    await page.keyboard.up('Control');
  }, (page) => page.waitForFunction(() => document.getElementById('zoom-percentage').textContent === '105%')],
  [23, async (page) => { await chooseMenuEntryByScript(page, 'help', 'سياسة الخصوصية والشروط'); await page.click('#privacy-close'); },
    async (page) => assert.ok(await hasClass(page, '#privacy-modal', 'hidden'))],
  [24, async (page) => { await chooseMenuEntryByScript(page, 'help', 'سياسة الدعم والأسئلة'); await page.click('#support-policy-close'); },
    async (page) => assert.ok(await hasClass(page, '#support-policy-modal', 'hidden'))],
  [25, async (page) => {
    await chooseMenuEntryByScript(page, 'help', 'سياسة الخصوصية والشروط');
    await page.click('#privacy-modal .policy-modal__title');
    assert.equal(await hasClass(page, '#privacy-modal', 'hidden'), false);
    await page.click('#privacy-modal .policy-modal__overlay', { position: { x: 5, y: 5 } });
  }, async (page) => assert.ok(await hasClass(page, '#privacy-modal', 'hidden'))],
  [26, async (page) => {
    await chooseMenuEntryByScript(page, 'help', 'سياسة الدعم والأسئلة');
    await page.click('#support-policy-content');
    assert.equal(await hasClass(page, '#support-policy-modal', 'hidden'), false);
    await page.click('#support-policy-modal .policy-modal__overlay', { position: { x: 5, y: 5 } });
  }, async (page) => assert.ok(await hasClass(page, '#support-policy-modal', 'hidden'))],
  [27, async (page) => { await chooseMenuEntryByScript(page, 'help', 'سياسة الخصوصية والشروط'); await page.click('#privacy-accept'); },
    async (page) => assert.ok(await hasClass(page, '#privacy-modal', 'hidden'))],
  [28, (page) => byScript(page, '#open-control-panel'), async (page) => assert.ok(await hasClass(page, '#control-panel', 'open'))],
  // Row 35: the panel follows a drag of its header.
  [35, async (page) => {
    const box = await page.locator('.control-panel__header').boundingBox();
    const title = await page.locator('.control-panel__title').boundingBox();
    await page.mouse.move(title.x + title.width / 2, title.y + title.height / 2);
    await page.mouse.down();
    await page.mouse.move(title.x + title.width / 2 + 40, title.y + title.height / 2 + 30, { steps: 4 });
    await page.mouse.up();
    page.__headerBox = box;
  }, async (page) => {
    const moved = await page.locator('.control-panel__header').boundingBox();
    assert.ok(Math.abs(moved.x - page.__headerBox.x - 40) < 2 && Math.abs(moved.y - page.__headerBox.y - 30) < 2, JSON.stringify([page.__headerBox, moved]));
  }],
  [30, (page) => page.evaluate(() => {
    const slider = document.getElementById('input-font-size');
    slider.value = '24';
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  }), async (page) => assert.equal(await rootVar(page, '--code-font-base'), '24px')],
  [32, (page) => page.selectOption('#select-line-height', '1.70'), async (page) => assert.equal(await rootVar(page, '--code-line-height-base'), '1.7')],
  [29, (page) => page.click('#close-control-panel'), async (page) => assert.equal(await hasClass(page, '#control-panel', 'open'), false)],
  [33, (page) => page.click('#zoom-percentage'), async (page) => assert.ok(await hasClass(page, '#control-panel', 'open'))],
  [33, (page) => byScript(page, '#zoom-percentage'), async (page) => assert.equal(await hasClass(page, '#control-panel', 'open'), false)],
  [34, (page) => page.evaluate(() => {
    document.documentElement.style.setProperty('--code-font-size', '1px');
    document.dispatchEvent(new CustomEvent('editor-zoom-change', { detail: { zoom: 105 } }));
  }), async (page) => assert.notEqual(await rootVar(page, '--code-font-size'), '1px')],
  [37, async (page) => {
    page.__tabsBefore = await tabIds(page);
    await page.click('#tab-bar [data-tab="helpers"]');
  }, async (page) => assert.match(await editorValue(page), /^عرف جمع/)],
  // The new document (not active, unmodified) closes by its own mark, not the active one; the
  // document before it is shown.
  [37, async (page) => {
    const welcomeId = page.__tabsBefore.find((id) => id.startsWith('untitled-'));
    page.__closed = welcomeId;
    await page.click(`#tab-bar [data-close="${welcomeId}"]`);
  }, async (page) => {
    assert.deepEqual(await tabIds(page), ['main', 'helpers', 'tests']);
    assert.match(await editorValue(page), /^لكل رقم/);
  }],
  [40, (page) => page.dblclick('#tab-bar [data-tab="main"]'), async (page) => assert.equal((await tabIds(page)).length, 3, 'a double click on a tab opens nothing')],
  [40, async (page) => {
    for (let i = 0; i < 12; i += 1) await page.evaluate(() => document.getElementById('tab-bar').dispatchEvent(new MouseEvent('dblclick', { bubbles: true })));
  }, async (page) => assert.equal((await tabIds(page)).length, 15)],
  [38, async (page) => {
    page.__scroll = await page.evaluate(() => document.getElementById('tab-container').scrollLeft);
    const box = await page.locator('#tab-bar').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel(0, -100);
  }, (page) => page.waitForFunction((start) => document.getElementById('tab-container').scrollLeft !== start, page.__scroll)],
  [43, (page) => page.click('#explorer-tree [data-file="tests"]'), async (page) => assert.match(await editorValue(page), /^لكل رقم/)],
  [44, (page) => page.click('.menu-item[data-menu="run"]'), async (page) => {
    assert.ok(await hasClass(page, '#menu-dropdown', 'visible'));
    await page.click('.menu-item[data-menu="run"]');
  }],
  [45, async (page) => {
    page.__terminalHeight = await page.evaluate(() => document.getElementById('terminal-panel').getBoundingClientRect().height);
    const box = await page.locator('#terminal-resize').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2 + 60, { steps: 4 });
    await page.mouse.up();
  }, async (page) => {
    const height = await page.evaluate(() => document.getElementById('terminal-panel').getBoundingClientRect().height);
    assert.ok(Math.abs(height - (page.__terminalHeight - 60)) < 3, `${page.__terminalHeight} -> ${height}`);
  }],
  [46, async (page) => {
    await page.evaluate(() => document.getElementById('arabic-line-numbers').replaceChildren());
    await page.setViewportSize({ width: 1500, height: 950 });
  }, (page) => page.waitForFunction(() => document.getElementById('arabic-line-numbers').children.length > 0)],
  [47, async (page) => { await chooseMenuEntryByScript(page, 'help', 'حول المحرر'); await page.click('#about-modal-close'); },
    async (page) => assert.ok(await hasClass(page, '#about-modal', 'hidden'))],
  [48, async (page) => {
    await chooseMenuEntryByScript(page, 'help', 'حول المحرر');
    await page.click('.about-modal__title');
    assert.equal(await hasClass(page, '#about-modal', 'hidden'), false);
    await page.click('.about-modal__overlay', { position: { x: 5, y: 5 } });
  }, async (page) => assert.ok(await hasClass(page, '#about-modal', 'hidden'))],
];

test('every control of the page reaches its operation', async (t) => {
  const page = await openPage(t, session, { bridge: true, initScripts: [standIns] });
  await waitForWorkbench(page);
  // Row 36: the control panel's starting values.
  assert.deepEqual(await page.evaluate(() => [document.getElementById('input-font-size').value, document.getElementById('select-line-height').value]), ['18', '1.50']);
  for (const [row, act, check] of ROWS) {
    try {
      await act(page);
      await check(page);
    } catch (error) {
      error.message = `row ${row}: ${error.message}`;
      throw error;
    }
  }
});

// The controls this page lacks, added before the boot collects its references.
function addMissingControls() {
  document.addEventListener('DOMContentLoaded', () => {
    const add = (tag, id, parent = document.body, attrs = {}) => {
      const el = document.createElement(tag);
      el.id = id;
      Object.assign(el, attrs);
      parent.append(el);
      return el;
    };
    add('button', 'new-file-btn');
    add('button', 'top-bar-save-btn');
    add('button', 'ai-collapsed-open');
    add('button', 'focus-toggle-btn');
    add('input', 'input-line-height', document.body, { type: 'range', min: '1.2', max: '2', step: '0.1' });
    const strip = document.getElementById('tab-bar');
    add('button', 'tab-nav-left', strip, { className: 'tab-nav-btn' });
    add('button', 'tab-nav-right', strip, { className: 'tab-nav-btn' });
  });
  window.__bridgeHandlers['plugin:dialog|save'] = () => null;
}

test('the controls the page lacks are bound when they exist', async (t) => {
  const page = await openPage(t, session, { bridge: true, initScripts: [addMissingControls] });
  await waitForWorkbench(page);
  // Row 36 with the line-height slider present.
  assert.equal(await page.evaluate(() => document.getElementById('input-line-height').value), '1.5');
  await byScript(page, '#new-file-btn'); // row 7
  assert.ok(await hasClass(page, '#editor-container', 'welcome-mode'), 'row 7');
  await byScript(page, '#top-bar-save-btn'); // row 10
  await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'plugin:dialog|save'));
  await page.click('#footer-toggle-ai');
  assert.ok(await hasClass(page, '#ai-panel', 'ai-collapsed'));
  await byScript(page, '#ai-collapsed-open'); // row 16: forced open
  await byScript(page, '#ai-collapsed-open');
  assert.equal(await hasClass(page, '#ai-panel', 'ai-collapsed'), false, 'row 16');
  await byScript(page, '#focus-toggle-btn'); // row 17
  assert.ok(await page.evaluate(() => document.body.classList.contains('focus-mode')), 'row 17');
  await byScript(page, '#focus-toggle-btn');
  await page.evaluate(() => { // row 31
    const slider = document.getElementById('input-line-height');
    slider.value = '1.8';
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  });
  assert.equal(await rootVar(page, '--code-line-height-base'), '1.8', 'row 31');
  // Rows 39, 41, 42: enough tabs to scroll; the buttons scroll the strip and follow its position.
  for (let i = 0; i < 14; i += 1) await byScript(page, '#new-file-btn');
  // At the start of a right-to-left strip only the way left is open.
  await page.waitForFunction(() => {
    document.getElementById('tab-container').scrollLeft = 0;
    return document.getElementById('tab-nav-right').disabled && !document.getElementById('tab-nav-left').disabled;
  });
  const start = await page.evaluate(() => document.getElementById('tab-container').scrollLeft);
  await byScript(page, '#tab-nav-left');
  await page.waitForFunction((s) => document.getElementById('tab-container').scrollLeft < s, start);
  const left = await page.evaluate(() => document.getElementById('tab-container').scrollLeft);
  await byScript(page, '#tab-nav-right');
  await page.waitForFunction((s) => document.getElementById('tab-container').scrollLeft > s, left);
});
