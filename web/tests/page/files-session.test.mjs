// The emergency session through the bridge stand-in: the copy written every 30 s (on a fake
// clock), at unload and after a save; the restore at start-up with good and damaged copies;
// saves held back until the restore has answered and never overlapping.
import assert from 'node:assert/strict';
import { after, before, bridgeCalls, startSession, test } from '../support/harness.mjs';
import { answerDialog, diskScript } from '../support/fake-disk.mjs';
import { documents, keptFolder, openWorkbenchPage, shownTab, tabs, terminalLines } from '../support/workbench-probe.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const SAMPLE_IDS = ['main', 'helpers', 'tests'];
const call = (page, name, ...args) => page.evaluate(([n, a]) => window.__workbench[n](...a), [name, args]);
const saves = async (page) => (await bridgeCalls(page)).filter((c) => c.cmd === 'save_emergency_session').map((c) => c.args.data);
const editorText = (page) => page.evaluate(() => window._editorInstance.getValue());

// The stored session the host answers with; a text, or a failure when `fails`.
const storedScript = (text, { fails = false } = {}) => `window.__bridgeHandlers.load_emergency_session = () => {
  ${fails ? `throw ${JSON.stringify(text)};` : `return ${JSON.stringify(text)};`}
};`;

// A page whose clock stands still from before its first script: the start-up and the 30 s
// timer are set at the same instant, and time moves only as the test runs the clock on.
async function openTimedPage(t, initScripts, disk = {}) {
  return openWorkbenchPage(t, session, { bridge: true, pausedClock: true, initScripts: [diskScript(disk), ...initScripts] });
}

test('round trip: the copy every 30 s holds the documents, and the next start brings them back', async (t) => {
  const page = await openTimedPage(t, [], { listings: { '/home/learner/مشروع': [] } });
  await page.clock.runFor(29950);
  assert.deepEqual(await saves(page), [], 'nothing before the first 30 s');

  await page.evaluate(() => document.getElementById('welcome-new-file').click());
  await call(page, 'activateFile', 'helpers');
  await page.evaluate(() => window._editorInstance.replaceRange('# عدلت\n', { line: 0, ch: 0 }));
  await answerDialog(page, 'open', '/home/learner/مشروع');
  await call(page, 'openProjectFolder');
  await page.clock.runFor(2000);
  await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'save_emergency_session'));
  const [copy] = await saves(page);
  const stored = JSON.parse(copy);
  assert.equal(copy, JSON.stringify(stored), 'no whitespace between tokens');
  assert.deepEqual(Object.keys(stored), ['projectFolder', 'activeFileId', 'savedAt', 'files']);
  assert.ok(stored.savedAt > 0 && stored.savedAt <= await page.evaluate(() => Date.now()), 'the time the copy was taken');
  assert.deepEqual([stored.projectFolder, stored.activeFileId], ['/home/learner/مشروع', 'helpers']);
  assert.deepEqual(stored.files.map((f) => f.id).slice(0, 3), SAMPLE_IDS);
  assert.ok(stored.files[1].content.startsWith('# عدلت\n'), 'the latest typing');
  const welcome = stored.files[3];
  assert.deepEqual(Object.keys(welcome), ['id', 'name', 'content', 'path', 'isNew', 'modified']);
  assert.deepEqual([welcome.content, welcome.path, welcome.isNew, welcome.modified], ['', null, true, false]);
  // Nothing changed: the next 30 s send nothing (the call would be made within the clock's
  // step); a change is sent at the next.
  await page.clock.runFor(30000);
  assert.equal((await saves(page)).length, 1, 'nothing sent while nothing changed');
  await call(page, 'activateFile', 'tests');
  await page.evaluate(() => window._editorInstance.replaceRange('# ثانية\n', { line: 0, ch: 0 }));
  await call(page, 'activateFile', 'helpers');
  await page.clock.runFor(30000);
  await page.waitForFunction(() => window.__bridgeCalls.filter((c) => c.cmd === 'save_emergency_session').length === 2);
  const second = JSON.parse((await saves(page))[1]);
  assert.ok(second.files[2].content.startsWith('# ثانية\n'), 'the change since the last copy');
  assert.equal(second.files[2].modified, true);
  stored.files[2] = second.files[2];

  // The next start, its modified marks changed to show they come back as stored.
  stored.files[1].modified = false;
  const next = await openWorkbenchPage(t, session, { bridge: true, initScripts: [storedScript(JSON.stringify(stored))] });
  await next.waitForFunction(() => document.querySelectorAll('#tab-bar .tab').length === 4);
  const back = await documents(next);
  assert.deepEqual(back, stored.files);
  assert.equal(await shownTab(next), 'helpers');
  assert.equal(await keptFolder(next), '/home/learner/مشروع');
  assert.ok((await editorText(next)).startsWith('# عدلت\n'));
  await next.evaluate(() => window._editorInstance.undo());
  assert.ok((await editorText(next)).startsWith('# عدلت\n'), 'nothing to undo into from before the restart');
  assert.equal((await tabs(next)).find((tab) => tab.id === 'helpers').modified, false, 'the stored mark, kept through the undo');
  await call(next, 'activateFile', welcome.id);
  assert.equal(await next.evaluate(() => document.getElementById('editor-container').classList.contains('welcome-mode')), false);
});

