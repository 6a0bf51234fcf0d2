// The front-end lint (scripts/lint-front-end.mjs) run over a small tree laid out like ours: it
// names the faults it is there for, and says nothing about the same tree without them.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import test from 'node:test';
import { lintFrontEnd } from '../../../scripts/lint-front-end.mjs';

function tree(files) {
  const root = mkdtempSync(join(tmpdir(), 'lint-'));
  for (const [path, text] of Object.entries(files)) {
    mkdirSync(dirname(join(root, path)), { recursive: true });
    writeFileSync(join(root, path), text);
  }
  return root;
}

const CLEAN = {
  'web/src/main.js': "import { shown } from './workbench/view.js';\nshown(document.body);\n",
  'web/src/workbench/view.js':
    "import * as words from './words.js';\n" +
    "export function shown(node) { node.textContent = words.greeting; return label(); }\n" +
    "export function label() { return 'x'; }\n",
  'web/src/workbench/words.js': "export const greeting = 'سلام';\n",
};

test('a clean tree has no findings; each fault is named with its file and line', async (t) => {
  const cases = [
    { name: 'clean', files: {}, found: [] },
    {
      name: 'a published window name read directly',
      files: { 'web/src/workbench/words.js': "export const greeting = window.hostBridge ? 'a' : 'b';\n" },
      found: [/^web\/src\/workbench\/words\.js:1:\d+: .*hostBridge is a published window name: reach it through page\/window-contract\.js/],
    },
    {
      name: 'an undefined name and an unused import',
      files: { 'web/src/main.js': "import { shown, label } from './workbench/view.js';\nshown(documnet.body);\n" },
      found: [/^web\/src\/main\.js:1:\d+: 'label' is defined but never used/, /^web\/src\/main\.js:2:\d+: 'documnet' is not defined/],
    },
    {
      name: 'an export nobody uses',
      files: { 'web/src/workbench/words.js': "export const greeting = 'سلام';\nexport const farewell = 'وداعا';\n" },
      found: [/^web\/src\/workbench\/words\.js:2: export 'farewell' is used nowhere/],
    },
  ];
  for (const { name, files, found } of cases) {
    await t.test(name, async () => {
      const root = tree({ ...CLEAN, ...files });
      try {
        const { findings } = await lintFrontEnd({ root, entries: ['main.js'] });
        assert.equal(findings.length, found.length, findings.join('\n'));
        found.forEach((pattern, i) => assert.match(findings[i], pattern));
      } finally {
        rmSync(root, { recursive: true, force: true });
      }
    });
  }
});
