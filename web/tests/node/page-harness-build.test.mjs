// The page-test harness serves what web/ holds now: a build made from other inputs is made
// again before a session starts, once, however many test files start at the same moment.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import test from 'node:test';
import { buildWebIfStale, builtRoot } from '../support/harness.mjs';

const fingerprintFile = join(builtRoot, '..', 'web-inputs.sha256');

test('a stale build/web is rebuilt by one of the sessions that start at once', async () => {
  await buildWebIfStale();
  const fingerprint = readFileSync(fingerprintFile, 'utf8');
  assert.equal(await buildWebIfStale(), false, 'an unchanged tree is not built again');

  // As after an edit under web/. Each call runs the build in a process of its own.
  writeFileSync(fingerprintFile, 'inputs of an older tree');
  const built = await Promise.all([buildWebIfStale(), buildWebIfStale(), buildWebIfStale()]);
  assert.deepEqual(built.filter(Boolean), [true]);
  assert.equal(readFileSync(fingerprintFile, 'utf8'), fingerprint);
  assert.ok(existsSync(join(builtRoot, 'index.html')));
});