test('damaged or empty copies keep the samples and start-up goes on', async (t) => {
  const cases = [
    ['{}'], ['{"files":"abc"}'], ['[null]'], ['{"files":[null]}'], ['{"files":[]}'],
    ['{"projectFolder":null,"activeFileId":"a","files":[{"id":"a","name":"x","cont'], [''],
  ];
  for (const [text, options] of cases) {
    const page = await openWorkbenchPage(t, session, { bridge: true, initScripts: [storedScript(text, options)] });
    // A save waits for the restore's answer: once the unload's save is sent, the answer was handled.
    await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'load_emergency_session'));
    await page.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
    await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'save_emergency_session'));
    assert.deepEqual(JSON.parse((await saves(page))[0]).files.map((f) => f.id), SAMPLE_IDS, text);
    assert.equal(await editorText(page), 'اطبع("البرمجة صارت بالعربي")', text);
    assert.deepEqual(page.consoleMessages.filter((m) => m.type === 'warning' || m.type === 'error'), [], text);
  }
});

// A copy the host could not read is never replaced: moved aside by the host, the learner is
// told its name; left where it is, the learner is told and no timed save is written over it.
test('an unreadable copy is told and never overwritten', async (t) => {
  const cases = [
    ['moved aside', `return ${JSON.stringify({ text: '', keptAside: 'emergency_session.damaged-20261216-040000.json', unreadable: 'Permission denied (os error 13)' })};`,
      'تعذرت قراءة نسخة الطوارئ من ملفاتك (لا يملك البرنامج إذنا بقراءة الملف أو الكتابة عليه): حفظت كما هي باسم emergency_session.damaged-20261216-040000.json في مجلد بيانات البرنامج، ولم يستعد منها شيء.', true],
    ['left in place', "throw 'Permission denied (os error 13)';",
      'تعذرت قراءة نسخة الطوارئ من ملفاتك (لا يملك البرنامج إذنا بقراءة الملف أو الكتابة عليه): تركت كما هي ولن تحفظ نسخة جديدة فوقها. احفظ ملفاتك بنفسك.', false],
  ];
  for (const [label, body, notice, savesGoOn] of cases) {
    const page = await openTimedPage(t, [`window.__bridgeHandlers.load_emergency_session = () => { ${body} };`]);
    await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'load_emergency_session'));
    await page.waitForFunction(() => document.querySelector('.terminal-warning') !== null);
    assert.deepEqual((await terminalLines(page)).filter((line) => line.startsWith('terminal-warning')), [`terminal-warning: ${notice}`], label);
    assert.equal(await editorText(page), 'اطبع("البرمجة صارت بالعربي")', label);
    await page.clock.runFor(65000);
    await page.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
    // A save is asked of the host as soon as it is sent: none held back is pending here.
    if (savesGoOn) await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'save_emergency_session'));
    assert.equal((await saves(page)).length > 0, savesGoOn, label);
  }
});

