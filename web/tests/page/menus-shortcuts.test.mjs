// The document's keyboard shortcuts, one row a key: each key's effect, its default prevented,
// the editor's own undo, redo and select all acting once whether the focus is in the editor
// or in another field, keys matched by their physical key under any layout, and the keys
// that are not shortcuts keeping their default.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { terminalText, waitForWorkbench } from '../support/menus-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const OPENED_PATH = '/home/learner/درس.بايثون';

function recordKeys() {
  window.__keys = [];
  window.addEventListener('keydown', (event) => {
    if (['Control', 'Shift', 'Alt', 'Meta'].includes(event.key)) return;
    window.__keys.push({ code: event.code, prevented: event.defaultPrevented });
  });
  window.__bridgeHandlers['plugin:dialog|open'] = () => '/home/learner/درس.بايثون';
  window.__bridgeHandlers.read_file_content = () => 'اطبع(6 * 7)';
}

const editorValue = (page) => page.evaluate(() => window._editorInstance.getValue());

// Three undo steps: "x", "xx", "xxx".
async function threeEdits(page) {
  await page.evaluate(() => {
    const editor = window._editorInstance;
    editor.setValue('');
    editor.clearHistory();
    for (let i = 0; i < 3; i += 1) editor.replaceRange('x', { line: 0, ch: i });
  });
}

async function focus(page, where) {
  if (where === 'editor') await page.evaluate(() => window._editorInstance.focus());
  if (where === 'field') await page.focus('#probe-field');
}

const fieldState = (page) => page.evaluate(() => {
  const field = document.getElementById('probe-field');
  return { value: field.value, start: field.selectionStart, end: field.selectionEnd };
});

const editorSelectsAll = (page) => page.evaluate(() => {
  const editor = window._editorInstance;
  return editor.getSelection() === editor.getValue() && editor.getValue() !== '';
});

// The commands of the file operations, without the start-up's and the emergency session's.
const bridgeCommands = (page) => page.evaluate(() => window.__bridgeCalls.map((call) => call.cmd)
  .filter((cmd) => cmd.startsWith('plugin:dialog') || cmd.endsWith('_file_content')));
const zoomLabel = (page) => page.textContent('#zoom-percentage');

