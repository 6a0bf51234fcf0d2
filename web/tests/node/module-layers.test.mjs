// The front-end's layers point one way: page at the bottom, then language, then runner, then
// the workbench and the learning system on top, neither of which imports the other; inside the
// runner and the workbench the rooms point one way too; and the
// names the page publishes on the window are reached only through its one contract module,
// whether through `window`, `globalThis` or a parameter that defaults to one of them.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, resolve, sep } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import { WINDOW_NAMES } from '../../src/page/window-contract.js';

const src = fileURLToPath(new URL('../../src/', import.meta.url));

// Each area and the areas it may import from (besides itself).
const MAY_IMPORT = {
  page: [],
  language: ['page'],
  runner: ['page', 'language'],
  workbench: ['page', 'language', 'runner'],
  learning: ['page', 'language', 'runner'],
};

function modulesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return modulesUnder(path);
    return entry.name.endsWith('.js') ? [path] : [];
  });
}

const areaOf = (path) => relative(src, path).split(sep)[0];

// Inside the two biggest areas, each room (a folder) and the rooms of its area it may import
// from (besides itself); a module directly in the area's folder is in the area's own room, the
// one on top. The runner: the Arabic error report, then what runs beside the interpreter in the
// worker (and on the page thread where no worker can start), then the page-side controller.
// The workbench: its state, the terminal, the layout and the documents, the editor, then the
// file commands and the Run action, the menus, and the boot on top.
const STATE = 'workbench/state';
const TERMINAL = 'workbench/terminal';
const LAYOUT = 'workbench/layout';
const DOCUMENTS = 'workbench/documents';
const EDITOR = 'workbench/editor';
const FILES = 'workbench/files';
const RUN = 'workbench/run';
const MENUS = 'workbench/menus';
const ROOM_MAY_IMPORT = {
  'runner/errors': [],
  'runner/worker': ['runner/errors'],
  runner: ['runner/errors', 'runner/worker'],
  [STATE]: [],
  [TERMINAL]: [STATE],
  [LAYOUT]: [STATE, TERMINAL],
  [DOCUMENTS]: [STATE, TERMINAL],
  [EDITOR]: [STATE, TERMINAL, LAYOUT, DOCUMENTS],
  [FILES]: [STATE, TERMINAL, DOCUMENTS, EDITOR],
  [RUN]: [STATE, TERMINAL, DOCUMENTS],
  [MENUS]: [STATE, TERMINAL, LAYOUT, DOCUMENTS, EDITOR, FILES, RUN],
  workbench: [STATE, TERMINAL, LAYOUT, DOCUMENTS, EDITOR, FILES, RUN, MENUS],
};
const ROOMED_AREAS = new Set(Object.keys(ROOM_MAY_IMPORT).map((room) => room.split('/')[0]));