test('duplicate ids are made unique and a dangling active id shows the first document', async (t) => {
  const stored = JSON.stringify({
    projectFolder: null,
    activeFileId: 'nowhere',
    files: [
      { id: 'a', name: 'أول.بايثون', content: 'اطبع(1)', path: null, isNew: true, modified: true },
      { id: 'a', name: 'ثان.py', content: 'print(2)', path: '/x/ثان.py', isNew: false, modified: false },
    ],
  });
  const page = await openWorkbenchPage(t, session, { bridge: true, initScripts: [storedScript(stored)] });
  await page.waitForFunction(() => document.querySelector('#tab-bar .tab')?.dataset.tab === 'a');
  assert.deepEqual((await documents(page)).map((f) => [f.id, f.content]), [['a', 'اطبع(1)'], ['a-2', 'print(2)']]);
  assert.equal(await shownTab(page), 'a');
  assert.equal(await editorText(page), 'اطبع(1)');
  assert.equal(await keptFolder(page), null);
  await call(page, 'activateFile', 'a-2');
  assert.equal(await editorText(page), 'print(2)');
});

test('no save before the restore has answered; then one save of the restored documents', async (t) => {
  const stored = JSON.stringify({ projectFolder: null, activeFileId: 'r', files: [{ id: 'r', name: 'محفوظ.بايثون', content: 'اطبع("محفوظ")', path: null, isNew: true, modified: true }] });
  const page = await openTimedPage(t, [`window.__bridgeHandlers.load_emergency_session = () => new Promise((resolve) => {
    window.__answerRestore = () => resolve(${JSON.stringify(stored)});
  });`]);
  await page.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
  await page.clock.runFor(30000);
  await answerDialog(page, 'save', '/home/learner/a.py');
  assert.equal(await call(page, 'saveFile', 'tests'), true);
  assert.deepEqual(await saves(page), [], 'the samples never reach the stored copy');

  await page.evaluate(() => window.__answerRestore());
  await page.waitForFunction(() => document.querySelector('#tab-bar .tab')?.dataset.tab === 'r');
  await page.clock.runFor(1);
  await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'save_emergency_session'));
  const written = await saves(page);
  assert.equal(written.length, 1);
  assert.deepEqual(JSON.parse(written[0]).files.map((f) => [f.id, f.content]), [['r', 'اطبع("محفوظ")']]);
});

test('saves never overlap: one in flight, one waiting, and the waiting one takes the latest state', async (t) => {
  const page = await openTimedPage(t, [`window.__bridgeHandlers.save_emergency_session = () => new Promise((resolve) => {
    window.__finishSave = resolve;
  });`]);
  await page.clock.runFor(30000);
  await page.waitForFunction(() => typeof window.__finishSave === 'function');
  await page.evaluate(() => window._editorInstance.replaceRange('# one\n', { line: 0, ch: 0 }));
  await page.clock.runFor(30000);
  await page.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
  await page.evaluate(() => window._editorInstance.replaceRange('# two\n', { line: 0, ch: 0 }));
  await page.evaluate(() => window.__workbench.saveEmergencySession());
  assert.equal((await saves(page)).length, 1, 'one in flight');

  await page.evaluate(() => { const finish = window.__finishSave; window.__finishSave = null; finish(null); });
  await page.waitForFunction(() => typeof window.__finishSave === 'function');
  const written = await saves(page);
  assert.equal(written.length, 2, 'the three asked for while one was in flight make one save');
  assert.ok(JSON.parse(written[1]).files[0].content.startsWith('# two\n# one\n'));
  await page.evaluate(() => window.__finishSave(null));
  await page.evaluate(() => new Promise((resolve) => { queueMicrotask(resolve); }));
  assert.equal((await saves(page)).length, 2, 'nothing more waits');

  // A failing save is dropped silently; the next tick writes again (what failed is no stored copy).
  await page.evaluate(() => { window.__bridgeHandlers.save_emergency_session = () => { throw 'No space left on device (os error 28)'; }; });
  await page.evaluate(() => window._editorInstance.replaceRange('# three\n', { line: 0, ch: 0 }));
  await page.clock.runFor(30000);
  await page.clock.runFor(30000);
  await page.waitForFunction(() => window.__bridgeCalls.filter((c) => c.cmd === 'save_emergency_session').length === 4);
  assert.deepEqual(page.consoleMessages.filter((m) => m.type === 'warning' || m.type === 'error'), []);
});

