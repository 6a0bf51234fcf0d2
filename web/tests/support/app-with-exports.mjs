// Serves the page with a front-end bundle that also publishes some of its modules' own
// exports on window.__appExports, for page tests that must call an operation no control of
// the page reaches yet. The bundle is the real one plus these exports: one instance of every
// module, so the exports share the page's state. Modules can also be replaced by stand-ins
// (the lesson catalogue by a fixture catalogue, for instance: see fixture-catalogue.mjs).
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { loadBuildSettings } from '../../../scripts/settings.mjs';

const srcDir = fileURLToPath(new URL('../../src/', import.meta.url));

// Stand-in for learning/catalogue.js: copies of l01 as twelve lessons (fixture-catalogue.js).
export const FIXTURE_CATALOGUE = fileURLToPath(new URL('./fixture-catalogue.js', import.meta.url));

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

// exports: { name: 'module path under web/src' }, for instance { runCode: 'runner/run-action.js' }.
// replace: { 'module path under web/src': 'absolute path of its stand-in' }, for instance
// { 'learning/catalogue.js': FIXTURE_CATALOGUE }.
export async function bundleWithExports(exports, { replace = {} } = {}) {
  const names = Object.entries(exports);
  const contents = [
    "import './main.js';",
    ...names.map(([name, path], i) => `import { ${name} as export${i} } from './${path}';`),
    `window.__appExports = { ${names.map(([name], i) => `${name}: export${i}`).join(', ')} };`,
  ].join('\n');
  const result = await build({
    stdin: { contents, resolveDir: srcDir, loader: 'js', sourcefile: 'test-entry.js' },
    bundle: true,
    format: 'esm',
    target: 'es2022',
    define: { __APP_SETTINGS__: JSON.stringify(loadBuildSettings()) },
    write: false,
    plugins: [replaceModules(replace)],
    logLevel: 'warning',
  });
  return result.outputFiles[0].text;
}

// Makes the page load the given bundle in place of /assets/app.js; call before the page opens.
export async function serveBundle(page, bundle) {
  await page.route('**/assets/app.js', (route) => route.fulfill({
    status: 200,
    contentType: 'text/javascript; charset=utf-8',
    headers: { 'Cross-Origin-Resource-Policy': 'same-origin' },
    body: bundle,
  }));
}
