// Opening files and project folders and saving documents through the host, with the bridge
// stand-in playing the host and a small disk behind it: what becomes of the documents, what
// the host is asked, the error line of every failure, and the page without any host.
import assert from 'node:assert/strict';
import { bridgeCalls, sharedPage, test } from '../support/harness.mjs';
import { answerDialog, diskScript } from '../support/fake-disk.mjs';
import { documents, keptFolder, openWorkbenchPage, shownTab, tabIds, tabs, terminalLines } from '../support/workbench-probe.mjs';

// The host's failures as the error lines give them: in Arabic, with the system's text after a
// reason that can only be the general one.
const GONE = 'الملف غير موجود';
const NOT_UTF8_TOLD = 'نص الملف ليس بترميز UTF-8 (لعله حفظ بترميز آخر)';

const FILTERS = [{ name: 'ملفات بايثون', extensions: ['py', 'بايثون', 'txt'] }];
const READY = 'info: جاهز لتشغيل كود بايثون العربي.';
const FOLDER = '/home/learner/مشروع';

const DISK = {
  files: {
    '/home/learner/جمع.py': 'print(1 + 2)\n',
    'C:\\Users\\learner\\درس.بايثون': 'اطبع("سلام")\n',
    [`${FOLDER}/A.PY`]: 'a = 1\n',
    [`${FOLDER}/d.بايثون`]: 'اطبع(4)\n',
    [`${FOLDER}/e.txt`]: 'نص\n',
    '/home/learner/half/one.py': 'one\n',
    '/home/learner/half/three.py': 'three\n',
  },
  listings: {
    [FOLDER]: [
      { name: 'sub', path: `${FOLDER}/sub`, is_dir: true },
      { name: 'x.py', path: `${FOLDER}/x.py`, is_dir: true },
      { name: 'A.PY', path: `${FOLDER}/A.PY`, is_dir: false },
      { name: 'b.pyc', path: `${FOLDER}/b.pyc`, is_dir: false },
      { name: 'c.py.bak', path: `${FOLDER}/c.py.bak`, is_dir: false },
      { name: 'd.بايثون', path: `${FOLDER}/d.بايثون`, is_dir: false },
      { name: 'e.txt', path: `${FOLDER}/e.txt`, is_dir: false },
      { name: 'f.md', path: `${FOLDER}/f.md`, is_dir: false },
      { name: 'py', path: `${FOLDER}/py`, is_dir: false },
    ],
    '/home/learner/half': [
      { name: 'one.py', path: '/home/learner/half/one.py', is_dir: false },
      { name: 'two.py', path: '/home/learner/half/two.py', is_dir: false },
      { name: 'three.py', path: '/home/learner/half/three.py', is_dir: false },
    ],
    '/home/learner/empty/': [],
  },
};

// One page with the host for the cases that have one: each starts from the three samples with
// the first shown, the terminal cleared and the disk as DISK holds it.
let hostPage;
const shared = sharedPage(async (t, session) => {
  hostPage = await openWorkbenchPage(t, session, { bridge: true, initScripts: [diskScript(DISK)] });
  return hostPage;
});
const SAMPLE_IDS = ['main', 'helpers', 'tests'];
async function hostPageFromTheSamples() {
  const page = hostPage;
  for (const id of await tabIds(page)) {
    if (!SAMPLE_IDS.includes(id)) await page.evaluate((fileId) => window.__workbench.closeFile(fileId), id);
  }
  assert.deepEqual(await tabIds(page), SAMPLE_IDS, 'the samples alone are open');
  await page.evaluate(() => window.__workbench.activateFile('main'));
  assert.equal(await shownTab(page), 'main', 'the first sample is shown');
  await page.evaluate(() => document.getElementById('clear-terminal').click());
  await page.evaluate((files) => {
    window.__disk.clear();
    for (const [path, text] of Object.entries(files)) window.__disk.set(path, text);
  }, DISK.files);
  await page.evaluate(() => { window.__bridgeCalls.length = 0; });
  return page;
}
const call = (page, name, ...args) => page.evaluate(([n, a]) => window.__workbench[n](...a), [name, args]);
const active = shownTab;
const editorText = (page) => page.evaluate(() => window._editorInstance.getValue());
const callsOf = async (page, cmd) => (await bridgeCalls(page)).filter((c) => c.cmd === cmd).map((c) => c.args);
const forget = (page) => page.evaluate(() => { window.__bridgeCalls.length = 0; });

