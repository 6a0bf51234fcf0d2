// Page tests of the workbench's file operations: the page runs its own bundle with the
// workbench's operations handed to the test as window.__workbench, so a test can call an
// operation the page has no control for yet; what it leaves is read from the tab strip, the
// explorer and the calls to the host.
// These pages run no program, so the interpreter's two large scripts are replaced by a stub.
import { openPage } from './harness.mjs';
import { bundlePage, serveBundle } from './page-bundle.mjs';

const moduleExports = (path, names) => Object.fromEntries(names.map((name) => [name, path]));

// What the file tests call. They read what the learner sees (tabs, explorer, editor, terminal)
// and what the host is told; the workbench's state is reached only for the one set-up no
// action of the page can make (a document given a closed one's id, in files-close).
const PROBE_EXPORTS = {
  ...moduleExports('workbench/files/close-reopen.js', ['closeActiveTab', 'closeFile', 'cycleTabs', 'reopenClosedTab']),
  ...moduleExports('workbench/files/file-ops.js', ['openFile', 'openProjectFolder', 'saveFile']),
  ...moduleExports('workbench/documents/emergency-session.js', ['saveEmergencySession']),
  ...moduleExports('workbench/state/state.js', ['workbenchState']),
  ...moduleExports('workbench/editor/editor.js', ['activateFile']),
  ...moduleExports('workbench/terminal/terminal.js', ['showInfo']),
};

// openPage's options, and beforeLoad(page) to run before the page is loaded (a fake clock);
// the page is loaded with the probe bundle in place of /assets/app.js.
export async function openWorkbenchPage(t, session, { beforeLoad, ...options } = {}) {
  const page = await openPage(t, session, { ...options, open: false });
  if (beforeLoad) await beforeLoad(page);
  await serveBundle(page, await bundlePage({ exports: PROBE_EXPORTS, global: '__workbench' }), { stubInterpreter: true });
  await page.goto(session.url('/index.html'), { waitUntil: 'load', timeout: 120000 });
  return page;
}

// The open documents as the host is told of them: the files of an emergency copy the page
// sends now (name, text, path, whether new and whether modified, in the tab strip's order).
export async function documents(page) {
  return (await sentCopy(page)).files;
}

// The tab strip as the learner sees it: each tab's id, title and whether it carries the
// modified mark.
export function tabs(page) {
  return page.evaluate(() => [...document.querySelectorAll('#tab-bar .tab')].map((tab) => ({
    id: tab.dataset.tab,
    title: tab.querySelector('.tab-name').textContent,
    modified: tab.classList.contains('modified') && tab.querySelector('.tab-modified-dot') !== null,
  })));
}

// The open documents' ids in the order of the tab strip, and the one shown (null without any).
export async function tabIds(page) {
  return (await tabs(page)).map((tab) => tab.id);
}

export function shownTab(page) {
  return page.evaluate(() => document.querySelector('#tab-bar .tab.active')?.dataset.tab ?? null);
}

// An emergency copy the page sends to the host now, as the host reads it.
async function sentCopy(page) {
  const data = await page.evaluate(async () => {
    const saves = () => window.__bridgeCalls.filter((c) => c.cmd === 'save_emergency_session');
    const before = saves().length;
    await window.__workbench.saveEmergencySession();
    return saves().length > before ? saves().at(-1).args.data : null;
  });
  if (data === null) throw new Error('the page sent no emergency copy to read from');
  return JSON.parse(data);
}

// The project folder the page keeps: the one an emergency copy sent to the host now names.
export async function keptFolder(page) {
  return (await sentCopy(page)).projectFolder;
}

// The terminal's lines, as class and text.
export function terminalLines(page) {
  return page.evaluate(() => [...document.querySelectorAll('#terminal-content .terminal-line')]
    .map((line) => `${[...line.classList].filter((c) => c !== 'terminal-line').join(' ')}: ${line.textContent}`));
}
