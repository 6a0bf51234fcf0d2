// The test and preview server: isolation headers, decoded paths, nothing outside its root, and
// the desktop host's content types (the cases shared with the host's own test).
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { contentType, parseContentTypeRules } from '../../../scripts/content-types.mjs';
import { startStaticServer } from '../../../scripts/static-server.mjs';

const SHARED_CASES = JSON.parse(readFileSync(new URL('../../../host/assets/tests/content-type-cases.json', import.meta.url), 'utf8'));

const caseBytes = (row) => (row.hex === undefined ? Buffer.from(row.text) : Buffer.from(row.hex.replaceAll(' ', ''), 'hex'));
const urlPath = (path) => path.split('/').map(encodeURIComponent).join('/');

// Every shared case as a file in a folder of its own, so that paths never collide; the folder
// adds no ".", so the type the path asks for stays the case's.
const served = Object.entries(SHARED_CASES.groups)
  .flatMap(([group, rows]) => rows.map((row) => ({ group, row })))
  .map((entry, n) => ({ ...entry, path: `/case-${n}/${entry.row.path}` }));

let server;
let root;
before(async () => {
  root = mkdtempSync(join(tmpdir(), 'static-'));
  mkdirSync(join(root, 'site'));
  writeFileSync(join(root, 'site', 'index.html'), '<p>hi</p>');
  writeFileSync(join(root, 'site', 'ملف.txt'), 'عربي');
  writeFileSync(join(root, 'secret.txt'), 'outside');
  for (const { row, path } of served) {
    const file = join(root, 'site', path);
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, caseBytes(row));
  }
  server = await startStaticServer({ root: join(root, 'site') });
});
after(() => server.close());

test('serves files with their type and the isolation headers; a missing one gets the page typed by its path', async () => {
  for (const [path, status, type, body] of [
    ['/', 200, 'text/html', '<p>hi</p>'],
    ['/index.html', 200, 'text/html', '<p>hi</p>'],
    [`/${encodeURIComponent('ملف')}.txt`, 200, 'text/plain', 'عربي'],
    // a missing path gets the page itself, as from the desktop host, with the type its path has
    ['/missing.js', 200, 'text/javascript', '<p>hi</p>'],
    ['/Missing.ICO', 200, 'image/vnd.microsoft.icon', '<p>hi</p>'],
    ['/two/segments', 200, 'text/html', '<p>hi</p>'],
    ['/lesson.css/', 200, 'text/css', '<p>hi</p>'],
    ['/missing.js?v=2', 200, 'text/javascript', '<p>hi</p>'],
  ]) {
    const res = await fetch(server.url + path);
    assert.equal(res.status, status, path);
    assert.equal(res.headers.get('content-type'), type, path);
    assert.equal(res.headers.get('cross-origin-embedder-policy'), 'require-corp');
    assert.equal(res.headers.get('cross-origin-opener-policy'), 'same-origin');
    assert.equal(res.headers.get('cross-origin-resource-policy'), 'same-origin');
    assert.equal(await res.text(), body, path);
  }
});

test('answers the shared content-type cases as the desktop host does', async () => {
  for (const { group, row, path } of served) {
    const res = await fetch(server.url + urlPath(path));
    const where = `${group}: ${row.path}`;
    assert.equal(res.status, 200, where);
    assert.equal(res.headers.get('content-type'), row.type, where);
    assert.deepEqual(Buffer.from(await res.arrayBuffer()), caseBytes(row), where);
  }
});

test('the content-type steps follow the rules given', () => {
  const rules = parseContentTypeRules({
    extensionOnly: ['.md'],
    signatures: [
      { type: 'text/plain', bytes: [{ offset: 0, hex: '54 58 54' }] },
      { type: 'application/x-masked', bytes: [{ offset: 1, hex: '40', mask: 'F0' }], unless: [{ offset: 1, hex: '4F' }] },
    ],
    extensions: { md: 'text/markdown', log: 'text/x-log' },
    fallback: 'application/x-other',
  });
  for (const [path, bytes, type] of [
    // A signature that says only "text" leaves the type to the extension.
    ['notes.log', 'TXT and more', 'text/x-log'],
    ['notes.dat', 'TXT and more', 'application/x-other'],
    // Only the mask's bits are compared; an unless part that matches rules the signature out.
    ['x.dat', 'a@', 'application/x-masked'],
    ['x.dat', 'aK', 'application/x-masked'],
    ['x.dat', 'aO', 'application/x-other'],
    ['x.dat', 'aP', 'application/x-other'],
    ['x.dat', 'a', 'application/x-other'],
    // An extension-only ending is never sniffed.
    ['x.md', 'a@', 'text/markdown'],
    ['x.MD', 'a@', 'application/x-masked'],
    ['x.MD', '', 'text/markdown'],
    // A name the extension table does not hold, even one every object has, is the fallback.
    ['x.constructor', '', 'application/x-other'],
  ]) {
    assert.equal(contentType(path, Buffer.from(bytes), rules), type, `${path} ${bytes}`);
  }
});

test('rules without a part they need, a signature with no bytes, bytes that are not hex, or a mask of another length are refused', () => {
  const withParts = (bytes) => ({ signatures: [{ type: 'a/b', bytes }], extensions: {}, fallback: 'text/html' });
  for (const member of ['signatures', 'extensions', 'fallback']) {
    const { [member]: _, ...rest } = withParts([{ offset: 0, hex: '89' }]);
    assert.throws(() => parseContentTypeRules(rest), new RegExp(`${member} is missing`), member);
  }
  assert.throws(() => parseContentTypeRules(withParts([])), /no bytes to match/);
  for (const part of [
    { offset: 0, hex: '8950' },
    { offset: 0, hex: '89 5' },
    { offset: 0, hex: 'ZZ' },
    { offset: 0, hex: '' },
    { offset: -1, hex: '89' },
    { offset: 0, hex: '89 50', mask: 'FF' },
  ]) {
    assert.throws(() => parseContentTypeRules(withParts([part])), /content types/, JSON.stringify(part));
  }
});

test('never serves outside its root, however the path is encoded', async () => {
  for (const path of ['/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2E%2E%2Fsecret.txt']) {
    // Refused, or answered with the page as any missing path is: never the file outside.
    const res = await fetch(server.url + path);
    const text = await res.text();
    assert.notEqual(text, 'outside', path);
    if (res.status === 200) assert.equal(text, '<p>hi</p>', path);
  }
});