test('opening files: appended and shown, the same path again shows the open document', async () => {
  const page = await hostPageFromTheSamples();
  await answerDialog(page, 'open', '/home/learner/جمع.py');
  await page.evaluate(() => document.getElementById('welcome-open-file').click()); // hidden while documents are open
  await page.waitForFunction(() => document.querySelectorAll('#tab-bar .tab').length === 4);
  const opened = (await documents(page))[3];
  assert.match(opened.id, /^file-\d+$/);
  assert.deepEqual({ ...opened, id: 'x' }, {
    id: 'x', name: 'جمع.py', content: 'print(1 + 2)\n', path: '/home/learner/جمع.py', isNew: false, modified: false,
  });
  assert.equal(await active(page), opened.id);
  assert.equal(await editorText(page), 'print(1 + 2)\n');
  assert.equal(await page.evaluate(() => window._editorInstance.getOption('direction')), 'ltr');
  assert.deepEqual(await callsOf(page, 'plugin:dialog|open'), [{ options: { multiple: false, filters: FILTERS } }]);
  assert.deepEqual(await terminalLines(page), [READY], 'a successful opening writes no line');

  // Edited, shown away from, changed on disk: opening it again shows it with its own text.
  await page.evaluate(() => window._editorInstance.replaceRange('# edited\n', { line: 0, ch: 0 }));
  await call(page, 'activateFile', 'main');
  await page.evaluate(() => window.__disk.set('/home/learner/جمع.py', 'changed on disk'));
  await call(page, 'openFile');
  assert.equal((await documents(page)).length, 4);
  assert.equal(await active(page), opened.id);
  assert.equal(await editorText(page), '# edited\nprint(1 + 2)\n');

  // A Windows path names the document by its last part; the same file under another form of
  // its path is another document.
  await answerDialog(page, 'open', ['C:\\Users\\learner\\درس.بايثون']);
  await call(page, 'openFile');
  await page.evaluate(() => window.__disk.set('c:/Users/learner/درس.بايثون', 'other form'));
  await answerDialog(page, 'open', 'c:/Users/learner/درس.بايثون');
  await call(page, 'openFile');
  const names = (await documents(page)).slice(4).map((f) => [f.name, f.path]);
  assert.deepEqual(names, [['درس.بايثون', 'C:\\Users\\learner\\درس.بايثون'], ['درس.بايثون', 'c:/Users/learner/درس.بايثون']]);
  const ids = (await documents(page)).map((f) => f.id);
  assert.equal(new Set(ids).size, ids.length, 'ids stay unique when opened in one millisecond');

  // Cancelled: nothing at all.
  await answerDialog(page, 'open', null);
  await call(page, 'openFile');
  assert.equal((await documents(page)).length, 6);

  // An open file that can no longer be read: the error line, and it is not shown.
  await call(page, 'activateFile', 'main');
  await page.evaluate(() => window.__disk.delete('/home/learner/جمع.py'));
  await answerDialog(page, 'open', '/home/learner/جمع.py');
  await call(page, 'openFile');
  assert.equal(await active(page), 'main');
  assert.deepEqual(await terminalLines(page), [`error: خطأ في فتح الملف: ${GONE}`]);
});

