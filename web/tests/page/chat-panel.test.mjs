// The chat panel behind its tab (enabled here, as a later version would): its start-up work,
// sending by button and Enter, the canned replies after their delay, quick actions, the code
// taken from the editor, clearing, its zoom bounds and copying with the fallback.
import assert from 'node:assert/strict';
import { openPage, sharedPage, test } from '../support/harness.mjs';

// The page with the chat tab enabled and shown, its timers under a test clock that stands
// still from the start, so each reply's delay is stepped through exactly; the start-up's own
// frames and timers run first.
async function openChat(t, session) {
  const page = await openPage(t, session, { pausedClock: true });
  await page.clock.runFor(1000);
  await page.evaluate(() => { document.getElementById('tab-chat').disabled = false; });
  await page.click('#tab-chat');
  return page;
}

// Two chat pages for the cases after the first two, which need pages of their own (their
// session serves those too): one for the cases that use the sample block and the quick-action
// row as the panel starts, the other for sending and the cases that start from a cleared chat.
let startChat;
let chat;
const shared = sharedPage(async (t, session) => {
  [startChat, chat] = await Promise.all([openChat(t, session), openChat(t, session)]);
  return chat;
});

const messages = (page) => page.evaluate(() => [...document.querySelectorAll('#aic-messages > .aic-msg')].map((el) => ({
  who: el.classList.contains('aic-msg-user') ? 'user' : 'ai',
  text: el.querySelector('.aic-msg-bubble > p')?.textContent ?? '',
  lang: el.querySelector('.aic-code-lang')?.textContent ?? null,
})));
const typingShown = (page) => page.evaluate(() => document.getElementById('aic-typing').style.display);

test('start-up: overlays published, the sample block turned into a viewer after the first frame, the panel hidden', async (t) => {
  const page = await openPage(t, shared.session, {
    initScripts: [() => {
      document.addEventListener('DOMContentLoaded', () => {
        window.__viewerAtParse = document.querySelectorAll('#aic-messages .aic-cm-editor').length;
      });
    }],
  });
  assert.equal(await page.evaluate(() => window.__viewerAtParse), 0, 'no viewer while the page is parsed');
  await page.waitForFunction(() => document.querySelector('#aic-messages .aic-cm-editor'));
  const seen = await page.evaluate(() => {
    const wrapper = document.querySelector('#aic-messages .aic-cm-editor');
    const pre = document.querySelector('#aic-messages .aic-code-pre');
    return {
      overlays: [window.__aicArabOverlays, typeof window.__aicSymbolOverlay?.token, typeof window.__aicArabicOverlay?.token],
      wrappers: document.querySelectorAll('.aic-cm-editor').length,
      wrapperBeforePre: wrapper?.nextElementSibling === pre,
      preDisplay: pre.style.display,
      done: pre.querySelector('code').getAttribute('data-cm-done'),
      value: wrapper?.querySelector('.CodeMirror').CodeMirror.getValue(),
      panel: document.getElementById('ai-chat-panel').style.display,
      tab: document.getElementById('tab-chat').disabled,
    };
  });
  assert.deepEqual(seen.overlays, [true, 'function', 'function']);
  assert.equal(seen.wrappers, 1);
  assert.ok(seen.wrapperBeforePre);
  assert.equal(seen.preDisplay, 'none');
  assert.equal(seen.done, '1');
  assert.equal(seen.value, 'اسماء = ["علي", "ساره", "خالد"]\nلكل اسم في اسماء:\n    اطبع("مرحبا، " + اسم)');
  assert.equal(seen.panel, 'none');
  assert.equal(seen.tab, true);
});

test('opening the chat before the sample block was converted converts it at once', async (t) => {
  // The page's timers and frames stand still from the start, so the deferred conversion never comes.
  const page = await openPage(t, shared.session, { pausedClock: true });
  assert.equal(await page.evaluate(() => document.querySelectorAll('.aic-cm-editor').length), 0);
  await page.evaluate(() => { document.getElementById('tab-chat').disabled = false; });
  await page.click('#tab-chat');
  assert.equal(await page.evaluate(() => document.querySelector('#aic-messages .aic-cm-editor .CodeMirror')?.CodeMirror.getValue()),
    'اسماء = ["علي", "ساره", "خالد"]\nلكل اسم في اسماء:\n    اطبع("مرحبا، " + اسم)');
});

