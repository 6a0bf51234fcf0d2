// The test command's reading of skips: each runner's way of saying a test did not run is
// found, and only a listed skip on a machine that could not run its test is expected.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import { EXPECTED_SKIPS, judgeSkips, skipsIn } from '../../../scripts/test-skips.mjs';

const script = fileURLToPath(new URL('../../../scripts/test-skips.mjs', import.meta.url));

test("node's spec reporter: skipped and todo tests, nested ones and their reasons; passes are neither", (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'skips-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  const file = join(dir, 'some.test.mjs');
  writeFileSync(file, `import { describe, test } from 'node:test';
    test('left out', { skip: 'not built' }, () => {});
    describe('a group', () => { test('inner', (t) => t.skip('no display')); test('runs', () => {}); });
    test.todo('later');
    test('fails quietly', { todo: 'mend it' }, () => { throw new Error('wrong'); });
    test('marked inside', (t) => { t.todo(); throw new Error('wrong'); });`);
  // Run as the test command runs it, not as a child of this test run (which would report to it).
  const { NODE_TEST_CONTEXT: _, ...env } = process.env;
  const run = spawnSync(process.execPath, ['--test', '--test-reporter=spec', file], { encoding: 'utf8', env });
  // The failing todos leave the run green: only their listing can fail it.
  assert.equal(run.status, 0);
  assert.deepEqual(skipsIn(run.stdout), [
    { test: 'left out', reason: 'not built', kind: 'skip' },
    { test: 'inner', reason: 'no display', kind: 'skip' },
    { test: 'later', reason: 'TODO', kind: 'todo' },
    { test: 'fails quietly', reason: 'mend it', kind: 'todo' },
    { test: 'marked inside', reason: 'TODO', kind: 'todo' },
  ]);
});

test('CTest and GoogleTest: skipped, disabled and not run tests, each named once', () => {
  const output = [
    ' 5/90 Test  #5: Cache.Opens ..........................   Passed    0.02 sec',
    ' 6/90 Test  #6: WriteFile.KeepsTheOwner ..............***Skipped   0.01 sec',
    ' 7/90 Test  #7: Net.Missing ..........................***Not Run   0.00 sec',
    'The following tests did not run:',
    '\t  6 - WriteFile.KeepsTheOwner (Skipped)',
    '\t  7 - Net.Missing (Not Run)',
    '\t  8 - Old.Case (Disabled)',
    '[  SKIPPED ] 1 test, listed below:',
    '[  SKIPPED ] Dispatch.RefusesOthers',
  ].join('\n');
  assert.deepEqual(skipsIn(output).map((skip) => skip.test), ['Net.Missing', 'WriteFile.KeepsTheOwner', 'Old.Case', 'Dispatch.RefusesOthers']);
  assert.deepEqual(skipsIn('ℹ skipped 0\n✔ a test (2ms)\n[  PASSED  ] 3 tests.'), []);
});

test('a skip is expected only when it is listed and its machine could not run it', () => {
  const listed = [
    { test: 'A.NeedsRoot', expected: () => true, why: 'not root' },
    { test: 'B.NeedsRoot', expected: () => false, why: 'not root' },
  ];
  const judged = judgeSkips([{ test: 'A.NeedsRoot', reason: '' }, { test: 'B.NeedsRoot', reason: '' }, { test: 'C.Other', reason: 'x' }], listed);
  assert.deepEqual(judged.map(({ test, expected }) => [test, expected]), [['A.NeedsRoot', true], ['B.NeedsRoot', false], ['C.Other', false]]);
});

test('the command names every skip and todo and fails on one it did not expect', (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'skips-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  const log = join(dir, 'layer.log');
  const cases = [
    ['﹣ the host commands answer (3ms) # not built in yet\n✔ another (1ms)\n', 1, '  skipped, not expected: the host commands answer (not built in yet)\n'],
    ['✖ the host commands answer (3ms) # mend it\n✔ another (1ms)\n', 1, '  marked todo, not expected: the host commands answer (mend it)\n'],
    ['✔ the host commands answer (3ms) # TODO\n', 1, '  marked todo, not expected: the host commands answer (TODO)\n'],
    ['✔ the host commands answer (3ms)\n', 0, ''],
  ];
  for (const [output, status, said] of cases) {
    writeFileSync(log, output);
    const run = spawnSync(process.execPath, [script, log], { encoding: 'utf8' });
    assert.deepEqual([run.status, run.stdout], [status, said], output);
  }
});

// The listed cases need root or a network namespace of their own; a machine that gives them
// what they need may not skip them, whatever machine runs this test.
test('a listed case may skip only on a machine that lacks what it needs', () => {
  const needsRoot = [
    'WriteFile.KeepsTheOwnerWhereTheProcessMaySetIt',
    'a lock file this user can only read, left by root: a second start in another network namespace is refused',
    'a lock file this user cannot open, left by root: a second start in another network namespace is refused',
    'a lock that a running program of another user holds: a start of this user neither replaces it nor opens a window',
  ];
  const needsNamespace = ['SingleInstance.AStartInAnotherNetworkNamespaceFindsTheFolderHeld'];
  const skips = [...needsRoot, ...needsNamespace].map((name) => ({ test: name, reason: '', kind: 'skip' }));
  const expectedOn = (machine) => judgeSkips(skips, EXPECTED_SKIPS, machine).filter((skip) => skip.expected).map((skip) => skip.test);
  assert.deepEqual(expectedOn({ root: true, mayMakeNetworkNamespace: true }), []);
  assert.deepEqual(expectedOn({ root: true, mayMakeNetworkNamespace: false }), needsNamespace);
  assert.deepEqual(expectedOn({ root: false, mayMakeNetworkNamespace: true }), needsRoot);
  assert.deepEqual(expectedOn({ root: false, mayMakeNetworkNamespace: false }), [...needsRoot, ...needsNamespace]);
  // Nor may any other row let a case skip where the machine could run it.
  const everyRow = EXPECTED_SKIPS.map((row) => ({ test: row.test, reason: '', kind: 'skip' }));
  assert.deepEqual(judgeSkips(everyRow, EXPECTED_SKIPS, { root: true, mayMakeNetworkNamespace: true }).filter((skip) => skip.expected), []);
});