test('an edit before the restore answers: the stored documents open beside, the edited one stays active', async (t) => {
  const stored = JSON.stringify({ projectFolder: '/p', activeFileId: 'main', files: [
    { id: 'main', name: 'محفوظ.بايثون', content: 'اطبع("محفوظ")', path: null, isNew: true, modified: true },
  ] });
  const page = await openTimedPage(t, [`window.__bridgeHandlers.load_emergency_session = () => new Promise((resolve) => {
    window.__answerRestore = () => resolve(${JSON.stringify(stored)});
  });`]);
  await page.evaluate(() => window._editorInstance.replaceRange('# كتبته الآن\n', { line: 0, ch: 0 }));
  const typed = await editorText(page);
  await page.evaluate(() => window.__answerRestore());
  await page.waitForFunction(() => document.querySelectorAll('#tab-bar .tab').length === 4);
  const files = await documents(page);
  assert.deepEqual(files.map((f) => f.id), [...SAMPLE_IDS, 'main-2']);
  assert.equal(files[3].content, 'اطبع("محفوظ")');
  assert.equal(await shownTab(page), 'main');
  assert.equal(await editorText(page), typed);
  assert.equal(files[0].content, typed, 'the edited document keeps its text');
});

test('a damaged copy moved aside by the host: what could be read comes back, with one notice', async (t) => {
  const readable = JSON.stringify({ projectFolder: null, activeFileId: 'r', files: [{ id: 'r', name: 'ناج.بايثون', content: 'اطبع("\uFFFD")', path: null, isNew: true, modified: true }] });
  const page = await openTimedPage(t, [`window.__bridgeHandlers.load_emergency_session = () => (${JSON.stringify({ text: readable, keptAside: 'emergency_session.damaged-20261216-040000.json' })});`]);
  await page.waitForFunction(() => document.querySelector('#tab-bar .tab')?.dataset.tab === 'r');
  assert.equal(await editorText(page), 'اطبع("\uFFFD")');
  const notices = (await terminalLines(page)).filter((line) => line.startsWith('terminal-warning'));
  assert.deepEqual(notices, ['terminal-warning: نسخة الطوارئ من ملفاتك كانت تالفة: استعيد منها ما أمكن قراءته، وحفظت النسخة التالفة كما هي باسم emergency_session.damaged-20261216-040000.json في مجلد بيانات البرنامج.']);
});

test('a copy of another shape: its documents come back with the notice, and the next save keeps them', async (t) => {
  const doc = { name: 'شكل.بايثون', content: 'اطبع("شكل آخر")', path: null, isNew: true, modified: true };
  const told = (name) => `terminal-warning: نسخة الطوارئ من ملفاتك كانت تالفة: استعيد منها ما أمكن قراءته${name ? `، وحفظت النسخة التالفة كما هي باسم ${name} في مجلد بيانات البرنامج` : ''}.`;
  const cases = [
    ['files an object, kept aside by the host', { text: JSON.stringify({ activeFileId: 's', files: { s: doc } }), keptAside: 'emergency_session.damaged-20261216-040000.json' },
      told('emergency_session.damaged-20261216-040000.json')],
    ['a list of documents answered as it is', JSON.stringify([{ id: 's', ...doc }]), told('')],
  ];
  for (const [name, answer, notice] of cases) {
    const page = await openTimedPage(t, [`window.__bridgeHandlers.load_emergency_session = () => (${JSON.stringify(answer)});`]);
    await page.waitForFunction(() => document.querySelector('#tab-bar .tab')?.dataset.tab === 's');
    assert.equal(await editorText(page), 'اطبع("شكل آخر")', name);
    const notices = (await terminalLines(page)).filter((line) => line.startsWith('terminal-warning'));
    assert.deepEqual(notices, [notice], name);
    await page.clock.runFor(30000);
    await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'save_emergency_session'));
    assert.deepEqual(JSON.parse((await saves(page))[0]).files.map((f) => f.content), ['اطبع("شكل آخر")'], name);
  }
});

