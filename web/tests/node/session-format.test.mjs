// The emergency session's text: its exact written form, and how a stored text is checked and
// coerced on the way back, damaged ones included.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { parseSession, sessionText } from '../../src/workbench/documents/session-format.js';

test('written with members in order, no whitespace, Arabic as itself, memory-only fields left out', () => {
  const text = sessionText('/home/learner/مشروع', 'a', [
    { id: 'a', name: 'درس.بايثون', content: 'اطبع("سلام")\n\t"q"', path: '/home/learner/درس.بايثون', isNew: false, modified: true, isWelcome: false, _undoHistory: { done: [] } },
    { id: 'b', name: 'ملف_2.بايثون', content: '', path: '', isWelcome: true },
  ]);
  assert.equal(text, '{"projectFolder":"/home/learner/مشروع","activeFileId":"a","files":['
    + '{"id":"a","name":"درس.بايثون","content":"اطبع(\\"سلام\\")\\n\\t\\"q\\"","path":"/home/learner/درس.بايثون","isNew":false,"modified":true},'
    + '{"id":"b","name":"ملف_2.بايثون","content":"","path":null,"isNew":false,"modified":false}]}');
  assert.equal(sessionText(null, null, []), '{"projectFolder":null,"activeFileId":null,"files":[]}');
});

test('what was written comes back as it was', () => {
  const files = [
    { id: 'a', name: 'درس.بايثون', content: 'اطبع(1)', path: null, isNew: true, modified: true },
    { id: 'b', name: 'x.py', content: 'x = 1\n', path: 'C:\\x.py', isNew: false, modified: false },
  ];
  assert.deepEqual(parseSession(sessionText('/p', 'b', files)), { projectFolder: '/p', activeFileId: 'b', files });
});

test('a text with no document, or no session at all, counts as nothing stored', () => {
  for (const text of [
    null, undefined, '', '{}', '[]', '[null]', 'null', '7', '"files"', '{"files":"abc"}', '{"files":{}}', '{"files":{"a":1}}', '[1,"x",[]]',
    '{"files":[]}', '{"files":[null]}', '{"files":[1,"x",[],true]}', '{"files":[{"id":"a","name":"x"', '{"projectFolder":"/p","files"',
  ]) {
    assert.equal(parseSession(text), null, String(text));
  }
});

test('entries are checked: the ones that are no record dropped, ids made unique, fields coerced', (t) => {
  t.mock.method(Date, 'now', () => 1700000000000);
  const stored = {
    projectFolder: '',
    activeFileId: 'gone',
    files: [
      null,
      { id: 'a', name: 'one', content: 'first', path: '/one', isNew: false, modified: false, isWelcome: true, _undoHistory: 'x' },
      { id: 'a', name: 'two', content: 'second', path: null, isNew: true, modified: true },
      'text',
      { content: 'no id' },
      { id: 7, name: 9, content: 5, path: 3, isNew: 'yes', modified: 'no' },
      { id: '', name: '', content: null, path: '/four' },
    ],
  };
  assert.deepEqual(parseSession(JSON.stringify(stored)), {
    projectFolder: null,
    activeFileId: 'gone', // the start-up shows the first document
    files: [
      { id: 'a', name: 'one', content: 'first', path: '/one', isNew: false, modified: false },
      { id: 'a-2', name: 'two', content: 'second', path: null, isNew: true, modified: true },
      { id: 'untitled-1700000000000', name: 'ملف', content: 'no id', path: null, isNew: true, modified: true },
      { id: 'untitled-1700000000000-2', name: 'ملف', content: '', path: null, isNew: true, modified: true },
      { id: 'untitled-1700000000000-3', name: 'ملف', content: '', path: '/four', isNew: false, modified: true },
    ],
  });
  const noActive = parseSession('{"activeFileId":5,"files":[{"id":"x"},{"id":"y"}]}');
  assert.equal(noActive.activeFileId, 'x');
});

test('a copy cut off part-way gives back every document that stands whole, marked damaged', () => {
  const files = [
    { id: 'a', name: 'أ.بايثون', content: 'اطبع("}{ ] [ \\" ,")', path: null, isNew: true, modified: true },
    { id: 'b', name: 'ب.بايثون', content: 'س = 1', path: '/h/b.py', isNew: false, modified: false },
    { id: 'c', name: 'ج.بايثون', content: 'طويل', path: null, isNew: true, modified: true },
  ];
  const whole = sessionText('/p', 'c', files);
  const cases = [
    // cut inside the third document: the first two come back, the active one is gone
    [whole.slice(0, whole.lastIndexOf('"content"')), { projectFolder: '/p', activeFileId: 'a', files: files.slice(0, 2), damaged: true }],
    // cut right after the second document
    [whole.slice(0, whole.indexOf('{"id":"c"')), { projectFolder: '/p', activeFileId: 'a', files: files.slice(0, 2), damaged: true }],
    // a damaged member before the list: the documents still come back, the first one active
    [whole.replace('"projectFolder":"/p"', '"projectFolder":/p"'), { projectFolder: null, activeFileId: 'a', files, damaged: true }],
    // a bad byte (as the host reads it, U+FFFD) before the first document, or between two
    [whole.replace('[{"id":"a"', '[\uFFFD{"id":"a"'), { projectFolder: '/p', activeFileId: 'c', files, damaged: true }],
    [whole.replace(',{"id":"b"', ',\uFFFD{"id":"b"'), { projectFolder: '/p', activeFileId: 'c', files, damaged: true }],
    // a bad byte inside a document's structure: that one is lost, the others come back
    [whole.replace('{"id":"b","name"', '{"id":"b",\uFFFD"name"'), { projectFolder: '/p', activeFileId: 'c', files: [files[0], files[2]], damaged: true }],
  ];
  for (const [text, expected] of cases) assert.deepEqual(parseSession(text), expected, text);
});

test('documents kept in another shape come back, marked damaged: a list at the top, or files an object', () => {
  const doc = { id: 'a', name: 'أ.بايثون', content: 'اطبع(1)', path: null, isNew: true, modified: true };
  const cases = [
    ['a list of documents', JSON.stringify([doc, 7, { ...doc, id: 'b' }]), { projectFolder: null, activeFileId: 'a', files: [doc, { ...doc, id: 'b' }], damaged: true }],
    ['files an object, its keys as missing ids', JSON.stringify({ projectFolder: '/p', activeFileId: 'k', files: { a: doc, k: { ...doc, id: undefined }, x: 'text' } }),
      { projectFolder: '/p', activeFileId: 'k', files: [doc, { ...doc, id: 'k' }], damaged: true }],
  ];
  for (const [name, text, expected] of cases) assert.deepEqual(parseSession(text), expected, name);
});
