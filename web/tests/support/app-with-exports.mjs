// Serves the page with a front-end bundle that also publishes some of its modules' own
// exports on window.__appExports, for page tests that must call an operation no control of
// the page reaches yet. The bundle is the real one plus these exports: one instance of every
// module, so the exports share the page's state.
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { loadBuildSettings } from '../../../scripts/settings.mjs';

const srcDir = fileURLToPath(new URL('../../src/', import.meta.url));

// exports: { name: 'module path under web/src' }, for instance { runCode: 'workbench/run-action.js' }.
export async function bundleWithExports(exports) {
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