// The host marks a copy found after a run that never closed (killed, crashed, a power cut).
test('documents brought back after an unclean end: restored, with a notice of the copy\'s time', async (t) => {
  const stored = JSON.stringify({ projectFolder: null, activeFileId: 'u', files: [{ id: 'u', name: 'بقي.بايثون', content: 'اطبع("قبل القطع")', path: null, isNew: true, modified: true }] });
  const savedAt = '2026-12-16T04:05:06Z';
  const page = await openTimedPage(t, [`window.__bridgeHandlers.load_emergency_session = () => (${JSON.stringify({ text: stored, savedAt, uncleanEnd: true })});`]);
  await page.waitForFunction(() => document.querySelector('#tab-bar .tab')?.dataset.tab === 'u');
  assert.equal(await editorText(page), 'اطبع("قبل القطع")');
  // The copy's time as the page's clock reads it, in the page's own time zone.
  const shown = await page.evaluate((at) => {
    const time = new Date(at);
    const two = (n) => String(n).padStart(2, '0');
    return `${time.getFullYear()}-${two(time.getMonth() + 1)}-${two(time.getDate())} ${two(time.getHours())}:${two(time.getMinutes())}:${two(time.getSeconds())}`;
  }, savedAt);
  const notices = (await terminalLines(page)).filter((line) => line.startsWith('terminal-warning'));
  assert.deepEqual(notices, [`terminal-warning: لم يغلق البرنامج كما ينبغي في المرة السابقة: أعيدت ملفاتك المفتوحة من نسخة الطوارئ المحفوظة في ${shown}، فما كتبته بعدها ولم تحفظه بنفسك لم يبق.`]);
});

test('emergency saves that keep failing are told once; a save that works again resets it', async (t) => {
  const page = await openTimedPage(t, [`window.__saveFails = true;
    window.__bridgeHandlers.save_emergency_session = () => { if (window.__saveFails) throw 'No space left on device (os error 28)'; return null; };`]);
  const warnings = async () => (await terminalLines(page)).filter((line) => line.startsWith('terminal-warning'));
  const autosave = async () => {
    const before = (await saves(page)).length;
    await page.clock.runFor(30000);
    await page.waitForFunction((n) => window.__bridgeCalls.filter((c) => c.cmd === 'save_emergency_session').length > n, before);
    // The failure is noted once the refused call has settled.
    await page.evaluate(() => Promise.resolve());
  };
  const TOLD = 'terminal-warning: تعذر حفظ نسخة الطوارئ من ملفاتك المفتوحة (لا مساحة باقية في القرص). احفظ ملفاتك بنفسك حتى يعود الحفظ.';
  await autosave();
  assert.deepEqual(await warnings(page), [], 'one failure is not yet told');
  await autosave();
  await autosave();
  assert.deepEqual(await warnings(page), [TOLD], 'told once');
  await page.evaluate(() => { window.__saveFails = false; });
  await autosave();
  await page.evaluate(() => { window.__saveFails = true; });
  // The copy that worked holds the documents: the next is sent once something changed.
  await page.evaluate(() => window._editorInstance.replaceRange('#\n', { line: 0, ch: 0 }));
  await autosave();
  await autosave();
  assert.deepEqual(await warnings(page), [TOLD, TOLD], 'told again after a save that worked');
});

// A save that reached the disk after the copy was taken, then an end before the copy that
// follows it: the file is the truth for a document the copy holds unmodified; a modified one
// keeps the copy's text, is told, and is not written over its newer file without a yes.
const PATH = '/home/learner/كبير.py';
const restoredCopy = (content, modified, extra = {}) => JSON.stringify({
  projectFolder: null, activeFileId: 'big', ...extra,
  files: [{ id: 'big', name: 'كبير.py', content, path: PATH, isNew: false, modified }],
});
// The host's time of the file: later than the copy's, unless given.
const fileTimeScript = (ms) => `window.__bridgeHandlers.file_modified_at = ({ path }) => (window.__disk.has(path) ? ${ms} : null);`;

