// The tests a layer's output says it skipped or marked todo, each with whether it was expected:
// a skip hides what its test guards, and a todo's failure leaves its layer green, so only the
// few below may do either, each only where the machine cannot give the test what it needs.
// Prints one line each and exits 1 when any was not expected.
//   node scripts/test-skips.mjs LOG
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const succeeds = (command, args) => spawnSync(command, args, { stdio: 'ignore' }).status === 0;

// What this machine lets a run do, asked only when a row needs it. A network namespace of its
// own, as the test makes it: directly, or inside a user namespace.
export const THIS_MACHINE = {
  get root() {
    return process.getuid() === 0;
  },
  get mayMakeNetworkNamespace() {
    return succeeds('unshare', ['-n', 'true']) || succeeds('unshare', ['-rn', 'true']);
  },
};

// Each row says, from the machine's description, whether that machine could not run the test.
export const EXPECTED_SKIPS = [
  {
    test: 'WriteFile.KeepsTheOwnerWhereTheProcessMaySetIt',
    expected: (machine) => !machine.root,
    why: 'only root may hand a file to another user, and this run is not root',
  },
  ...['a lock file this user can only read', 'a lock file this user cannot open'].map((lock) => ({
    test: `${lock}, left by root: a second start in another network namespace is refused`,
    expected: (machine) => !machine.root,
    why: 'only root may act as another user, and this run is not root',
  })),
  {
    test: 'a lock that a running program of another user holds: a start of this user neither replaces it nor opens a window',
    expected: (machine) => !machine.root,
    why: 'only root may act as another user, and this run is not root',
  },
  {
    test: 'SingleInstance.AStartInAnotherNetworkNamespaceFindsTheFolderHeld',
    expected: (machine) => !machine.mayMakeNetworkNamespace,
    why: 'this machine lets the run make no network namespace',
  },
];

// Every skip and todo the output names: node's spec reporter ("﹣ name (1.2ms) # reason" for a
// skip; "✔" or "✖" with " # reason" after the time only for a todo), CTest ("12 - Name
// (Skipped)" or "(Disabled)" in its list of tests that did not run, "***Not Run") and
// GoogleTest run alone ("[  SKIPPED ] Name").
export function skipsIn(output) {
  const skips = [];
  for (const line of output.split('\n')) {
    const node = /^\s*﹣ (.+?) \([\d.]+m?s\)(?: # (.*))?$/.exec(line);
    const todo = /^\s*[✔✖] (.+?) \([\d.]+m?s\) # (.*)$/.exec(line);
    const ctest = /^\s*\d+ - (\S+) \((Skipped|Disabled|Not Run)\)\s*$/.exec(line);
    const notRun = /Test\s+#\d+: (\S+) \.*\s*\*\*\*Not Run/.exec(line);
    const gtest = /^\[ {2}SKIPPED \] ([^\s,]+)(?:,.*)?$/.exec(line);
    if (node) skips.push({ test: node[1], reason: node[2] ?? '', kind: 'skip' });
    else if (todo) skips.push({ test: todo[1], reason: todo[2], kind: 'todo' });
    else if (ctest) skips.push({ test: ctest[1], reason: ctest[2], kind: 'skip' });
    else if (notRun) skips.push({ test: notRun[1], reason: 'Not Run', kind: 'skip' });
    else if (gtest && !/^\d+$/.test(gtest[1])) skips.push({ test: gtest[1], reason: '', kind: 'skip' });
  }
  // CTest names a test that did not run twice (its line, then the closing list), and node's
  // reporter a failed todo twice (its line, then the failures at the end).
  return skips.filter((skip, i) => skips.findIndex((other) => other.test === skip.test) === i);
}

export function judgeSkips(skips, expectedSkips = EXPECTED_SKIPS, machine = THIS_MACHINE) {
  return skips.map((skip) => {
    const row = expectedSkips.find((candidate) => candidate.test === skip.test);
    const expected = Boolean(row?.expected(machine));
    return { ...skip, expected, why: expected ? row.why : '' };
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const judged = judgeSkips(skipsIn(readFileSync(process.argv[2], 'utf8')));
  for (const { test, reason, kind, expected, why } of judged) {
    const said = reason ? ` (${reason})` : '';
    const what = kind === 'todo' ? 'marked todo' : 'skipped';
    console.log(expected ? `  ${what} as expected: ${test}${said}: ${why}` : `  ${what}, not expected: ${test}${said}`);
  }
  process.exit(judged.every((skip) => skip.expected) ? 0 : 1);
}
