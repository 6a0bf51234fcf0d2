// Front-end bundles built from web/src for page tests that reach into the page's modules:
// the page's own bundle with some of its modules' exports published on window (one instance
// of every module, so the exports share the page's state), or only some modules as a classic
// script with state of their own. Modules can be replaced by stand-ins (the lesson catalogue
// by a fixture catalogue, for instance: see fixture-catalogue.mjs).
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { pageDefines } from '../../../scripts/settings.mjs';
import { WORKER_MESSAGES, WORKER_URL } from '../../src/runner/worker/worker-protocol.js';

const srcDir = fileURLToPath(new URL('../../src/', import.meta.url));

// Resolves every import of a replaced module (by its path under web/src) to its stand-in;
// the stand-in's own imports resolve from where it lies, and its import of the module it
// replaces reaches the real one, so a stand-in can build on it.
function replaceModules(replace) {
  const targets = new Map(Object.entries(replace).map(([path, standIn]) => [resolve(srcDir, path), resolve(standIn)]));
  return {
    name: 'replace-modules',
    setup(builder) {
      builder.onResolve({ filter: /.*/ }, (args) => {
        if (args.kind === 'entry-point' || !args.path.startsWith('.')) return undefined;
        const standIn = targets.get(resolve(args.resolveDir, args.path));
        return standIn && standIn !== args.importer ? { path: standIn } : undefined;
      });
    },
  };
}

function entryOf(exports, global, alone) {
  const names = Object.entries(exports);
  if (alone) return names.map(([name, path]) => `export { ${name} } from './${path}';`).join('\n');
  return [
    "import './main.js';",
    ...names.map(([name, path], i) => `import { ${name} as export${i} } from './${path}';`),
    `window.${global} = { ${names.map(([name], i) => `${name}: export${i}`).join(', ')} };`,
  ].join('\n');
}

// Built once per set of options in a test process.
const bundles = new Map();

/**
 * exports: { name: 'module path under web/src' }, for instance { runCode: 'workbench/run/run-action.js' },
 *   published as window[global] (default '__appExports', or '__modules' for a bundle alone).
 * replace: { 'module path under web/src': 'absolute path of its stand-in' }.
 * alone: only the exported modules, as a classic script for page.addScriptTag beside the
 *   page's own front-end; otherwise the whole page, for serveBundle in place of /assets/app.js.
 */
export function bundlePage({ exports = {}, replace = {}, alone = false, global = alone ? '__modules' : '__appExports' } = {}) {
  const key = JSON.stringify([exports, replace, global, alone]);
  if (!bundles.has(key)) {
    bundles.set(key, build({
      stdin: { contents: entryOf(exports, global, alone), resolveDir: srcDir, loader: 'js', sourcefile: 'test-entry.js' },
      bundle: true,
      format: alone ? 'iife' : 'esm',
      ...(alone ? { globalName: global } : {}),
      target: 'es2022',
      define: pageDefines(),
      write: false,
      plugins: [replaceModules(replace)],
      logLevel: 'warning',
    }).then((result) => result.outputFiles[0].text));
  }
  return bundles.get(key);
}

const script = (body, headers = {}) => (route) => route.fulfill({
  status: 200,
  contentType: 'text/javascript; charset=utf-8',
  headers: { 'Cross-Origin-Resource-Policy': 'same-origin', ...headers },
  body,
});

const STUB_WORKER = `self.addEventListener('message', (event) => {
  const port = event.ports?.[0];
  if (!port || event.data?.type !== ${JSON.stringify(WORKER_MESSAGES.init)}) return;
  const ready = () => port.postMessage({ type: ${JSON.stringify(WORKER_MESSAGES.ready)} });
  if (typeof event.data.lock !== 'string') { ready(); return; }
  navigator.locks.request(event.data.lock, () => {
    port.postMessage({ type: ${JSON.stringify(WORKER_MESSAGES.holding)} });
    ready();
    return new Promise(() => {});
  });
}, { once: true });`;

// Makes the page load the given bundle in place of /assets/app.js; call before the page opens.
// stubInterpreter: for pages that run no program, Brython's two large scripts become stubs,
// and so does the runner's worker: handed the page's stub it could only fail to load, which the
// page records as a problem of its own. The stand-in says it is ready and holds its lock, as a
// loaded worker does, and runs nothing.
export async function serveBundle(page, bundle, { stubInterpreter = false } = {}) {
  if (stubInterpreter) {
    await page.route('**/vendor/brython.js', script('window.__BRYTHON__ = {}; window.brython = () => {};'));
    await page.route('**/vendor/brython_stdlib.js', script(''));
    // A worker of a cross-origin isolated page loads only under the same embedding policy.
    await page.route(`**${WORKER_URL}`, script(STUB_WORKER, { 'Cross-Origin-Embedder-Policy': 'require-corp' }));
    // Its ready comes in the machine's time, which a page whose clock the test moves on may
    // outrun: such a page gives it longer than any test moves the clock (under the timers' cap).
    await page.addInitScript(() => {
      window.__runnerTestLimits = { ...window.__runnerTestLimits, workerStartMs: 2_000_000_000 };
    });
  }
  await page.route('**/assets/app.js', script(bundle));
}
