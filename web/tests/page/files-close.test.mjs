// Closing documents, the unsaved-changes dialog, reopening closed documents and stepping
// through the open ones. Close marks are clicked as the tab strip's click handler sees them:
// an element carrying data-close inside the strip.
import assert from 'node:assert/strict';
import { after, before, bridgeCalls, startSession, test } from '../support/harness.mjs';
import { answerDialog, diskScript } from '../support/fake-disk.mjs';
import { openWorkbenchPage, shownTab, tabIds, tabs, terminalLines } from '../support/workbench-probe.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const openHostPage = (t) => openWorkbenchPage(t, session, { bridge: true, initScripts: [diskScript()] });
const call = (page, name, ...args) => page.evaluate(([n, a]) => window.__workbench[n](...a), [name, args]);
const active = shownTab;
const ids = tabIds;
const editorText = (page) => page.evaluate(() => window._editorInstance.getValue());
const dialogs = (page) => page.locator('.save-confirm-overlay');

async function clickCloseMark(page, id) {
  await page.evaluate((fileId) => {
    const mark = document.createElement('span');
    mark.setAttribute('data-close', fileId);
    document.getElementById('tab-bar').append(mark);
    mark.click();
    mark.remove();
  }, id);
}

// Closed through its mark, the question answered with "close without saving".
async function closeDiscarding(page, id) {
  await clickCloseMark(page, id);
  await page.click('#dlg-discard');
}

const showTab = (page, id) => page.click(`#tab-bar .tab[data-tab="${id}"] .tab-name`);
const saveCalls = async (page) => (await bridgeCalls(page)).filter((c) => c.cmd === 'plugin:dialog|save').length;

test('closing: the document before the closed one is shown; the last close shows the welcome panel', async (t) => {
  const page = await openHostPage(t);

  await call(page, 'activateFile', 'helpers');
  await call(page, 'closeActiveTab');
  await page.click('#dlg-discard');
  assert.deepEqual([await ids(page), await active(page)], [['main', 'tests'], 'main']);
  await call(page, 'reopenClosedTab');
  assert.deepEqual([await ids(page), await active(page)], [['main', 'tests', 'helpers'], 'helpers']);

  await call(page, 'activateFile', 'main');
  await closeDiscarding(page, 'main');
  assert.deepEqual([await ids(page), await active(page)], [['tests', 'helpers'], 'tests'], 'the first closed: the new first');

  // Through its mark, a document that is not shown: the shown text stays in its own record.
  await page.evaluate(() => window._editorInstance.replaceRange('# shown\n', { line: 0, ch: 0 }));
  await closeDiscarding(page, 'helpers');
  assert.deepEqual([await ids(page), await active(page)], [['tests'], 'tests']);
  assert.ok((await editorText(page)).startsWith('# shown\n'));
  await call(page, 'reopenClosedTab');
  assert.equal(await active(page), 'helpers');
  assert.ok(!(await editorText(page)).includes('# shown'), 'the closed document took its own text');
  await closeDiscarding(page, 'helpers');

  await call(page, 'cycleTabs', 1);
  assert.equal(await active(page), 'tests', 'one document: no cycling');
  await closeDiscarding(page, 'tests');
  assert.deepEqual(await ids(page), []);
  assert.equal(await active(page), null);
  const panels = await page.evaluate(() => ({
    welcome: document.getElementById('welcome-panel').classList.contains('hidden'),
    terminal: document.getElementById('terminal-panel').classList.contains('hidden'),
  }));
  assert.deepEqual(panels, { welcome: false, terminal: true });
  await call(page, 'closeActiveTab');
  await call(page, 'cycleTabs', -1);
  assert.deepEqual(await ids(page), []);

  // A new document closes without a question before its first edit, and asks after it.
  await page.evaluate(() => document.getElementById('welcome-new-file').click());
  await clickCloseMark(page, await active(page));
  assert.equal(await dialogs(page).count(), 0);
  await page.evaluate(() => document.getElementById('welcome-new-file').click());
  await page.evaluate(() => window._editorInstance.replaceRange('x', { line: 0, ch: 0 }));
  await clickCloseMark(page, await active(page));
  assert.equal(await dialogs(page).count(), 1);
});

