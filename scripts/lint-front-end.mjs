// The front-end's lint: ESLint with the rules of eslint.config.js over the page's modules, the
// build scripts and the tests, then the exports of web/src that nothing uses. Prints each
// finding as file:line: what is wrong and what to do, and exits 1 when there is any.
//   node scripts/lint-front-end.mjs
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';
import { BUNDLE_ENTRIES } from './build-web.mjs';
import { exportsByModule, moduleUsesPlugin, usesByModule } from './lint/module-uses.mjs';
import { TEST_FACTS } from './lessons/lesson-parts.mjs';

const repoRoot = fileURLToPath(new URL('..', import.meta.url));

// The findings for the tree at `root` (the repository's, or a test's copy laid out like it).
export async function lintFrontEnd({ root = repoRoot, entries = BUNDLE_ENTRIES } = {}) {
  exportsByModule.clear();
  usesByModule.clear();
  const eslint = new ESLint({
    cwd: root,
    overrideConfigFile: join(repoRoot, 'eslint.config.js'),
    overrideConfig: [{ plugins: { uses: moduleUsesPlugin }, rules: { 'uses/collect': 'error' } }],
  });
  const results = await eslint.lintFiles(['.']);
  const findings = [];
  for (const result of results) {
    for (const message of result.messages) {
      const where = `${relative(root, result.filePath)}:${message.line}:${message.column}`;
      findings.push(`${where}: ${message.message}${message.ruleId ? ` (${message.ruleId})` : ''}`);
    }
  }

  // Exports of web/src that no file imports and their own module does not use: dead code, or
  // a name left behind by a move. (An export only its own module uses is left alone.) The
  // bundles' entry modules are exempt: the build and index.html use them whole. So are the
  // lessons' test facts, which the lesson check and the tests load by the lesson's id.
  const src = join(root, 'web', 'src');
  const entryPaths = new Set(entries.map((entry) => join(src, entry)));
  for (const [path, exported] of exportsByModule) {
    if (!path.startsWith(src) || entryPaths.has(path) || path.endsWith(TEST_FACTS)) continue;
    const used = usesByModule.get(path) ?? new Set();
    if (used.has('*')) continue;
    for (const [name, { line, usedHere }] of exported) {
      if (used.has(name) || usedHere) continue;
      findings.push(
        `${relative(root, path)}:${line}: export '${name}' is used nowhere (no file imports it, its module ` +
          'does not use it): remove it, or import it where it was meant to be used (exports-nobody-imports)',
      );
    }
  }
  return { findings: findings.sort(), files: results.length };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { findings, files } = await lintFrontEnd();
  if (findings.length) {
    console.log(findings.join('\n'));
    console.log(`front-end lint: ${findings.length} finding${findings.length === 1 ? '' : 's'}`);
    process.exit(1);
  }
  console.log(`front-end lint: ${files} files clean`);
}