// A page restoring 'نص النسخة' from the copy, once the restore has asked the host `asked` about
// its file: the page, the questions its dialogs asked (the first declined, the later ones
// accepted) and the restored document.
async function openRestored(t, scripts, files, asked) {
  const page = await openTimedPage(t, scripts, { files });
  const questions = [];
  page.on('dialog', (dialog) => {
    questions.push(dialog.message());
    return questions.length === 1 ? dialog.dismiss() : dialog.accept();
  });
  await page.waitForFunction(() => window._editorInstance.getValue() === 'نص النسخة');
  await page.waitForFunction((cmd) => window.__bridgeCalls.some((c) => c.cmd === cmd), asked);
  await page.clock.runFor(1);
  const [file] = await documents(page);
  return { page, questions, file };
}

test('a document the copy holds unmodified is read again from its file', async (t) => {
  const page = await openTimedPage(t, [storedScript(restoredCopy('النص قبل الحفظ', false, { savedAt: 1000 })), fileTimeScript(5000)],
    { files: { [PATH]: 'النص المحفوظ' } });
  await page.waitForFunction(() => document.querySelector('#tab-bar .tab')?.dataset.tab === 'big');
  await page.waitForFunction(() => window._editorInstance.getValue() === 'النص المحفوظ');
  const [file] = await documents(page);
  assert.deepEqual([file.content, file.modified], ['النص المحفوظ', false]);
  assert.deepEqual((await terminalLines(page)).filter((line) => line.startsWith('terminal-warning')), []);
  // The learner's next line and save keep the saved text.
  await page.evaluate(() => window._editorInstance.replaceRange('\nسطر', { line: 0, ch: 99 }));
  assert.equal(await call(page, 'saveFile', 'big'), true);
  assert.equal(await page.evaluate((p) => window.__disk.get(p), PATH), 'النص المحفوظ\nسطر');
});

test('a modified document whose file is newer than the copy: marked, told, and its save asks first', async (t) => {
  const notice = `terminal-warning: الملف كبير.py (${PATH}) على القرص أحدث من نسخة الطوارئ: أعيد بنصه من النسخة معلما بأنه غير محفوظ، وسيسألك الحفظ قبل أن يكتب فوق الملف.`;
  const NEWER_TEXT = 'نص أحدث على القرص';
  const cases = [
    ['the copy\'s own time', storedScript(restoredCopy('نص النسخة', true, { savedAt: 1000 })), 5000, NEWER_TEXT, true],
    ['a copy without a time of its own: the host\'s time of it', `window.__bridgeHandlers.load_emergency_session = () => (${JSON.stringify({
      text: restoredCopy('نص النسخة', true), savedAt: '1970-01-01T00:00:01Z', uncleanEnd: true })});`, 5000, NEWER_TEXT, true],
    ['a file older than the copy', storedScript(restoredCopy('نص النسخة', true, { savedAt: 9000 })), 5000, NEWER_TEXT, false],
    // A save that landed after the copy: the document is its file's text, saved.
    ['a newer file that holds the document\'s very text', storedScript(restoredCopy('نص النسخة', true, { savedAt: 1000 })), 5000, 'نص النسخة', false],
  ];
  for (const [label, stored, fileTime, diskText, newer] of cases) {
    const { page, questions, file } = await openRestored(t, [stored, fileTimeScript(fileTime)], { [PATH]: diskText }, 'file_modified_at');
    assert.deepEqual([file.content, file.modified], ['نص النسخة', diskText !== 'نص النسخة'], label);
    const warnings = (await terminalLines(page)).filter((line) => line.startsWith('terminal-warning') && !line.includes('لم يغلق'));
    assert.deepEqual(warnings, newer ? [notice] : [], label);
    if (!newer) {
      assert.equal(await call(page, 'saveFile', 'big'), true, label);
      assert.deepEqual(questions, [], label);
      continue;
    }
    // The copy after the restore keeps the mark, so a second unclean end still asks.
    await page.clock.runFor(30000);
    await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'save_emergency_session'));
    assert.equal(JSON.parse((await saves(page)).at(-1)).files[0].diskNewer, true, label);
    assert.equal(await call(page, 'saveFile', 'big'), false, label);
    assert.equal(await page.evaluate((p) => window.__disk.get(p), PATH), 'نص أحدث على القرص', `${label}: declined`);
    assert.equal(await call(page, 'saveFile', 'big'), true, label);
    assert.equal(await page.evaluate((p) => window.__disk.get(p), PATH), 'نص النسخة', label);
    assert.deepEqual(questions, Array(2).fill(`الملف ${PATH} على القرص أحدث من نص هذا المستند الذي أعيد من نسخة الطوارئ. هل تكتب نص المستند فوقه؟`), label);
    assert.equal(await call(page, 'saveFile', 'big'), true, label);
    assert.equal(questions.length, 2, `${label}: asked until the learner said yes, then no more`);
  }
});