test('a project folder: accepted files read one by one and added unshown; open ones skipped', async () => {
  const page = await hostPageFromTheSamples();
  await answerDialog(page, 'open', `${FOLDER}/e.txt`);
  await call(page, 'openFile');
  await call(page, 'activateFile', 'helpers');
  await forget(page);

  await answerDialog(page, 'open', FOLDER);
  await call(page, 'openProjectFolder');
  assert.deepEqual(await callsOf(page, 'plugin:dialog|open'), [{ options: { directory: true, multiple: false } }]);
  assert.deepEqual(await callsOf(page, 'list_dir_entries'), [{ path: FOLDER }]);
  assert.deepEqual(await callsOf(page, 'read_file_content'), [{ path: `${FOLDER}/A.PY` }, { path: `${FOLDER}/d.بايثون` }]);
  const added = (await documents(page)).slice(3);
  assert.deepEqual(added.map((f) => [f.name, f.content, f.path, f.isNew, f.modified]), [
    ['e.txt', 'نص\n', `${FOLDER}/e.txt`, false, false],
    ['A.PY', 'a = 1\n', `${FOLDER}/A.PY`, false, false],
    ['d.بايثون', 'اطبع(4)\n', `${FOLDER}/d.بايثون`, false, false],
  ]);
  for (const file of added.slice(1)) assert.match(file.id, /^file-\d+-[0-9a-z]+$/);
  assert.equal(await active(page), 'helpers', 'nothing is shown');
  assert.equal(await keptFolder(page), FOLDER);
  assert.deepEqual(await terminalLines(page), ['info: تم فتح المجلد: مشروع']);

  // The same folder again adds nothing and keeps the documents as they are.
  await forget(page);
  await call(page, 'openProjectFolder');
  assert.deepEqual(await callsOf(page, 'read_file_content'), []);
  assert.deepEqual(await documents(page), [...(await documents(page)).slice(0, 3), ...added]);

  // A folder without accepted files still reports; a path ending in a separator names itself.
  await answerDialog(page, 'open', '/home/learner/empty/');
  await call(page, 'openProjectFolder');
  assert.deepEqual(await terminalLines(page), ['info: تم فتح المجلد: /home/learner/empty/']);
});

test('a file of the folder that cannot be read is told, and the files after it still open', async () => {
  const page = await hostPageFromTheSamples();
  await answerDialog(page, 'open', '/home/learner/half');
  await call(page, 'openProjectFolder');
  assert.deepEqual((await documents(page)).slice(3).map((f) => f.name), ['one.py', 'three.py']);
  assert.deepEqual((await callsOf(page, 'read_file_content')).map((a) => a.path),
    ['/home/learner/half/one.py', '/home/learner/half/two.py', '/home/learner/half/three.py']);
  assert.deepEqual(await terminalLines(page), [`error: تم فتح المجلد half إلا ملفات تعذر فتحها: two.py: ${GONE}`]);
  assert.equal(await keptFolder(page), '/home/learner/half');
  assert.equal((await tabs(page)).at(-1).title, 'three.py', 'the tab strip was drawn');
});

test('saving: in place, under a new name, into a missing folder; the session copy follows', async () => {
  const page = await hostPageFromTheSamples();
  await answerDialog(page, 'open', '/home/learner/جمع.py');
  await call(page, 'openFile');
  await page.evaluate(() => window._editorInstance.replaceRange('x = 2\n', { line: 0, ch: 0 }));
  await forget(page);

  assert.equal(await call(page, 'saveFile', await active(page)), true);
  assert.deepEqual(await callsOf(page, 'plugin:dialog|save'), [], 'a document with a path is written at once');
  assert.deepEqual(await callsOf(page, 'write_file_content'), [{ path: '/home/learner/جمع.py', content: 'x = 2\nprint(1 + 2)\n' }]);
  assert.equal((await documents(page))[3].modified, false);
  assert.deepEqual(await terminalLines(page), [READY], 'a successful save writes no line');
  await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'save_emergency_session'));

  // Save as proposes the current name and leaves the old file alone.
  await answerDialog(page, 'save', 'C:\\Users\\learner\\نسخة.py');
  await page.evaluate(() => window._editorInstance.replaceRange('y = 3\n', { line: 0, ch: 0 }));
  assert.equal(await call(page, 'saveFile', await active(page), true), true);
  assert.deepEqual(await callsOf(page, 'plugin:dialog|save'), [{ options: { defaultPath: 'جمع.py', filters: FILTERS } }]);
  const saved = (await documents(page))[3];
  assert.deepEqual([saved.name, saved.path, saved.modified], ['نسخة.py', 'C:\\Users\\learner\\نسخة.py', false]);
  assert.equal(await page.evaluate(() => window.__disk.get('/home/learner/جمع.py')), 'x = 2\nprint(1 + 2)\n');

  // A sample has no path: the dialog is asked; cancelled, nothing changes.
  await answerDialog(page, 'save', null);
  await forget(page);
  assert.equal(await call(page, 'saveFile', 'tests'), false);
  assert.deepEqual(await callsOf(page, 'write_file_content'), []);
  assert.deepEqual((await documents(page))[2].modified, true);

  // Saved from the background (not the shown document) into a folder that does not exist yet.
  await answerDialog(page, 'save', '/home/learner/جديد/مجلد/');
  assert.equal(await call(page, 'saveFile', 'tests'), true);
  const tests = (await documents(page))[2];
  assert.deepEqual([tests.name, tests.path, tests.isNew, tests.modified], ['الدرس_الثالث.بايثون', '/home/learner/جديد/مجلد/', false, false], 'an empty last part keeps the name');
  assert.equal(await page.evaluate(() => window.__disk.get('/home/learner/جديد/مجلد/')), tests.content);

  // A new document still in welcome mode writes an empty file and stays in welcome mode.
  await page.evaluate(() => document.getElementById('welcome-new-file').click());
  const fresh = await active(page);
  await answerDialog(page, 'save', '/home/learner/فارغ.py');
  assert.equal(await call(page, 'saveFile', fresh), true);
  const welcome = (await documents(page)).find((f) => f.id === fresh);
  const welcomeMode = await page.evaluate(() => document.getElementById('editor-container').classList.contains('welcome-mode'));
  assert.deepEqual([await active(page), welcomeMode, welcome.content, welcome.name], [fresh, true, '', 'فارغ.py']);
  assert.equal(await page.evaluate(() => window.__disk.get('/home/learner/فارغ.py')), '');
  assert.equal(await page.evaluate(() => window._editorInstance.getOption('direction')), 'rtl', 'the new name takes effect at the next showing');

  assert.equal(await call(page, 'saveFile', 'no-such-id'), false);
});