// A known conversation on the second page, reached through the panel's own controls: the
// replies on their way arrive, a waiting selection is dismissed, the input is emptied and the
// conversation cleared.
// t given: the case stands a selection in for the editor, and the real editor comes back when
// it ends.
async function clearedChat(t) {
  if (t) {
    await chat.evaluate(() => { window.__realEditor = window._editorInstance; });
    t.after(() => chat.evaluate(() => { window._editorInstance = window.__realEditor; }));
  }
  await chat.clock.runFor(1400);
  if (await chat.isVisible('#aic-code-notice')) await chat.click('#aic-notice-dismiss');
  await chat.fill('#aic-input', '');
  await chat.click('#aic-clear-btn');
  return chat;
}

// The next two cases share the first page as it opened: the sample block (the first code
// block, whatever comes after it) and the quick-action row; neither changes what the other needs.
test('copy: the block code to the clipboard, the text area when refused, a check mark for 1500 ms', async () => {
  const page = startChat;
  await page.evaluate(() => {
    window.__copied = [];
    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: async (text) => { window.__copied.push(['clipboard', text]); } } });
    document.execCommand = (command) => { window.__copied.push([command, document.activeElement?.value]); return true; };
  });
  const button = '#aic-messages .aic-code-btn';
  const icon = await page.evaluate((sel) => document.querySelector(sel).innerHTML, button);
  await page.click(button);
  await page.waitForFunction((sel) => document.querySelector(sel).innerHTML.includes('#4ade80'), button);
  const sample = 'اسماء = ["علي", "ساره", "خالد"]\nلكل اسم في اسماء:\n    اطبع("مرحبا، " + اسم)';
  assert.deepEqual(await page.evaluate(() => window.__copied), [['clipboard', sample]]);
  await page.clock.runFor(1500);
  assert.equal(await page.evaluate((sel) => document.querySelector(sel).innerHTML, button), icon);

  await page.evaluate(() => {
    window.__copied.length = 0;
    navigator.clipboard.writeText = async () => { throw new Error('refused'); };
  });
  await page.click(button);
  await page.waitForFunction(() => window.__copied.length > 0);
  assert.deepEqual(await page.evaluate(() => [window.__copied, document.querySelectorAll('body > textarea').length]), [[['copy', sample]], 0]);
  await page.clock.runFor(1500);
  await page.evaluate(() => {
    delete navigator.clipboard;
    delete document.execCommand;
  });
});

test('quick actions: the request text into the input, no learner message, the action reply', async () => {
  const page = startChat;
  const before = (await messages(page)).length;
  await page.click('.aic-quick-btn[data-action="review"]');
  assert.equal(await page.inputValue('#aic-input'), '');
  assert.equal(await page.evaluate(() => document.getElementById('aic-quick-actions-demo').style.display), 'none');
  assert.equal((await messages(page)).length, before);
  await page.clock.runFor(1400);
  assert.deepEqual((await messages(page)).at(-1), { who: 'ai', text: 'مراجعة الكود تبدو جيدة. ملاحظات:', lang: null });

  await page.evaluate(() => { document.getElementById('aic-quick-actions-demo').style.display = ''; });
  await page.click('.aic-quick-btn[data-action="fix"]');
  assert.equal(await page.inputValue('#aic-input'), 'أصلح الخطأ في هذا الكود');
  await page.clock.runFor(1400);
  const fix = await page.evaluate(() => {
    const last = [...document.querySelectorAll('#aic-messages > .aic-msg')].at(-1);
    return { lang: last.querySelector('.aic-code-lang').textContent, viewer: !!last.querySelector('.aic-cm-editor .CodeMirror') };
  });
  assert.deepEqual(fix, { lang: 'زملورا', viewer: true });
});