test('the unsaved-changes dialog: its content, Cancel, Escape, discard and save', async (t) => {
  const page = await openHostPage(t);
  // Named with markup by a save, then edited so that closing asks.
  await answerDialog(page, 'save', '/home/learner/<b>درس<b>.بايثون');
  assert.equal(await call(page, 'saveFile', 'helpers'), true);
  await showTab(page, 'helpers');
  await page.evaluate(() => window._editorInstance.replaceRange('x', { line: 0, ch: 0 }));
  await showTab(page, 'main');
  await clickCloseMark(page, 'helpers');
  const shape = await page.evaluate(() => {
    const overlay = document.querySelector('.save-confirm-overlay');
    const box = overlay.querySelector('.save-confirm-dialog');
    return {
      last: document.body.lastElementChild === overlay,
      box: [box.getAttribute('role'), box.getAttribute('aria-modal'), box.getAttribute('aria-labelledby')],
      header: [...box.querySelector('.save-confirm-dialog__header').children].map((c) => c.className),
      icon: box.querySelector('.save-confirm-dialog__icon svg')?.getAttribute('viewBox'),
      title: [box.querySelector('h3.save-confirm-dialog__title').id, box.querySelector('h3').textContent],
      question: box.querySelector('.save-confirm-dialog__desc').textContent,
      bold: box.querySelector('.save-confirm-dialog__desc strong, .save-confirm-dialog__desc b').textContent,
      hint: box.querySelector('.save-confirm-dialog__hint').textContent,
      buttons: [...box.querySelectorAll('.save-confirm-dialog__actions button')].map((b) => `${b.id}|${b.className}|${b.textContent}`),
      focused: document.activeElement.id,
    };
  });
  assert.deepEqual(shape, {
    last: true,
    box: ['dialog', 'true', 'save-dlg-title'],
    header: ['save-confirm-dialog__icon', 'save-confirm-dialog__text'],
    icon: '0 0 24 24',
    title: ['save-dlg-title', 'تغييرات غير محفوظة'],
    question: 'هل تريد حفظ التغييرات في الملف <b>درس<b>.بايثون؟',
    bold: '<b>درس<b>.بايثون',
    hint: 'سيتم فقدان التغييرات إذا لم تحفظ.',
    buttons: [
      'dlg-save|save-confirm-btn save-confirm-btn--primary|حفظ',
      'dlg-discard|save-confirm-btn save-confirm-btn--danger|إغلاق بدون حفظ',
      'dlg-cancel|save-confirm-btn save-confirm-btn--ghost|إلغاء',
    ],
    focused: 'dlg-save',
  });
  await page.click('.save-confirm-overlay', { position: { x: 5, y: 5 } });
  assert.equal(await dialogs(page).count(), 1, 'the backdrop does not close it');
  await page.click('#dlg-cancel');
  assert.equal(await dialogs(page).count(), 0);
  await clickCloseMark(page, 'helpers');
  await page.keyboard.press('Escape');
  assert.equal(await dialogs(page).count(), 0);
  const kept = (await tabs(page)).find((tab) => tab.id === 'helpers');
  assert.deepEqual([kept.modified, (await ids(page)).length], [true, 3], 'Cancel and Escape keep it open and modified');

  // Discarded, then reopened: at the end, with its unsaved text, its mark and its history.
  await page.evaluate(() => window._editorInstance.replaceRange('# edit\n', { line: 0, ch: 0 }));
  await clickCloseMark(page, 'main');
  await page.click('#dlg-discard');
  assert.deepEqual(await ids(page), ['helpers', 'tests']);
  await call(page, 'reopenClosedTab');
  assert.deepEqual([await ids(page), await active(page)], [['helpers', 'tests', 'main'], 'main']);
  assert.equal((await tabs(page))[2].modified, true);
  assert.ok((await editorText(page)).startsWith('# edit\n'));
  await page.evaluate(() => window._editorInstance.undo());
  assert.equal(await editorText(page), 'اطبع("البرمجة صارت بالعربي")', 'undo goes back over the edit made before closing');

  // Save: the save dialog cancelled leaves it open; Enter on the focused button saves.
  await answerDialog(page, 'save', null);
  const asked = await saveCalls(page);
  await clickCloseMark(page, 'main');
  await page.click('#dlg-save');
  await page.waitForFunction((before) => window.__bridgeCalls.filter((c) => c.cmd === 'plugin:dialog|save').length > before, asked);
  assert.deepEqual(await ids(page), ['helpers', 'tests', 'main']);
  assert.equal(await dialogs(page).count(), 0);
  await answerDialog(page, 'save', '/home/learner/درس.بايثون');
  await clickCloseMark(page, 'main');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelectorAll('#tab-bar .tab').length === 2);
  assert.equal(await page.evaluate(() => window.__disk.get('/home/learner/درس.بايثون')), 'اطبع("البرمجة صارت بالعربي")');
  assert.deepEqual([await ids(page), await active(page)], [['helpers', 'tests'], 'tests']);
});