test('a document edited while its save is being written keeps its modified mark', async (t) => {
  const page = await hostPageFromTheSamples();
  await page.evaluate(() => {
    const plain = window.__bridgeHandlers.write_file_content;
    window.__plainWrite = plain;
    window.__bridgeHandlers.write_file_content = (args) => new Promise((resolve) => {
      window.__finishWrite = () => resolve(plain(args));
    });
  });
  t.after(() => page.evaluate(() => { window.__bridgeHandlers.write_file_content = window.__plainWrite; }));
  await answerDialog(page, 'save', '/home/learner/أول.بايثون');
  const typedDuring = page.evaluate(() => window.__workbench.saveFile('main'));
  await page.waitForFunction(() => typeof window.__finishWrite === 'function');
  await page.evaluate(() => window._editorInstance.replaceRange('#', { line: 0, ch: 0 }));
  await page.evaluate(() => window.__finishWrite());
  assert.equal(await typedDuring, true);
  let main = (await documents(page))[0];
  assert.deepEqual([main.path, main.isNew, main.modified], ['/home/learner/أول.بايثون', false, true]);
  assert.notEqual(await page.evaluate(() => window.__disk.get('/home/learner/أول.بايثون')), main.content);

  await page.evaluate(() => { window.__finishWrite = null; });
  const quiet = page.evaluate(() => window.__workbench.saveFile('main'));
  await page.waitForFunction(() => typeof window.__finishWrite === 'function');
  await page.evaluate(() => window.__finishWrite());
  assert.equal(await quiet, true);
  main = (await documents(page))[0];
  assert.equal(main.modified, false);
});

// The folder the page kept before the failure.
const KEPT = Symbol('kept');

