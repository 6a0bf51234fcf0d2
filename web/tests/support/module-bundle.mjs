// Bundles a few front-end modules into one classic script for a page test to add to a page:
// the script puts the named exports on window.__modules. The bundle has its own copy of
// every module's state, apart from the page's own front-end.
import { buildSync } from 'esbuild';
import { fileURLToPath } from 'node:url';

const sourceRoot = fileURLToPath(new URL('../../src', import.meta.url));

// exports: { name: 'path/from/web/src.js' } for each export wanted.
export function bundleModules(exports) {
  const lines = Object.entries(exports).map(([name, path]) => `export { ${name} } from './${path}';`);
  const result = buildSync({
    stdin: { contents: lines.join('\n'), resolveDir: sourceRoot, loader: 'js' },
    bundle: true,
    format: 'iife',
    globalName: '__modules',
    write: false,
    define: { __APP_SETTINGS__: '{}' },
    logLevel: 'silent',
  });
  return result.outputFiles[0].text;
}
