// The test and preview server: isolation headers, decoded paths, nothing outside its root.
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { startStaticServer } from '../../../scripts/static-server.mjs';

let server;
let root;
before(async () => {
  root = mkdtempSync(join(tmpdir(), 'static-'));
  mkdirSync(join(root, 'site'));
  writeFileSync(join(root, 'site', 'index.html'), '<p>hi</p>');
  writeFileSync(join(root, 'site', 'ملف.txt'), 'عربي');
  writeFileSync(join(root, 'secret.txt'), 'outside');
  server = await startStaticServer({ root: join(root, 'site') });
});
after(() => server.close());

test('serves files with their type and the isolation headers; a missing one gets the page', async () => {
  for (const [path, status, type, body] of [
    ['/', 200, 'text/html; charset=utf-8', '<p>hi</p>'],
    [`/${encodeURIComponent('ملف')}.txt`, 200, 'text/plain; charset=utf-8', 'عربي'],
    // a missing path gets the page itself, as from the desktop host
    ['/missing.js', 200, 'text/html; charset=utf-8', '<p>hi</p>'],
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

test('never serves outside its root, however the path is encoded', async () => {
  for (const path of ['/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2E%2E%2Fsecret.txt']) {
    // Refused, or answered with the page as any missing path is: never the file outside.
    const res = await fetch(server.url + path);
    const text = await res.text();
    assert.notEqual(text, 'outside', path);
    if (res.status === 200) assert.equal(text, '<p>hi</p>', path);
  }
});
