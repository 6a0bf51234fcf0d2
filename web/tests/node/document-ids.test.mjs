// The one helper that keeps document ids unique.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { uniqueDocumentId } from '../../src/workbench/documents/documents.js';

const files = (...ids) => ids.map((id) => ({ id }));

test('a free id is kept; a taken one gets the first free suffix', () => {
  const cases = [
    ['untitled-1700000000000', files('main'), 'untitled-1700000000000'],
    ['untitled-1700000000000', files('untitled-1700000000000'), 'untitled-1700000000000-2'],
    ['main', files('main', 'main-2', 'main-4'), 'main-3'],
    ['main-2', files('main', 'main-2'), 'main-2-2'],
    ['main', [], 'main'],
    ['main', [null, { id: 'x' }], 'main'], // entries that are not records do not break it
  ];
  for (const [wanted, taken, expected] of cases) assert.equal(uniqueDocumentId(wanted, taken), expected, wanted);
});

test('a missing id becomes a new document id, unique as well', (t) => {
  t.mock.method(Date, 'now', () => 1700000000000);
  for (const wanted of [undefined, null, '', 7, {}]) {
    assert.equal(uniqueDocumentId(wanted, files('main')), 'untitled-1700000000000');
  }
  assert.equal(uniqueDocumentId(undefined, files('untitled-1700000000000')), 'untitled-1700000000000-2');
});

test('ids handed out one after another into the same list never clash', () => {
  const list = [];
  for (let i = 0; i < 5; i += 1) list.push({ id: uniqueDocumentId('untitled-5', list) });
  assert.deepEqual(list.map((f) => f.id), ['untitled-5', 'untitled-5-2', 'untitled-5-3', 'untitled-5-4', 'untitled-5-5']);
});

test('the open documents are the default list', () => {
  assert.equal(uniqueDocumentId('main'), 'main-2');
  assert.equal(uniqueDocumentId('fresh'), 'fresh');
});
