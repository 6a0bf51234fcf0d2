// Page tests of the workbench's file operations: the page runs its own bundle rebuilt with
// one more entry that hands the workbench's modules to the test as window.__workbench, so a
// test can call an operation the page has no control for yet and read the state it leaves.
// These pages run no program, so the interpreter's two large scripts are replaced by a stub.
import { fileURLToPath } from 'node:url';
import { buildSync } from 'esbuild';
import { loadBuildSettings } from '../../../scripts/settings.mjs';
import { openPage } from './harness.mjs';

const src = fileURLToPath(new URL('../../src/', import.meta.url));

const PROBE_ENTRY = `
import './main.js';
import * as closing from './workbench/close-reopen.js';
import * as session from './workbench/emergency-session.js';
import * as fileOps from './workbench/file-ops.js';
import * as state from './workbench/state.js';
import * as documents from './workbench/documents.js';
import * as editor from './workbench/editor.js';
import * as terminal from './workbench/terminal.js';
import * as run from './workbench/run-action.js';
window.__workbench = { ...closing, ...session, ...fileOps, ...state, ...documents, ...editor, ...terminal, ...run };
`;

let bundle;
function probeBundle() {
  bundle ??= buildSync({
    stdin: { contents: PROBE_ENTRY, resolveDir: src, sourcefile: 'probe-entry.js' },
    bundle: true,
    format: 'esm',
    target: 'es2022',
    define: { __APP_SETTINGS__: JSON.stringify(loadBuildSettings()) },
    write: false,
    logLevel: 'warning',
  }).outputFiles[0].text;
  return bundle;
}

// openPage's options, and beforeLoad(page) to run before the page is loaded (a fake clock);
// the page is loaded with the probe bundle in place of /assets/app.js.
export async function openWorkbenchPage(t, session, { beforeLoad, ...options } = {}) {
  const page = await openPage(t, session, { ...options, open: false });
  if (beforeLoad) await beforeLoad(page);
  const script = (body) => (route) => route.fulfill({
    status: 200,
    contentType: 'text/javascript; charset=utf-8',
    headers: { 'Cross-Origin-Resource-Policy': 'same-origin' },
    body,
  });
  await page.route('**/vendor/brython.js', script('window.__BRYTHON__ = {}; window.brython = () => {};'));
  await page.route('**/vendor/brython_stdlib.js', script(''));
  await page.route('**/assets/app.js', (route) => script(probeBundle())(route));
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