test('every failure shows its error line and changes nothing else', async (t) => {
  const page = await hostPageFromTheSamples();
  await answerDialog(page, 'open', '/home/learner/جمع.py');
  await call(page, 'openFile');
  const opened = await active(page);
  const cases = [
    { op: ['openFile'], dialog: ['open', 'dialog broke', { fails: true }], line: 'خطأ في فتح الملف: dialog broke' },
    { op: ['openFile'], dialog: ['open', '/home/learner/missing.py'], line: `خطأ في فتح الملف: ${GONE}` },
    { op: ['openFile'], dialog: ['open', '/home/learner/latin1.py'], line: `خطأ في فتح الملف: ${NOT_UTF8_TOLD}` },
    { op: ['openProjectFolder'], dialog: ['open', 'dialog broke', { fails: true }], line: 'خطأ في فتح المجلد: dialog broke', folder: KEPT },
    { op: ['openProjectFolder'], dialog: ['open', '/home/learner/gone'], line: `خطأ في قراءة محتويات المجلد: ${GONE}`, folder: '/home/learner/gone' },
    { op: ['saveFile', opened], deny: 'Permission denied (os error 13)', line: 'خطأ في الحفظ: لا يملك البرنامج إذنا بقراءة الملف أو الكتابة عليه', result: false },
    { op: ['saveFile', opened], deny: 'No space left on device (os error 28)', line: 'خطأ في الحفظ: لا مساحة باقية في القرص', result: false },
    { op: ['saveFile', opened], deny: 'Read-only file system (os error 30)', line: 'خطأ في الحفظ: القرص للقراءة فقط', result: false },
    { op: ['saveFile', opened], deny: 'File too large (os error 27)', line: 'خطأ في الحفظ: خطأ من نظام الملفات (File too large (os error 27))', result: false },
    { op: ['saveFile', opened, true], dialog: ['save', 'dialog broke', { fails: true }], line: 'خطأ في الحفظ: dialog broke', result: false },
  ];
  await page.evaluate(() => window.__disk.set('/home/learner/latin1.py', null));
  const plainWrite = await page.evaluateHandle(() => window.__bridgeHandlers.write_file_content);
  t.after(() => page.evaluate((plain) => { window.__bridgeHandlers.write_file_content = plain; }, plainWrite));
  for (const { op, dialog, deny, line, result, folder } of cases) {
    const before = await documents(page);
    const folderBefore = folder === KEPT ? await keptFolder(page) : undefined;
    if (dialog) await answerDialog(page, ...dialog);
    await page.evaluate((d) => {
      window.__bridgeHandlers.write_file_content = d ? () => { throw d; } : () => null;
    }, deny ?? null);
    await page.evaluate(() => window.__workbench.showInfo('—'));
    const answer = await call(page, ...op);
    assert.deepEqual(await terminalLines(page), [`error: ${line}`], op.join(' '));
    if (result !== undefined) assert.equal(answer, result, op.join(' '));
    assert.deepEqual(await documents(page), before, `${op.join(' ')}: the documents stay as they were`);
    if (folder !== undefined) assert.equal(await keptFolder(page), folder === KEPT ? folderBefore : folder);
  }
});

test('without any host: dialogs answer nothing, one console warning, a save with a target fails', async (t) => {
  const page = await openWorkbenchPage(t, shared.session);
  const warnings = () => page.consoleMessages.filter((m) => m.type === 'warning' || m.type === 'error').map((m) => m.text);
  // The start-up restore meets the missing host first; its warning reaches the test a little later.
  for (const deadline = Date.now() + 60000; warnings().length === 0 && Date.now() < deadline;) {
    await new Promise((resolve) => { setTimeout(resolve, 20); });
  }
  // No host to tell: the documents as the learner sees them, the tabs and the shown text.
  const seen = async () => ({ tabs: await tabs(page), text: await editorText(page) });
  const before = await seen();
  await call(page, 'openFile');
  await call(page, 'openProjectFolder');
  assert.equal(await call(page, 'saveFile', 'main'), false);
  assert.equal(await call(page, 'saveFile', 'main', true), false);
  await page.evaluate(() => window.__workbench.saveEmergencySession());
  assert.deepEqual(await seen(), before);
  assert.deepEqual(await terminalLines(page), [READY]);
  assert.deepEqual(warnings(), ['وظائف الملفات تعمل فقط داخل تطبيق سطح المكتب.']);

  // Dialogs without the command call: the chosen target cannot be written.
  const dialogsOnly = await openWorkbenchPage(t, shared.session, {
    initScripts: ['window.hostBridge = { dialog: { save: async () => "/home/learner/a.py", open: async () => "/home/learner/a.py" } };'],
  });
  assert.equal(await call(dialogsOnly, 'saveFile', 'main'), false);
  assert.deepEqual(await terminalLines(dialogsOnly), ['error: خطأ في الحفظ: استدعاء المضيف غير متاح في المتصفح.']);
  await call(dialogsOnly, 'openFile');
  assert.deepEqual(await terminalLines(dialogsOnly), ['error: خطأ في فتح الملف: استدعاء المضيف غير متاح في المتصفح.']);
  const warned = dialogsOnly.consoleMessages.filter((m) => m.type === 'warning');
  assert.equal(warned.length, 1, JSON.stringify(warned));
});