// Another editor saved the file in another encoding, or it grew past the bound: the copy's text
// comes back marked, with the file and the reason, and is not written over the file unasked.
// A file that is gone has nothing to be written over.
test('a document the copy holds unmodified whose file cannot be read: marked, told why, and its save asks first', async (t) => {
  const TOO_LARGE = 'الملف أكبر من أن يُفتح: الحد 16 ميغابايت';
  const told = (reason) => `terminal-warning: تعذرت قراءة الملف كبير.py (${PATH}): ${reason}. أعيد بنصه من نسخة الطوارئ معلما بأنه غير محفوظ، وسيسألك الحفظ قبل أن يكتب فوق الملف.`;
  const cases = [
    ['not UTF-8', { [PATH]: null }, [], told('نص الملف ليس بترميز UTF-8 (لعله حفظ بترميز آخر)')],
    ['too large', { [PATH]: 'x' }, [`window.__bridgeHandlers.read_file_content = () => { throw ${JSON.stringify(TOO_LARGE)}; };`], told(TOO_LARGE)],
    ['gone', {}, [], null],
  ];
  for (const [label, files, scripts, notice] of cases) {
    const { page, questions, file } = await openRestored(t, [storedScript(restoredCopy('نص النسخة', false, { savedAt: 1000 })), ...scripts], files, 'read_file_content');
    assert.deepEqual([file.content, file.modified], ['نص النسخة', notice !== null], label);
    const warnings = (await terminalLines(page)).filter((line) => line.startsWith('terminal-warning'));
    assert.deepEqual(warnings, notice === null ? [] : [notice], label);
    const before = await page.evaluate((p) => window.__disk.get(p), PATH);
    if (notice !== null) {
      assert.equal(await call(page, 'saveFile', 'big'), false, `${label}: declined`);
      assert.equal(await page.evaluate((p) => window.__disk.get(p), PATH), before, `${label}: the file as it was`);
    }
    assert.equal(await call(page, 'saveFile', 'big'), true, label);
    assert.equal(await page.evaluate((p) => window.__disk.get(p), PATH), 'نص النسخة', label);
    assert.equal(questions.length, notice === null ? 0 : 2, `${label}: asked until the learner said yes`);
  }
});

test('an unclean end that left no copy is told in one sentence', async (t) => {
  const page = await openTimedPage(t, [`window.__bridgeHandlers.load_emergency_session = () => (${JSON.stringify({ text: '', uncleanEnd: true })});`]);
  await page.waitForFunction(() => document.querySelector('.terminal-warning') !== null);
  assert.deepEqual((await terminalLines(page)).filter((line) => line.startsWith('terminal-warning')),
    ['terminal-warning: لم يغلق البرنامج كما ينبغي في المرة السابقة، ولم تكن في نسخة الطوارئ ملفات تعاد منها، فما كتبته ولم تحفظه بنفسك لم يبق.']);
  assert.equal(await editorText(page), 'اطبع("البرمجة صارت بالعربي")');
});
