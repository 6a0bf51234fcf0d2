// The front-end's layers point one way: page at the bottom, then language, then runner, then
// the workbench and the learning system on top, neither of which imports the other; and the
// names the page publishes on the window are reached only through its one contract module.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, resolve, sep } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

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

// Browser interfaces and library globals any module may use on the window.
const BROWSER_MEMBERS = new Set([
  'addEventListener', 'removeEventListener', 'dispatchEvent', 'location', 'alert', 'confirm', 'prompt',
  'innerWidth', 'innerHeight', 'scrollX', 'scrollY', 'devicePixelRatio', 'getComputedStyle', 'matchMedia',
  'localStorage', 'sessionStorage', 'fetch', 'document', 'console', 'navigator', 'performance',
  'setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'requestAnimationFrame', 'cancelAnimationFrame',
  'Worker', 'MessageChannel', 'SharedArrayBuffer', 'Atomics', 'crypto', 'CodeMirror', 'brython', '__BRYTHON__',
]);

// Modules that may read and write the page's published names: the contract itself and the
// wiring modules that connect an area to the page.
const isWiring = (path) => /(^|\/)index\.js$/.test(path) || ['main.js', 'loader.js', 'page/window-contract.js'].includes(path);

const WINDOW_MEMBER = /\b(?:window|globalThis)\s*(?:\?\.\s*|\.\s*)([A-Za-z_$][\w$]*)|\b(?:window|globalThis)\s*(?:\?\.)?\s*\[/g;
const withoutComments = (source) => source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:'"\w])\/\/.*$/gm, '$1');

test('published names are reached only through the window contract', () => {
  const faults = [];
  for (const path of modulesUnder(src)) {
    const name = relative(src, path).split(sep).join('/');
    if (isWiring(name)) continue;
    for (const match of withoutComments(readFileSync(path, 'utf8')).matchAll(WINDOW_MEMBER)) {
      if (match[1] && BROWSER_MEMBERS.has(match[1])) continue;
      faults.push(`${name}: ${match[0]}`);
    }
  }
  assert.deepEqual(faults, []);
});
