// scripts/cpus.sh: the cores the builds and tests size their work by, a CPU quota of the
// process's group or of a group above it included, read from a group tree of the test's own.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const script = fileURLToPath(new URL('../../../scripts/cpus.sh', import.meta.url));
const online = Number(execFileSync('nproc', { encoding: 'utf8' }));

// name, the lines of /proc/self/cgroup, the files under the mount, the quota it should find
const cases = [
  ['no quota anywhere (v1)', ['1:cpu:/job'], { 'cpu/job/cpu.cfs_quota_us': '-1', 'cpu/job/cpu.cfs_period_us': '100000' }, null],
  ['a v1 quota on the own group', ['2:cpuacct:/', '1:cpu:/job'], { 'cpu/job/cpu.cfs_quota_us': '100000', 'cpu/job/cpu.cfs_period_us': '100000' }, 1],
  ['a v1 quota on a group above', ['1:cpu:/ci/job'], {
    'cpu/ci/cpu.cfs_quota_us': '100000', 'cpu/ci/cpu.cfs_period_us': '100000',
    'cpu/ci/job/cpu.cfs_quota_us': '-1', 'cpu/ci/job/cpu.cfs_period_us': '100000',
  }, 1],
  ['a part of a core counts as a core', ['1:cpu,cpuacct:/job'], { 'cpu/job/cpu.cfs_quota_us': '50000', 'cpu/job/cpu.cfs_period_us': '100000' }, 1],
  ['a v2 quota', ['0::/job'], { 'job/cpu.max': '100000 100000' }, 1],
  ['a v2 group without one', ['0::/job'], { 'job/cpu.max': 'max 100000' }, null],
  ['a container whose mount is its own group', ['0::/host/path/of/the/job'], { 'cpu.max': '100000 100000' }, 1],
  ['one and a half cores are two', ['0::/'], { 'cpu.max': '150000 100000' }, 2],
];

test('the usable cores are the online ones, fewer under a quota', async (t) => {
  for (const [name, groups, files, quota] of cases) {
    await t.test(name, () => {
      const root = mkdtempSync(join(tmpdir(), 'zamlora-cpus-'));
      try {
        for (const [path, text] of Object.entries(files)) {
          mkdirSync(dirname(join(root, 'mount', path)), { recursive: true });
          writeFileSync(join(root, 'mount', path), `${text}\n`);
        }
        mkdirSync(join(root, 'mount', 'cpu'), { recursive: true });
        writeFileSync(join(root, 'cgroup'), `${groups.join('\n')}\n`);
        const printed = execFileSync('bash', [script], {
          encoding: 'utf8',
          env: { ...process.env, CPUS_PROC_CGROUP: join(root, 'cgroup'), CPUS_CGROUP_MOUNT: join(root, 'mount') },
        });
        assert.equal(Number(printed), quota === null ? online : Math.min(online, quota));
      } finally {
        rmSync(root, { recursive: true, force: true });
      }
    });
  }
});
