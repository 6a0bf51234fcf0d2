// The editor direction chosen from a document's file name.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { directionForFileName } from '../../src/workbench/editor/direction.js';

test('a name whose last extension is py, in any case, runs left to right; every other name right to left', () => {
  const cases = [
    ['main.py', 'ltr'],
    ['MAIN.PY', 'ltr'],
    ['درس.Py', 'ltr'],
    ['archive.tar.py', 'ltr'],
    ['py', 'ltr'], // no dot: the whole name is the extension
    ['PY', 'ltr'],
    ['.py', 'ltr'],
    ['main.pyw', 'rtl'],
    ['main.py.txt', 'rtl'],
    ['notes.txt', 'rtl'],
    ['الدرس_الاول.بايثون', 'rtl'],
    ['main.', 'rtl'],
    ['mainpy', 'rtl'],
    ['', 'rtl'],
    [null, 'rtl'],
    [undefined, 'rtl'],
    [42, 'rtl'],
  ];
  for (const [name, expected] of cases) assert.equal(directionForFileName(name), expected, String(name));
});