// Sending comes first on the second page, with the quick-action row still shown; the later
// cases there start from a cleared chat (which removes that row).
test('sending: by button and by Enter, Shift+Enter a new line, blank text ignored, each reply after 1400 ms', async () => {
  const page = chat;
  assert.equal(await page.evaluate(() => document.getElementById('aic-quick-actions-demo').style.display), '');
  const before = (await messages(page)).length;
  await page.fill('#aic-input', '   ');
  await page.click('#aic-send-btn');
  assert.equal((await messages(page)).length, before, 'spaces only send nothing');

  await page.fill('#aic-input', 'مَرْحَبًا <b>x</b>');
  await page.click('#aic-send-btn');
  let all = await messages(page);
  assert.deepEqual(all.at(-1), { who: 'user', text: 'مرحبا <b>x</b>', lang: null });
  assert.equal(await page.evaluate(() => document.querySelectorAll('#aic-messages b').length), 0, 'markup shown as text');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('aic-input').value, document.getElementById('aic-quick-actions-demo').style.display]), ['', 'none']);
  assert.equal(await typingShown(page), 'flex');
  assert.equal(await page.evaluate(() => document.getElementById('aic-messages').lastElementChild.id), 'aic-typing');
  await page.clock.runFor(1399);
  assert.equal((await messages(page)).length, before + 1, 'no reply before its delay');
  await page.clock.runFor(1);
  all = await messages(page);
  assert.deepEqual(all.at(-1), { who: 'ai', text: 'فهمت سؤالك! هذا موضوع مهم في بايثون.', lang: null });
  assert.equal(await typingShown(page), 'none');

  await page.click('#aic-input');
  await page.keyboard.type('سطر');
  await page.keyboard.press('Shift+Enter');
  await page.keyboard.type('ثان');
  assert.equal(await page.inputValue('#aic-input'), 'سطر\nثان');
  assert.equal((await messages(page)).length, before + 2, 'Shift+Enter does not send');
  await page.keyboard.press('Enter');
  assert.equal(await page.inputValue('#aic-input'), '', 'Enter sends and types no new line');
  assert.deepEqual((await messages(page)).at(-1), { who: 'user', text: 'سطر\nثان', lang: null });
  await page.clock.runFor(1400);
  assert.equal((await messages(page)).at(-1).who, 'ai');
});

test('code from the editor: trimmed, counted, attached with its label, the notice dismissed', async (t) => {
  const page = await clearedChat(t);
  await page.evaluate(() => { window._editorInstance = { getSelection: () => '\n\nprint(1)\nfor x in y:\n    print(x)\n\n' }; });
  await page.click('#aic-send-code-btn');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('aic-code-notice').style.display, document.getElementById('aic-code-notice-text').textContent]), ['flex', 'تم تحديد 3 سطر من المحرر']);
  await page.evaluate(() => { window._editorInstance = { getSelection: () => '   ' }; });
  await page.click('#aic-send-code-btn');
  assert.equal(await page.evaluate(() => document.getElementById('aic-code-notice').style.display), 'flex', 'a blank selection keeps the waiting code');
  await page.fill('#aic-input', 'ما هذا؟');
  await page.press('#aic-input', 'Enter');
  const last = await page.evaluate(() => {
    const msg = [...document.querySelectorAll('#aic-messages > .aic-msg')].at(-1);
    return { lang: msg.querySelector('.aic-code-lang').textContent, code: msg.querySelector('.aic-code-pre code').textContent, notice: document.getElementById('aic-code-notice').style.display };
  });
  assert.deepEqual(last, { lang: 'بايثون', code: 'print(1)\nfor x in y:\n    print(x)', notice: 'none' });

  await page.evaluate(() => { window._editorInstance = { getSelection: () => 'اطبع(1)' }; });
  await page.click('#aic-send-code-btn');
  await page.click('#aic-notice-dismiss');
  await page.fill('#aic-input', 'سؤال');
  await page.click('#aic-send-btn');
  assert.equal((await messages(page)).at(-1).lang, null, 'a dismissed selection is not attached');
});

test('clear, then send: the conversation gives way to one message, replies still come', async () => {
  const page = await clearedChat();
  await page.fill('#aic-input', 'أول');
  await page.click('#aic-send-btn');
  await page.click('#aic-clear-btn');
  const cleared = await page.evaluate(() => [...document.getElementById('aic-messages').children].map((el) => el.id || el.className));
  assert.deepEqual(cleared, ['aic-typing', 'aic-msg aic-msg-ai']);
  assert.deepEqual(await messages(page), [{ who: 'ai', text: 'تم مسح المحادثة. كيف يمكنني مساعدتك؟', lang: null }]);
  await page.clock.runFor(1400); // the reply already scheduled arrives after the clear message
  await page.fill('#aic-input', 'ثان');
  await page.click('#aic-send-btn');
  await page.clock.runFor(1400);
  assert.deepEqual((await messages(page)).map((m) => m.who), ['ai', 'ai', 'user', 'ai']);
});

