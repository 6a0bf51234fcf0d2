// The top bar's menus: what each dropdown shows, opening, switching and closing, the
// dropdown's place under its title, and every entry's effect on the workbench.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { chooseMenuEntry, terminalText, waitForWorkbench } from '../support/menus-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// Label and shortcut text per row; null is a separator.
const MENUS = {
  file: [['ملف جديد', 'Ctrl+N'], ['فتح ملف...', 'Ctrl+O'], ['اختيار مجلد المشروع...', ''], ['حفظ', 'Ctrl+S'],
    ['حفظ باسم...', 'Ctrl+Shift+S'], null, ['إغلاق التبويب', '']],
  edit: [['تراجع', 'Ctrl+Z'], ['إعادة', 'Ctrl+Shift+Z'], null, ['تحديد الكل', 'Ctrl+A'], null, ['لوحة التحكم محرر الاكواد', '']],
  view: [['إظهار/إخفاء شريط الأنشطة', ''], ['إظهار/إخفاء مدير الملفات', 'Ctrl+B'], ['تبديل الطرفية', 'Ctrl+`'],
    ['وضع ملء الشاشة', 'F11'], ['تبديل المساعد', ''], ['وضع التركيز', ''], ['تبديل الاتجاه', 'Shift+Alt+X']],
  run: [['تشغيل الكود', 'Ctrl+Enter'], ['مسح الطرفية', '']],
  help: [['حول المحرر', ''], ['سياسة الخصوصية والشروط', ''], ['سياسة الدعم والأسئلة', ''], ['دليل البداية', ''], ['تحقق من التحديثات', '']],
};

const dropdown = (page) => page.evaluate(() => {
  const host = document.getElementById('menu-dropdown');
  return {
    visible: host.classList.contains('visible'),
    open: [...document.querySelectorAll('.menu-item.open')].map((el) => el.dataset.menu),
    lists: host.querySelectorAll('ul').length,
    rows: [...host.querySelectorAll('ul > li')].map((li) => (li.classList.contains('menu-separator')
      ? { separator: true, index: li.getAttribute('data-action-index'), children: li.children.length }
      : {
        index: li.getAttribute('data-action-index'),
        spans: [...li.children].map((span) => `${span.tagName}.${span.className}:${span.textContent}`),
      })),
  };
});

const expectedRows = (rows) => rows.map((row, index) => (row === null
  ? { separator: true, index: null, children: 0 }
  : { index: String(index), spans: [`SPAN.:${row[0]}`, ...(row[1] ? [`SPAN.shortcut:${row[1]}`] : [])] }));

const CLOSED = { visible: false, open: [], lists: 0, rows: [] };

test('each title opens its own list under it; titles switch and close; separators and gaps leave it open', async (t) => {
  const page = await openPage(t, session);
  await waitForWorkbench(page);
  assert.deepEqual(await dropdown(page), CLOSED);

  for (const [menu, rows] of Object.entries(MENUS)) {
    await page.click(`.menu-item[data-menu="${menu}"]`);
    assert.deepEqual(await dropdown(page), { visible: true, open: [menu], lists: 1, rows: expectedRows(rows) }, menu);
    const place = await page.evaluate((m) => {
      const title = document.querySelector(`.menu-item[data-menu="${m}"]`).getBoundingClientRect();
      const host = document.getElementById('menu-dropdown');
      return {
        top: parseFloat(host.style.top) - (title.bottom + window.scrollY + 8),
        right: parseFloat(host.style.right) - Math.max(8, window.innerWidth - title.right),
        left: host.style.left,
      };
    }, menu);
    assert.ok(Math.abs(place.top) < 0.01 && Math.abs(place.right) < 0.01, `${menu}: ${JSON.stringify(place)}`);
    assert.equal(place.left, 'auto');
  }
  // The open title closes its menu.
  await page.click('.menu-item[data-menu="help"]');
  assert.deepEqual(await dropdown(page), CLOSED);

  // A separator and the gap around the list leave the menu open; a click elsewhere closes it.
  await page.click('.menu-item[data-menu="edit"]');
  await page.click('#menu-dropdown li.menu-separator >> nth=0', { force: true });
  await page.evaluate(() => document.getElementById('menu-dropdown').dispatchEvent(new MouseEvent('click', { bubbles: true })));
  assert.equal((await dropdown(page)).visible, true);
  await page.click('#terminal-content');
  assert.deepEqual(await dropdown(page), CLOSED);

  // A title at the viewport's right edge: the right offset never drops below 8 px.
  await page.evaluate(() => { document.querySelector('.menu-item[data-menu="file"]').style.transform = 'translateX(30px)'; });
  await page.evaluate(() => document.querySelector('.menu-item[data-menu="file"]').click());
  assert.equal(await page.evaluate(() => document.getElementById('menu-dropdown').style.right), '8px');
  await page.evaluate(() => document.querySelector('.menu-item[data-menu="file"]').click());
  assert.deepEqual(await dropdown(page), CLOSED);
});

