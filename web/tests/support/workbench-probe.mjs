// Page tests of the workbench's file operations: the page runs its own bundle with the
// workbench's operations and state handed to the test as window.__workbench, so a test can
// call an operation the page has no control for yet and read the state it leaves.
// These pages run no program, so the interpreter's two large scripts are replaced by a stub.
import { openPage } from './harness.mjs';
import { bundlePage, serveBundle } from './page-bundle.mjs';

const moduleExports = (path, names) => Object.fromEntries(names.map((name) => [name, path]));

// What the file tests call and read.
const PROBE_EXPORTS = {
  ...moduleExports('workbench/files/close-reopen.js', ['closeActiveTab', 'closeFile', 'cycleTabs', 'reopenClosedTab']),
  ...moduleExports('workbench/files/file-ops.js', ['openFile', 'openProjectFolder', 'saveFile']),
  ...moduleExports('workbench/documents/emergency-session.js', ['saveEmergencySession']),
  ...moduleExports('workbench/documents/documents.js', ['findFile']),
  ...moduleExports('workbench/state/state.js', ['workbenchRuntime', 'workbenchState']),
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

// The open documents as plain data, without undo histories.
export function documents(page) {
  return page.evaluate(() => window.__workbench.workbenchState.files.map(({ _undoHistory, ...file }) => file));
}

// The terminal's lines, as class and text.
export function terminalLines(page) {
  return page.evaluate(() => [...document.querySelectorAll('#terminal-content .terminal-line')]
    .map((line) => `${[...line.classList].filter((c) => c !== 'terminal-line').join(' ')}: ${line.textContent}`));
}