// In order, on one page; each row presses its key and checks the key's effect.
const ROWS = [
  { key: 'Control+KeyZ', focus: 'editor', before: threeEdits, check: async (page) => assert.equal(await editorValue(page), 'xx') },
  { key: 'Control+Alt+KeyZ', focus: 'editor', check: async (page) => assert.equal(await editorValue(page), 'x') },
  { key: 'Control+KeyY', focus: 'editor', check: async (page) => assert.equal(await editorValue(page), 'xx') },
  { key: 'Control+Shift+KeyZ', focus: 'editor', check: async (page) => assert.equal(await editorValue(page), 'xxx') },
  {
    key: 'Control+KeyZ', focus: 'field',
    check: async (page) => {
      assert.equal(await editorValue(page), 'xx');
      assert.equal((await fieldState(page)).value, 'حقل', "the field's own undo does not happen");
    },
  },
  { key: 'Control+KeyY', focus: 'field', check: async (page) => assert.equal(await editorValue(page), 'xxx') },
  { key: 'Meta+KeyZ', focus: 'field', check: async (page) => assert.equal(await editorValue(page), 'xx') },
  { key: 'Meta+Shift+KeyZ', focus: 'editor', check: async (page) => assert.equal(await editorValue(page), 'xxx') },
  {
    key: 'Control+KeyA', focus: 'editor',
    before: (page) => page.evaluate(() => window._editorInstance.setCursor({ line: 0, ch: 0 })),
    check: async (page) => assert.ok(await editorSelectsAll(page)),
  },
  {
    key: 'Control+KeyA', focus: 'field',
    before: (page) => page.evaluate(() => {
      window._editorInstance.setCursor({ line: 0, ch: 0 });
      document.getElementById('probe-field').setSelectionRange(1, 1);
    }),
    check: async (page) => {
      assert.ok(await editorSelectsAll(page));
      assert.deepEqual(await fieldState(page), { value: 'حقل', start: 1, end: 1 }, "the field's own select all does not happen");
    },
  },
  // Tabs: the first sample is shown after the edits above are undone away by a cycle.
  { key: 'Control+Tab', check: async (page) => assert.match(await editorValue(page), /^عرف جمع/) },
  { key: 'Control+Shift+Tab', check: async (page) => assert.equal(await editorValue(page), 'xxx') },
  { key: 'Shift+Alt+KeyX', check: async (page) => assert.equal(await page.evaluate(() => window._editorInstance.getOption('direction')), 'ltr') },
  { key: 'F1', check: async (page) => assert.equal(await terminalText(page), 'قائمة المساعدة قيد التحضير.') },
  { key: 'Control+Shift+KeyP', check: async (page) => assert.equal(await terminalText(page), 'لوحة الأوامر ستتوفر قريبا.') },
  { key: 'Control+Alt+F1', check: async (page) => assert.equal(await terminalText(page), 'قائمة المساعدة قيد التحضير.') },
  { key: 'Control+KeyP', prevented: false, check: async (page) => assert.equal(await terminalText(page), 'قائمة المساعدة قيد التحضير.') },
  { key: 'Control+KeyT', prevented: false },
  { key: 'Control+Equal', check: async (page) => assert.equal(await zoomLabel(page), '110%') },
  { key: 'Control+NumpadAdd', check: async (page) => assert.equal(await zoomLabel(page), '120%') },
  { key: 'Control+Minus', check: async (page) => assert.equal(await zoomLabel(page), '110%') },
  { key: 'Control+NumpadSubtract', check: async (page) => assert.equal(await zoomLabel(page), '100%') },
  { key: 'Control+Equal', check: async (page) => assert.equal(await zoomLabel(page), '110%') },
  { key: 'Control+Digit0', check: async (page) => assert.equal(await zoomLabel(page), '100%') },
  { key: 'Control+Equal', check: async (page) => assert.equal(await zoomLabel(page), '110%') },
  { key: 'Control+Numpad0', check: async (page) => assert.equal(await zoomLabel(page), '100%') },
  { key: 'Control+KeyB', check: async (page) => assert.equal(await page.evaluate(() => document.getElementById('file-explorer').classList.contains('hidden')), false) },
  { key: 'Control+KeyB', check: async (page) => assert.equal(await page.evaluate(() => document.getElementById('file-explorer').classList.contains('hidden')), true) },
  { key: 'Control+Backquote', check: async (page) => assert.equal(await page.evaluate(() => document.getElementById('terminal-panel').classList.contains('collapsed')), true) },
  { key: 'Control+Backquote', check: async (page) => assert.equal(await page.evaluate(() => document.getElementById('terminal-panel').classList.contains('collapsed')), false) },
  // Matched by the physical key: an Arabic layout gives another key value for the same key.
  {
    key: 'Control+KeyN', synthetic: { code: 'KeyN', key: 'ى', ctrlKey: true },
    check: async (page) => {
      assert.equal(await editorValue(page), '');
      assert.ok(await page.evaluate(() => document.getElementById('editor-container').classList.contains('welcome-mode')));
    },
  },
  { key: 'Control+KeyW', check: async (page) => assert.notEqual(await editorValue(page), '') },
  { key: 'Control+Shift+KeyT', check: async (page) => assert.equal(await editorValue(page), '') },
  {
    key: 'Control+KeyO',
    check: async (page) => {
      await page.waitForFunction(() => window._editorInstance.getValue() === 'اطبع(6 * 7)');
      assert.deepEqual(await bridgeCommands(page), ['plugin:dialog|open', 'read_file_content']);
    },
  },
  {
    key: 'Control+KeyS',
    check: async (page) => {
      await page.waitForFunction(() => window.__bridgeCalls.some((call) => call.cmd === 'write_file_content'));
      const write = await page.evaluate(() => window.__bridgeCalls.find((call) => call.cmd === 'write_file_content'));
      assert.deepEqual(write.args, { path: OPENED_PATH, content: 'اطبع(6 * 7)' });
      assert.ok(!(await bridgeCommands(page)).includes('plugin:dialog|save'), 'a document with a path is saved without asking');
    },
  },
  {
    key: 'Control+Shift+KeyS',
    check: async (page) => {
      await page.waitForFunction(() => window.__bridgeCalls.some((call) => call.cmd === 'plugin:dialog|save'));
      const save = await page.evaluate(() => window.__bridgeCalls.find((call) => call.cmd === 'plugin:dialog|save'));
      assert.equal(save.args.options.defaultPath, 'درس.بايثون');
    },
  },
  {
    key: 'Control+Enter',
    check: async (page) => {
      await page.waitForFunction(() => document.getElementById('terminal-content').textContent.includes('42'));
    },
  },
  {
    key: 'Control+NumpadEnter',
    before: (page) => page.evaluate(() => { document.getElementById('terminal-content').textContent = ''; }),
    check: async (page) => {
      await page.waitForFunction(() => document.getElementById('terminal-content').textContent.includes('42'));
    },
  },
  {
    key: 'F11',
    // The toast stays two seconds: on a loaded machine the page may draw no frame in between, so
    // each one shown is recorded as it is added rather than looked for on screen.
    before: (page) => page.evaluate(() => {
      window.__toastTexts = [];
      new MutationObserver((records) => {
        for (const node of records.flatMap((record) => [...record.addedNodes])) {
          if (node.id === 'transient-toast') window.__toastTexts.push(node.textContent);
        }
      }).observe(document.body, { childList: true });
    }),
    check: async (page) => {
      await page.waitForFunction(() => window.__bridgeCalls.some((call) => call.cmd === 'plugin:window|set_fullscreen'));
      await page.waitForFunction(() => window.__toastTexts.includes('تم تفعيل ملء الشاشة'));
    },
  },
];

test('every shortcut: its effect, its default prevented, editor keys acting once wherever the focus is', async (t) => {
  const page = await openPage(t, session, { bridge: true, initScripts: [recordKeys] });
  await waitForWorkbench(page);
  await page.evaluate(() => {
    const field = document.createElement('textarea');
    field.id = 'probe-field';
    field.style.cssText = 'position:fixed;top:0;left:0;width:80px;height:20px;z-index:99999';
    document.body.append(field);
  });
  await page.fill('#probe-field', 'حقل');

  for (const [index, row] of ROWS.entries()) {
    const label = `row ${index + 1}: ${row.key}${row.focus ? ` in the ${row.focus}` : ''}`;
    await row.before?.(page);
    await focus(page, row.focus);
    await page.evaluate(() => { window.__keys.length = 0; });
    if (row.synthetic) {
      await page.evaluate((init) => document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true })), row.synthetic);
    } else {
      await page.keyboard.press(row.key);
    }
    const keys = await page.evaluate(() => window.__keys.slice());
    assert.equal(keys.length, 1, label);
    assert.equal(keys[0].prevented, row.prevented ?? true, `${label}: default prevented`);
    try {
      await row.check?.(page);
    } catch (error) {
      error.message = `${label}: ${error.message}`;
      throw error;
    }
  }
});