const editorValue = (page) => page.evaluate(() => window._editorInstance.getValue());
const hasClass = (page, selector, name) => page.evaluate(([s, n]) => document.querySelector(s).classList.contains(n), [selector, name]);
const commands = (page) => page.evaluate(() => window.__bridgeCalls.map((call) => call.cmd).filter((cmd) => cmd !== 'show_window'));
const lastCall = (page, cmd) => page.evaluate((c) => window.__bridgeCalls.filter((call) => call.cmd === c).at(-1), cmd);

function standIns() {
  window.__bridgeHandlers['plugin:dialog|open'] = ({ options }) => (options.directory ? null : '/home/learner/مثال.بايثون');
  window.__bridgeHandlers.read_file_content = () => 'اطبع(6 * 7)';
  window.__bridgeHandlers['plugin:window|is_fullscreen'] = () => false;
  window.__bridgeHandlers['plugin:window|set_fullscreen'] = () => { throw 'window.set_fullscreen not allowed'; };
}

// Each entry, in menu order, chosen with the pointer, with the effect it must have.
const ENTRIES = [
  ['file', 'ملف جديد', async (page) => {
    assert.equal(await editorValue(page), '');
    assert.ok(await hasClass(page, '#editor-container', 'welcome-mode'));
  }],
  ['file', 'فتح ملف...', async (page) => {
    await page.waitForFunction(() => window._editorInstance.getValue() === 'اطبع(6 * 7)');
    assert.deepEqual((await lastCall(page, 'plugin:dialog|open')).args.options.directory ?? false, false);
  }],
  ['file', 'اختيار مجلد المشروع...', async (page) => {
    await page.waitForFunction(() => window.__bridgeCalls.filter((c) => c.cmd === 'plugin:dialog|open').length === 2);
    assert.equal((await lastCall(page, 'plugin:dialog|open')).args.options.directory, true);
  }],
  ['file', 'حفظ', async (page) => {
    await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'write_file_content'));
    assert.deepEqual((await lastCall(page, 'write_file_content')).args, { path: '/home/learner/مثال.بايثون', content: 'اطبع(6 * 7)' });
    assert.ok(!(await commands(page)).includes('plugin:dialog|save'));
  }],
  ['file', 'حفظ باسم...', async (page) => {
    await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'plugin:dialog|save'));
    assert.equal((await lastCall(page, 'plugin:dialog|save')).args.options.defaultPath, 'مثال.بايثون');
  }],
  ['file', 'إغلاق التبويب', async (page) => {
    assert.notEqual(await editorValue(page), 'اطبع(6 * 7)');
  }],
  ['edit', 'تراجع', async (page) => assert.equal(await editorValue(page), 'xx'), threeEdits],
  ['edit', 'إعادة', async (page) => assert.equal(await editorValue(page), 'xxx')],
  ['edit', 'تحديد الكل', async (page) => assert.equal(await page.evaluate(() => window._editorInstance.getSelection()), 'xxx')],
  ['edit', 'لوحة التحكم محرر الاكواد', async (page) => {
    assert.ok(await hasClass(page, '#control-panel', 'open'));
    await page.click('#close-control-panel');
  }],
  ['view', 'إظهار/إخفاء شريط الأنشطة', async (page) => assert.equal(await hasClass(page, '.activity-bar', 'hidden'), false)],
  ['view', 'إظهار/إخفاء مدير الملفات', async (page) => assert.equal(await hasClass(page, '#file-explorer', 'hidden'), false)],
  ['view', 'تبديل الطرفية', async (page) => assert.equal(await hasClass(page, '#terminal-panel', 'collapsed'), true)],
  ['view', 'وضع ملء الشاشة', async (page) => {
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await page.evaluate(() => document.exitFullscreen());
  }],
  ['view', 'تبديل المساعد', async (page) => assert.equal(await hasClass(page, '#ai-panel', 'ai-collapsed'), true)],
  ['view', 'وضع التركيز', async (page) => assert.ok(await page.evaluate(() => document.body.classList.contains('focus-mode')))],
  ['view', 'وضع التركيز', async (page) => assert.equal(await page.evaluate(() => document.body.classList.contains('focus-mode')), false)],
  ['view', 'تبديل الاتجاه', async (page) => {
    const direction = await page.evaluate(() => window._editorInstance.getOption('direction'));
    assert.equal(direction, 'ltr');
  }],
  // Blank editor: Ctrl+Enter does nothing (the button is disabled), the Run menu runs at once.
  ['run', 'تشغيل الكود', async (page) => assert.equal(await terminalText(page), 'لا يوجد كود للتنفيذ.'), async (page) => {
    await page.evaluate(() => window._editorInstance.setValue('   '));
    await page.evaluate(() => { document.getElementById('terminal-content').textContent = 'قبل'; });
    // A later shortcut through the same handler (the terminal's toggle, pressed twice): once it
    // has acted, Ctrl+Enter was handled. A press taken would have marked the button loading at
    // once and left it so for 500 ms.
    const collapsed = () => hasClass(page, '#terminal-panel', 'collapsed');
    const before = await collapsed();
    await page.keyboard.press('Control+Enter');
    await page.keyboard.press('Control+Backquote');
    await page.waitForFunction((was) => document.getElementById('terminal-panel').classList.contains('collapsed') !== was, before);
    assert.equal(await hasClass(page, '#run-terminal-btn', 'loading'), false, 'Ctrl+Enter with a blank editor');
    assert.equal(await terminalText(page), 'قبل', 'Ctrl+Enter with a blank editor');
    await page.keyboard.press('Control+Backquote');
    assert.equal(await collapsed(), before);
  }],
  ['run', 'مسح الطرفية', async (page) => assert.equal(await terminalText(page), 'جاهز لتشغيل كود بايثون العربي.')],
  ['help', 'حول المحرر', async (page) => {
    assert.equal(await hasClass(page, '#about-modal', 'hidden'), false);
    await page.click('#about-modal-close');
  }],
  ['help', 'سياسة الخصوصية والشروط', async (page) => {
    assert.equal(await hasClass(page, '#privacy-modal', 'hidden'), false);
    await page.click('#privacy-close');
  }],
  ['help', 'سياسة الدعم والأسئلة', async (page) => {
    assert.equal(await hasClass(page, '#support-policy-modal', 'hidden'), false);
    await page.click('#support-policy-close');
  }],
  ['help', 'دليل البداية', async (page) => assert.equal(await terminalText(page), 'دليل البداية هذه الميزة قيد التطوير.')],
  ['help', 'تحقق من التحديثات', async (page) => {
    await page.waitForFunction(() => document.getElementById('terminal-content').innerText.trim() === 'لا يوجد تحديث متاح حاليا');
  }],
];

// Three undo steps in the editor: "x", "xx", "xxx".
async function threeEdits(page) {
  await page.evaluate(() => {
    const editor = window._editorInstance;
    editor.setValue('');
    editor.clearHistory();
    for (let i = 0; i < 3; i += 1) editor.replaceRange('x', { line: 0, ch: i });
  });
}

test('every menu entry starts its operation and closes the menu', async (t) => {
  const page = await openPage(t, session, { bridge: true, initScripts: [standIns] });
  await waitForWorkbench(page);
  for (const [menu, label, check, prepare] of ENTRIES) {
    await prepare?.(page);
    await chooseMenuEntry(page, menu, label);
    assert.deepEqual(await dropdown(page), CLOSED, `${menu} / ${label}: the menu closes`);
    try {
      await check(page);
    } catch (error) {
      error.message = `${menu} / ${label}: ${error.message}`;
      throw error;
    }
  }
});
