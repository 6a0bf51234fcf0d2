// The str, list, dict and set methods a beginner meets, each call's result shown with print()
// and repr(), on the real interpreter prepared as the worker prepares it, row by row against
// CPython 3.11's output of the same program (web/tests/support/method-table.py; the fixture
// beside it is recorded with Debian's python3.11, as the program's first lines say). The rows
// that still differ are the interpreter's own, named in the README's list of what it does not
// do, and each is expected to differ: a row that comes to match is taken off the list.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { before, test } from 'node:test';
import { prepareInterpreter, runProgram } from '../../src/runner/worker/interpreter-run.js';
import { loadBrython } from '../../../scripts/brython-node.mjs';

const support = new URL('../support/', import.meta.url);
const PROGRAM = readFileSync(new URL('method-table.py', support), 'utf8');
const CPYTHON = readFileSync(new URL('method-table.cpython.txt', support), 'utf8');

// [rows whose call the pattern names, why they differ]
const KNOWN_DIFFERENCES = [
  [/^'abc'\.replace\('b', 'x', count=1\) \||^dict\.fromkeys\('ab', value=\[\]\) \|/, 'a keyword CPython 3.11 refuses is taken'],
  [/^\['a', 1, None, \('t', 'ت'\)\]\.sort\(reverse=True\) \|/, 'a sort of values that cannot be compared names another pair'],
  // The Arabic report of these is built on the interpreter's words (it names the missing value).
  [/^\[.*\]\.remove\(('أ'|1)\) \| raises|^\[\]\.pop\((0|-1)?\) \||\.pop\(index=0\) \||\.sort\(<class 'str'>\) \||\]\['1'\] \|/,
    'a list method called wrongly says the interpreter\'s own words'],
  [/^\{1\}\.add\(\) \||^set\(\)\.union\(other=\[1\]\) \|/, 'a set method called wrongly says the interpreter\'s own words'],
];

// "@ name | shown": the name of each row and its lines.
function rows(output) {
  const table = new Map();
  for (const row of output.split(/^@ /m).slice(1)) table.set(row.slice(0, row.indexOf(' |')), row);
  return table;
}

let interpreted;
before(() => {
  const { B } = loadBrython();
  let written = '';
  prepareInterpreter(B, { log: (text) => { written += text; }, error: (text) => { written += text; } });
  const ended = runProgram(B, PROGRAM);
  assert.equal(ended.status, 'finished', JSON.stringify(ended.record));
  interpreted = rows(written);
});

const knownReason = (row) => KNOWN_DIFFERENCES.find(([pattern]) => pattern.test(row))?.[1];

test('every method row prints what CPython 3.11 prints, with print() and repr()', () => {
  const expected = rows(CPYTHON);
  assert.deepEqual([...interpreted.keys()], [...expected.keys()]);
  const differing = [...expected].filter(([name, row]) => interpreted.get(name) !== row && !knownReason(row));
  assert.deepEqual(differing.map(([name]) => `${name}\n  CPython: ${expected.get(name)}  here:    ${interpreted.get(name)}`), []);
});

test('each known difference is a row that still differs', () => {
  const expected = rows(CPYTHON);
  for (const [pattern, reason] of KNOWN_DIFFERENCES) {
    const named = [...expected].filter(([, row]) => pattern.test(row));
    assert.ok(named.length > 0, `${reason}: no row`);
    for (const [name, row] of named) assert.notEqual(interpreted.get(name), row, `${name} now matches CPython (${reason})`);
  }
});