function roomOf(path) {
  const parts = relative(src, path).split(sep);
  return ROOMED_AREAS.has(parts[0]) && parts.length > 2 ? `${parts[0]}/${parts[1]}` : parts[0];
}
const IMPORT = /^\s*(?:import|export)\s[^'"]*?from\s*['"]([^'"]+)['"]|^\s*import\s*['"]([^'"]+)['"]/gm;

test('no module imports from an area above its own or beside it', () => {
  const faults = [];
  for (const area of Object.keys(MAY_IMPORT)) {
    for (const path of modulesUnder(join(src, area))) {
      for (const match of readFileSync(path, 'utf8').matchAll(IMPORT)) {
        const target = match[1] ?? match[2];
        if (!target.startsWith('.')) continue;
        const targetArea = areaOf(resolve(path, '..', target));
        if (targetArea !== area && !MAY_IMPORT[area].includes(targetArea)) {
          faults.push(`${relative(src, path)} imports ${target}`);
        }
      }
    }
  }
  assert.deepEqual(faults, []);
});

// A lesson's test facts sit in its folder beside its record, for the lesson check and the
// tests only: no module of the page imports them, so they never reach the served bundle.
test('no module of the page imports a lesson\'s test facts', () => {
  const faults = [];
  for (const path of modulesUnder(src)) {
    for (const match of readFileSync(path, 'utf8').matchAll(IMPORT)) {
      const target = match[1] ?? match[2];
      if (/test-facts/.test(target)) faults.push(`${relative(src, path)} imports ${target}`);
    }
  }
  assert.deepEqual(faults, []);
});

test('inside the runner and the workbench, no module imports from a room above its own or beside it', () => {
  const faults = [];
  for (const area of ROOMED_AREAS) {
    for (const path of modulesUnder(join(src, area))) {
      const room = roomOf(path);
      if (!Object.hasOwn(ROOM_MAY_IMPORT, room)) {
        faults.push(`${relative(src, path)} is in a room the table does not name`);
        continue;
      }
      for (const match of readFileSync(path, 'utf8').matchAll(IMPORT)) {
        const target = resolve(path, '..', match[1] ?? match[2]);
        if (!(match[1] ?? match[2]).startsWith('.') || areaOf(target) !== area) continue;
        const targetRoom = roomOf(target);
        if (targetRoom !== room && !ROOM_MAY_IMPORT[room].includes(targetRoom)) {
          faults.push(`${relative(src, path)} imports ${match[1] ?? match[2]}`);
        }
      }
    }
  }
  assert.deepEqual(faults, []);
});

// Browser interfaces and library globals any module may use on the window.
const BROWSER_MEMBERS = new Set([
  'addEventListener', 'removeEventListener', 'dispatchEvent', 'location', 'alert', 'confirm', 'prompt',
  'innerWidth', 'innerHeight', 'scrollX', 'scrollY', 'devicePixelRatio', 'getComputedStyle', 'matchMedia',
  'localStorage', 'sessionStorage', 'fetch', 'document', 'console', 'navigator', 'performance',
  'setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'requestAnimationFrame', 'cancelAnimationFrame',
  'Worker', 'MessageChannel', 'SharedArrayBuffer', 'Atomics', 'crypto', 'CodeMirror', 'brython', '__BRYTHON__',
  'requestIdleCallback', 'getSelection', 'top', 'self',
]);

const CONTRACT = 'page/window-contract.js';
// The one wiring exception: the chat panel's operations are not part of the page's bundle (the
// build inlines them into index.html with the side panel's script, which hands them the window
// as `win`), so they cannot go through the contract module; they may touch the contract's names
// directly, and only those.
const CHAT_SCRIPT = 'learning/chat/chat-panel.js';

const withoutComments = (source) => source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:'"\w])\/\/.*$/gm, '$1');
// The names that stand for the window in a source: window, globalThis, and each parameter or
// variable set to one of them (`scope = window`, `win = globalThis`), though not to a member.
function windowAliases(source) {
  const aliases = ['window', 'globalThis'];
  for (const match of source.matchAll(/\b([A-Za-z_$][\w$]*)\s*=\s*(?:window|globalThis)\b(?!\s*(?:\?\.|\.|\[))/g)) {
    aliases.push(match[1]);
  }
  return [...new Set(aliases)];
}
// Each member reached on one of the aliases: its name, or null when reached by a computed key.
function windowMembers(source) {
  const alias = windowAliases(source).map((name) => name.replace(/\$/g, '\\$')).join('|');
  const member = new RegExp(`(?<![\\w$.])(?:${alias})\\s*(?:(?:\\?\\.|\\.)\\s*([A-Za-z_$][\\w$]*)|(?:\\?\\.)?\\s*\\[)`, 'g');
  return [...source.matchAll(member)].map((match) => ({ text: match[0], name: match[1] ?? null }));
}
// What a source reaches on the window that it may not: outside the chat script, anything but the
// browser's own; in the chat script, anything but the browser's own and the contract's names.
function windowFaults(source, { mayUseContract = false } = {}) {
  return windowMembers(withoutComments(source))
    .filter(({ name }) => !(name && (BROWSER_MEMBERS.has(name) || (mayUseContract && Object.hasOwn(WINDOW_NAMES, name)))))
    .map(({ text }) => text);
}

test('the window check sees members reached through window, globalThis and their aliases', () => {
  const cases = [
    ['window.hostBridge', ['window.hostBridge']],
    ['globalThis?.brython_run()', ['globalThis?.brython_run']],
    ["function f(scope = window) { return scope._mainZoom + scope.setTimeout; }", ['scope._mainZoom']],
    ["const f = (win = globalThis) => win['x'];", ["win["]],
    ['function f(target = globalThis.console) { return target.log; }', []],
    ['const x = thewindow.hostBridge + window.document.title;', []],
  ];
  for (const [source, faults] of cases) assert.deepEqual(windowFaults(source), faults, source);
  assert.deepEqual(windowFaults('win._editorInstance; win.__aicStray; function f(win = window) {}', { mayUseContract: true }), ['win.__aicStray']);
});

test('published names are reached only through the window contract', () => {
  const faults = [];
  for (const path of modulesUnder(src)) {
    const name = relative(src, path).split(sep).join('/');
    if (name === CONTRACT) continue;
    const mayUseContract = name === CHAT_SCRIPT;
    for (const fault of windowFaults(readFileSync(path, 'utf8'), { mayUseContract })) faults.push(`${name}: ${fault}`);
  }
  assert.deepEqual(faults, []);
});

// The page's own logic lives in linted modules: an inline script of index.html is only a
// marker the build replaces with a module's bundle.
test("index.html's inline scripts are only the build's markers", () => {
  const html = readFileSync(new URL('../../index.html', import.meta.url), 'utf8');
  const scripts = [...html.matchAll(/<script(?![^>]*\bsrc=)[^>]*>([\s\S]*?)<\/script>/g)].map((match) => match[1]);
  assert.deepEqual(scripts, ['/* head-script */', '/* panel-script */']);
});