test('chat zoom: steps of 10 held within 60 and 200, written on the panel', async () => {
  const page = await clearedChat();
  const read = () => page.evaluate(() => [document.getElementById('aic-zoom-label').textContent, document.getElementById('ai-chat-panel').style.getPropertyValue('--zoom')]);
  const main = await page.evaluate(() => window._mainZoom ?? 100);
  const start = Number((await read())[0].replace('%', ''));
  // Real clicks without Playwright's wait for the button to stand still between them.
  for (let z = start; z < 200; z += 10) await page.click('#aic-zoom-in', { force: true });
  assert.equal((await read())[0], '200%', 'each step a click');
  await page.click('#aic-zoom-in');
  assert.deepEqual(await read(), ['200%', (main / 100 * 2).toFixed(3)]);
  for (let z = 200; z > 60; z -= 10) await page.click('#aic-zoom-out', { force: true });
  assert.equal((await read())[0], '60%', 'each step a click');
  await page.click('#aic-zoom-out');
  assert.deepEqual(await read(), ['60%', (main / 100 * 0.6).toFixed(3)]);
});

test('bounds: text, a paste or a selection too long for a message is refused with a notice, the learner\'s text kept', async (t) => {
  const page = await clearedChat(t);
  const limitNotices = async () => (await messages(page)).filter((m) => m.who === 'ai' && m.text.includes('أطول مما تأخذه المحادثة')).map((m) => m.text);
  const tooLong = (n) => `رسالتك أطول مما تأخذه المحادثة: فيها ${n} حرف، والحد 4000 حرف. اختصرها ثم أرسلها.`;
  const big = 'سطر طويل '.repeat(1 << 14); // 147,456 letters: seconds of layout in the field

  // Into the field: a long paste, then one letter past the bound.
  await page.click('#aic-input');
  await page.keyboard.insertText(big);
  assert.equal(await page.inputValue('#aic-input'), '', 'the paste is refused whole');
  await page.keyboard.insertText('ب'.repeat(4000));
  await page.keyboard.insertText('ب');
  await page.keyboard.insertText('ب');
  assert.equal((await page.inputValue('#aic-input')).length, 4000);
  assert.deepEqual(await limitNotices(page), [tooLong(big.length), tooLong(4001)], 'a notice each, not repeated');

  // Sending: at the bound it goes, past it (a text put in another way) it stays with a notice.
  await page.click('#aic-send-btn');
  assert.equal((await messages(page)).at(-1).who, 'user');
  await page.clock.runFor(1400);
  const before = (await messages(page)).length;
  await page.evaluate(() => { document.getElementById('aic-input').value = 'ب'.repeat(4001); });
  await page.click('#aic-send-btn');
  assert.equal((await messages(page)).length, before + 1, 'one notice, no learner message');
  assert.equal((await limitNotices(page)).at(-1), tooLong(4001));
  assert.equal((await page.inputValue('#aic-input')).length, 4001, 'the text stays in the input');
  assert.equal(await typingShown(page), 'none', 'no reply comes');

  // A selection too long, by lines or by characters, leaves the waiting code as it was.
  await page.evaluate(() => { window._editorInstance = { getSelection: () => 'اطبع(1)' }; });
  await page.click('#aic-send-code-btn');
  for (const [selection, lines, chars] of [[Array.from({ length: 201 }, () => 'س = 1').join('\n'), 201, 201 * 6 - 1], ['س'.repeat(10001), 1, 10001]]) {
    await page.evaluate((value) => { window._editorInstance = { getSelection: () => value }; }, selection);
    await page.click('#aic-send-code-btn');
    assert.equal((await limitNotices(page)).at(-1), `الكود المحدد أطول مما تأخذه المحادثة: فيه ${lines} سطر و${chars} حرف، والحد 200 سطر و10000 حرف. حدد جزءا أقصر ثم أرسله.`);
    assert.equal(await page.evaluate(() => document.getElementById('aic-code-notice-text').textContent), 'تم تحديد 1 سطر من المحرر');
  }
  await page.fill('#aic-input', 'ما هذا؟');
  await page.click('#aic-send-btn');
  assert.equal(await page.evaluate(() => [...document.querySelectorAll('#aic-messages > .aic-msg')].at(-1).querySelector('.aic-code-pre code').textContent), 'اطبع(1)');
});
