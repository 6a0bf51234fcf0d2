// The Help menu's version check. The page is served from a test host that is not a
// development origin (routed by the browser context from the built files) and the product
// server is played by a route on its version address; on the local test origin the check
// asks nothing.
import assert from 'node:assert/strict';
import { loadBuildSettings } from '../../../scripts/settings.mjs';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { chooseMenuEntryByScript, terminalText, waitForWorkbench } from '../support/menus-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const TEST_ORIGIN = 'http://zamlora.test';
const VERSION_URL = `${loadBuildSettings().API_BASE_URL}/api/v1/version`;
const NO_UPDATE = 'لا يوجد تحديث متاح حاليا';
const FAILED = 'تعذر التحقق من التحديثات. حاول مرة أخرى.';

// Serves the test host from the local server; registered after the harness's own route, so
// it is asked first.
async function serveFromTestHost(page) {
  await page.context().route(`${TEST_ORIGIN}/**`, async (route) => {
    const { pathname } = new URL(route.request().url());
    const response = await fetch(session.url(pathname));
    return route.fulfill({
      status: response.status,
      headers: Object.fromEntries(response.headers),
      body: Buffer.from(await response.arrayBuffer()),
    });
  });
}

const badge = (page) => page.evaluate(() => {
  const el = document.getElementById('update-badge');
  return { shown: !el.classList.contains('hidden'), text: el.textContent };
});

const HIDDEN = { shown: false, text: 'تحديث متاح' };

// In order: the badge, once shown, stays for the life of the page.
const REPLIES = [
  { name: '404', status: 404, body: 'not here', line: NO_UPDATE, badge: HIDDEN },
  { name: '500', status: 500, body: '{"version":"9.9.9"}', line: FAILED, badge: HIDDEN, warning: /500/ },
  { name: 'not JSON', body: '<html>update</html>', line: FAILED, badge: HIDDEN, warning: /JSON/ },
  { name: 'null', body: 'null', line: NO_UPDATE, badge: HIDDEN },
  { name: 'empty object', body: '{}', line: NO_UPDATE, badge: HIDDEN },
  { name: 'own version', body: '{"version":"0.1.0"}', line: NO_UPDATE, badge: HIDDEN },
  { name: 'forced, no version', body: '{"data":{"force_update":true}}', line: NO_UPDATE, badge: { shown: true, text: 'تحديث متاح' } },
  { name: '500 leaves the badge', status: 500, body: '', line: FAILED, badge: { shown: true, text: 'تحديث متاح' }, warning: /500/ },
  { name: 'forced, same version', body: '{"version":"0.1.0","force_update":true}', line: NO_UPDATE, badge: { shown: true, text: 'تحديث 0.1.0' } },
  { name: 'nested version beside an empty one', body: '{"version":"","data":{"version":"0.2.0"}}', line: 'تم العثور على تحديث: الإصدار 0.2.0', badge: { shown: true, text: 'تحديث 0.2.0' } },
  { name: 'older version', body: '{"version":"0.0.9","data":{"version":"0.3.0"}}', line: 'تم العثور على تحديث: الإصدار 0.0.9', badge: { shown: true, text: 'تحديث 0.0.9' } },
];

test('from a non-local origin each menu use asks the server once and answers each kind of reply', async (t) => {
  const page = await openPage(t, session, { open: false });
  await serveFromTestHost(page);
  const requests = [];
  const replies = [];
  await page.context().route(`${VERSION_URL}*`, (route) => {
    const request = route.request();
    requests.push({ url: request.url(), method: request.method(), body: request.postData() });
    const reply = replies.shift();
    return route.fulfill({
      status: reply.status ?? 200,
      headers: { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/json' },
      body: reply.body,
    });
  });
  await page.goto(`${TEST_ORIGIN}/index.html`, { waitUntil: 'load' });
  await waitForWorkbench(page);

  for (const [index, reply] of REPLIES.entries()) {
    replies.push(reply);
    const warningsBefore = page.consoleMessages.filter((m) => m.type === 'warning').length;
    await page.evaluate(() => { document.getElementById('terminal-content').textContent = 'قبل'; });
    await chooseMenuEntryByScript(page, 'help', 'تحقق من التحديثات');
    await page.waitForFunction(() => document.getElementById('terminal-content').textContent !== 'قبل');
    assert.equal(await terminalText(page), reply.line, reply.name);
    assert.deepEqual(await badge(page), reply.badge, reply.name);
    assert.equal(requests.length, index + 1, `${reply.name}: one request per use`);
    const warnings = page.consoleMessages.filter((m) => m.type === 'warning').slice(warningsBefore);
    const checkWarnings = warnings.filter((m) => m.text.startsWith('فشل التحقق من التحديثات:'));
    if (reply.warning) assert.match(checkWarnings.map((m) => m.text).join('\n'), reply.warning, reply.name);
    else assert.deepEqual(checkWarnings, [], reply.name);
  }
  for (const request of requests) {
    assert.equal(request.method, 'GET');
    assert.equal(request.body, null);
    assert.equal(request.url, `${VERSION_URL}?v=0.1.0&os=linux`);
  }
});

test('on the local origin the check sends nothing and finds no update', async (t) => {
  const page = await openPage(t, session);
  await waitForWorkbench(page);
  await page.evaluate(() => { document.getElementById('terminal-content').textContent = 'قبل'; });
  await chooseMenuEntryByScript(page, 'help', 'تحقق من التحديثات');
  await page.waitForFunction(() => document.getElementById('terminal-content').textContent !== 'قبل');
  assert.equal(await terminalText(page), NO_UPDATE);
  assert.deepEqual(await badge(page), HIDDEN);
});
