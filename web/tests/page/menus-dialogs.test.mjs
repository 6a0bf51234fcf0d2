// The About and policy dialogs: opened from the Help menu, closed by their buttons and by a
// click on the backdrop only, the policy texts fetched afresh at every opening and shown as
// plain text.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { chooseMenuEntry, chooseMenuEntryByScript, waitForWorkbench } from '../support/menus-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const DIALOGS = [
  { label: 'حول المحرر', root: '#about-modal', overlay: '.about-modal__overlay', closers: ['#about-modal-close'], inside: '.about-modal__title' },
  { label: 'سياسة الخصوصية والشروط', root: '#privacy-modal', overlay: '#privacy-modal .policy-modal__overlay', closers: ['#privacy-close', '#privacy-accept'], inside: '#privacy-content' },
  { label: 'سياسة الدعم والأسئلة', root: '#support-policy-modal', overlay: '#support-policy-modal .policy-modal__overlay', closers: ['#support-policy-close'], inside: '#support-policy-modal .policy-modal__title' },
];

const state = (page, root) => page.evaluate((r) => ({
  shown: !document.querySelector(r).classList.contains('hidden'),
  overflow: document.body.style.overflow,
}), root);

test('each dialog opens from the Help menu and closes by each of its buttons and by its backdrop, never by Escape or a click inside', async (t) => {
  const page = await openPage(t, session);
  await waitForWorkbench(page);
  assert.equal(await page.textContent('#about-version'), 'الإصدار 0.1.0');
  for (const dialog of DIALOGS) {
    for (const closer of [...dialog.closers, 'overlay']) {
      await chooseMenuEntry(page, 'help', dialog.label);
      assert.deepEqual(await state(page, dialog.root), { shown: true, overflow: 'hidden' }, dialog.label);
      await page.keyboard.press('Escape');
      await page.click(dialog.inside);
      assert.deepEqual(await state(page, dialog.root), { shown: true, overflow: 'hidden' }, `${dialog.label}: Escape and a click inside`);
      if (closer === 'overlay') await page.click(dialog.overlay, { position: { x: 5, y: 5 } });
      else await page.click(closer);
      assert.deepEqual(await state(page, dialog.root), { shown: false, overflow: '' }, `${dialog.label} closed by ${closer}`);
    }
  }
  // Closing one of two dialogs lets the page scroll again.
  await chooseMenuEntryByScript(page, 'help', 'حول المحرر');
  await chooseMenuEntryByScript(page, 'help', 'سياسة الدعم والأسئلة');
  await page.click('#support-policy-close');
  assert.deepEqual(await state(page, '#about-modal'), { shown: true, overflow: '' });
});

test('policy texts: fetched at every opening, shown literally, the old text kept until the answer, a failure line on a failed fetch', async (t) => {
  const page = await openPage(t, session, { open: false });
  const replies = [];
  let privacyRequests = 0;
  await page.route('**/privacy-policy.txt', async (route) => {
    privacyRequests += 1;
    const reply = replies.shift();
    await reply.wait;
    if (reply.abort) return route.abort();
    return route.fulfill({ status: reply.status ?? 200, contentType: 'text/plain; charset=utf-8', body: reply.body });
  });
  await page.goto(session.url('/index.html'), { waitUntil: 'load' });
  await waitForWorkbench(page);
  const content = () => page.evaluate(() => {
    const el = document.getElementById('privacy-content');
    return { text: el.textContent, elements: el.children.length };
  });
  const openPrivacy = async (reply) => {
    let release;
    replies.push({ ...reply, wait: new Promise((resolve) => { release = resolve; }) });
    await chooseMenuEntryByScript(page, 'help', 'سياسة الخصوصية والشروط');
    return release;
  };
  const awaitText = (text) => page.waitForFunction((t) => document.getElementById('privacy-content').textContent === t, text);

  const markup = 'سياسة <b>عريضة</b> & <script>window.__ran = true</script>\nسطر ثان';
  let release = await openPrivacy({ body: markup });
  assert.deepEqual(await content(), { text: 'جار التحميل...', elements: 0 }, 'the markup text until the answer');
  release();
  await awaitText(markup);
  assert.deepEqual(await content(), { text: markup, elements: 0 });
  assert.equal(await page.evaluate(() => window.__ran), undefined);
  await page.click('#privacy-close');

  release = await openPrivacy({ status: 500, body: 'نص من خطأ الخادم' });
  assert.equal((await content()).text, markup, 'the last text until the new answer');
  release();
  await awaitText('نص من خطأ الخادم');
  await page.click('#privacy-accept');

  release = await openPrivacy({ abort: true });
  release();
  await awaitText('تعذر تحميل المحتوى حاليا. حاول لاحقا.');
  assert.equal(privacyRequests, 3);
  await page.click('#privacy-close');

  // The support dialog reads the built file.
  await chooseMenuEntryByScript(page, 'help', 'سياسة الدعم والأسئلة');
  await page.waitForFunction(() => document.getElementById('support-policy-content').textContent.startsWith('سياسة الدعم الفني والأسئلة'));
});