test('two dialogs at once: one Escape closes both; an answer acts on the state when it comes', async (t) => {
  const page = await openHostPage(t);
  await clickCloseMark(page, 'main');
  await clickCloseMark(page, 'helpers');
  assert.equal(await dialogs(page).count(), 2);
  await page.keyboard.press('Escape');
  assert.equal(await dialogs(page).count(), 0);
  assert.deepEqual(await ids(page), ['main', 'helpers', 'tests']);

  // Both for the same document: the upper one discards it, the other's Save then does nothing.
  await clickCloseMark(page, 'tests');
  await clickCloseMark(page, 'tests');
  await dialogs(page).last().locator('#dlg-discard').click();
  assert.deepEqual(await ids(page), ['main', 'helpers']);
  await dialogs(page).last().locator('#dlg-save').click();
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  assert.deepEqual(await ids(page), ['main', 'helpers']);
  assert.deepEqual((await bridgeCalls(page)).filter((c) => c.cmd === 'plugin:dialog|save' || c.cmd === 'write_file_content'), []);

  // A document closed while its dialog waits is not closed again by a discard.
  await clickCloseMark(page, 'helpers');
  await call(page, 'closeFile', 'helpers');
  await call(page, 'reopenClosedTab');
  await call(page, 'closeFile', 'helpers');
  await page.click('#dlg-discard');
  assert.deepEqual(await ids(page), ['main']);
  // Left to reopen, last closed first: helpers, then tests, then nothing.
  for (let i = 0; i < 3; i += 1) await call(page, 'reopenClosedTab');
  assert.deepEqual(await ids(page), ['main', 'helpers', 'tests']);
  assert.equal((await terminalLines(page)).at(-1), 'info: لا توجد تبويبات لإعادة فتحها.');
});

test('reopening and cycling', async (t) => {
  const page = await openHostPage(t);
  await call(page, 'reopenClosedTab');
  assert.deepEqual(await terminalLines(page), ['info: لا توجد تبويبات لإعادة فتحها.']);
  assert.deepEqual(await ids(page), ['main', 'helpers', 'tests']);

  const steps = [[1, 'helpers'], [1, 'tests'], [1, 'main'], [-1, 'tests'], [-1, 'helpers'], [-1, 'main'], [undefined, 'helpers']];
  for (const [step, expected] of steps) {
    await page.evaluate((s) => (s === null ? window.__workbench.cycleTabs() : window.__workbench.cycleTabs(s)), step ?? null);
    assert.equal(await active(page), expected, `step ${step}`);
  }

  // Closed twice, reopened last first; a reopened id taken meanwhile gets a fresh one.
  await call(page, 'closeFile', 'main');
  await call(page, 'closeFile', 'tests');
  // No action of the page gives a document the id of a closed one (new ids are made from the
  // clock), so the test puts one in.
  await page.evaluate(() => window.__workbench.workbenchState.files.push({
    id: 'main', name: 'other', content: '', path: null, isNew: true, modified: false,
  }));
  await call(page, 'reopenClosedTab');
  await call(page, 'reopenClosedTab');
  assert.deepEqual(await ids(page), ['helpers', 'main', 'tests', 'main-2']);
  assert.equal(await active(page), 'main-2');
  assert.equal(await editorText(page), 'اطبع("البرمجة صارت بالعربي")');
});
