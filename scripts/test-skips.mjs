// The tests a layer's output says it skipped, each with whether it was expected: a skip hides
// what its test guards, so only the few below may skip, each only where the machine cannot
// give the test what it needs. Prints one line a skip and exits 1 when any was not expected.
//   node scripts/test-skips.mjs LOG
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const succeeds = (command, args) => spawnSync(command, args, { stdio: 'ignore' }).status === 0;

// A network namespace of its own, as the test makes it: directly, or inside a user namespace.
const mayMakeNetworkNamespace = () => succeeds('unshare', ['-n', 'true']) || succeeds('unshare', ['-rn', 'true']);

export const EXPECTED_SKIPS = [
  {
    test: 'WriteFile.KeepsTheOwnerWhereTheProcessMaySetIt',
    expected: () => process.getuid() !== 0,
    why: 'only root may hand a file to another user, and this run is not root',
  },
  ...['a lock file this user can only read', 'a lock file this user cannot open'].map((lock) => ({
    test: `${lock}, left by root: a second start in another network namespace is refused`,
    expected: () => process.getuid() !== 0,
    why: 'only root may act as another user, and this run is not root',
  })),
  {
    test: 'a lock that a running program of another user holds: a start of this user neither replaces it nor opens a window',
    expected: () => process.getuid() !== 0,
    why: 'only root may act as another user, and this run is not root',
  },
  {
    test: 'SingleInstance.AStartInAnotherNetworkNamespaceFindsTheFolderHeld',
    expected: () => !mayMakeNetworkNamespace(),
    why: 'this machine lets the run make no network namespace',
  },
];

// Every skip the output names: node's spec reporter ("﹣ name (1.2ms) # reason"), CTest ("12 -
// Name (Skipped)" or "(Disabled)" in its list of tests that did not run, "***Not Run") and
// GoogleTest run alone ("[  SKIPPED ] Name").
export function skipsIn(output) {
  const skips = [];
  for (const line of output.split('\n')) {
    const node = /^\s*﹣ (.+?) \([\d.]+m?s\)(?: # (.*))?$/.exec(line);
    const ctest = /^\s*\d+ - (\S+) \((Skipped|Disabled|Not Run)\)\s*$/.exec(line);
    const notRun = /Test\s+#\d+: (\S+) \.*\s*\*\*\*Not Run/.exec(line);
    const gtest = /^\[ {2}SKIPPED \] ([^\s,]+)(?:,.*)?$/.exec(line);
    if (node) skips.push({ test: node[1], reason: node[2] ?? '' });
    else if (ctest) skips.push({ test: ctest[1], reason: ctest[2] });
    else if (notRun) skips.push({ test: notRun[1], reason: 'Not Run' });
    else if (gtest && !/^\d+$/.test(gtest[1])) skips.push({ test: gtest[1], reason: '' });
  }
  // CTest names a test that did not run twice (its line, then the closing list).
  return skips.filter((skip, i) => skips.findIndex((other) => other.test === skip.test) === i);
}

export function judgeSkips(skips, expectedSkips = EXPECTED_SKIPS) {
  return skips.map((skip) => {
    const row = expectedSkips.find((candidate) => candidate.test === skip.test);
    const expected = Boolean(row?.expected());
    return { ...skip, expected, why: expected ? row.why : '' };
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const judged = judgeSkips(skipsIn(readFileSync(process.argv[2], 'utf8')));
  for (const { test, reason, expected, why } of judged) {
    const said = reason ? ` (${reason})` : '';
    console.log(expected ? `  skipped as expected: ${test}${said}: ${why}` : `  skipped, not expected: ${test}${said}`);
  }
  process.exit(judged.every((skip) => skip.expected) ? 0 : 1);
}
