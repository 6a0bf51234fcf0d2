// The chat panel's logic: its colouring overlays, the code label, diacritic removal,
// escaping, the canned replies, zoom steps and copying with its fallback.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { copyText } from '../../src/learning/chat/chat-copy.js';
import { createChatOverlays } from '../../src/learning/chat/chat-overlays.js';
import { demoReplies, quickActionText, replyFor } from '../../src/learning/chat/chat-replies.js';
import { detectCodeLang, escHtml, removeHarakat } from '../../src/learning/chat/chat-text.js';
import { aicZoomFactor, stepAicZoom } from '../../src/learning/chat/chat-zoom.js';

test('detectCodeLang: listed words as whole words give زملورا, anything else بايثون', () => {
  const cases = [
    ['اطبع("مرحبا")', 'زملورا'],
    ['print("hello")\nfor x in range(3):\n    print(x)', 'بايثون'],
    ['اسماء = ["علي"]', 'زملورا'],
    ['س = عدد_صحيح(ادخل())', 'زملورا'],
    ['my_اطبع_x = 1', 'بايثون'], // joined by underscores inside an identifier
    ['اطبعها()', 'بايثون'], // joined to further letters
    ['اطبع2 = 1', 'بايثون'], // joined to a digit
    ['xمن = 1', 'بايثون'], // a Latin letter counts too
    ['x = 1 # من هنا', 'زملورا'],
    ['إذا س:', 'بايثون'], // the hamza form is not in the list
    ['', 'بايثون'],
  ];
  for (const [code, label] of cases) assert.equal(detectCodeLang(code), label, code);
});

test('removeHarakat removes its marks and keeps the ones the editor filter alone removes', () => {
  const removed = [0x064B, 0x0650, 0x065F, 0x0670, 0x06D6, 0x06DC, 0x06DF, 0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06ED];
  const kept = [0x0610, 0x061A, 0x06DD, 0x06DE, 0x06E5, 0x06E6, 0x06E9, 0x064A];
  for (const cp of removed) assert.equal(removeHarakat(`ب${String.fromCodePoint(cp)}ت`), 'بت', cp.toString(16));
  for (const cp of kept) {
    const text = `ب${String.fromCodePoint(cp)}ت`;
    assert.equal(removeHarakat(text), text, cp.toString(16));
  }
  assert.equal(removeHarakat('مَرْحَبًا'), 'مرحبا');
});

test('escHtml escapes & < > and the double quote, not the single quote', () => {
  assert.equal(escHtml('<b a="1">\'x\' & y</b>'), '&lt;b a=&quot;1&quot;&gt;\'x\' &amp; y&lt;/b&gt;');
});

test('canned replies: each key, the generic one for any other key, request texts', () => {
  assert.deepEqual(Object.keys(demoReplies), ['explain', 'fix', 'exercise', 'optimize', 'review', 'generic']);
  assert.match(replyFor('explain'), /حلقة لكل اسم/);
  assert.match(replyFor('fix'), /class="aic-code-lang">زملورا</);
  assert.match(replyFor('fix'), /اطبع\(f&quot;مرحبا، \{اسم\}&quot;\)/);
  for (const key of ['nothing', 'toString', '__proto__']) assert.equal(replyFor(key), demoReplies.generic, key);
  assert.deepEqual(['explain', 'fix', 'exercise', 'optimize', 'review', 'x'].map(quickActionText), [
    'اشرح لي هذا الكود', 'أصلح الخطأ في هذا الكود', 'اعمل لي تمرين على هذا الكود', '', '', '',
  ]);
});

test('chat zoom: steps of 10 within 60 to 200, factor with three decimals', () => {
  assert.deepEqual([[200, 10], [190, 10], [60, -10], [70, -10], [130, -10]].map(([z, d]) => stepAicZoom(z, d)), [200, 200, 60, 60, 120]);
  assert.equal(aicZoomFactor(150, 130), '1.950');
  assert.equal(aicZoomFactor(undefined, 130), '1.300');
  assert.equal(aicZoomFactor(100, 60), '0.600');
});

test('the chat keyword overlay colours words inside strings too', () => {
  const { arabicOverlay, symbolOverlay } = createChatOverlays();
  const tokens = (overlay, line) => {
    const out = [];
    const stream = {
      string: line, pos: 0, start: 0,
      eol() { return this.pos >= this.string.length; },
      peek() { return this.string[this.pos]; },
      next() { return this.string[this.pos++]; },
      eatSpace() { const s = this.pos; while (/\s/.test(this.string[this.pos] ?? '')) this.pos += 1; return this.pos > s; },
      current() { return this.string.slice(this.start, this.pos); },
    };
    while (!stream.eol()) {
      stream.start = stream.pos;
      const style = overlay.token(stream);
      if (style) out.push(`${stream.current()}:${style}`);
    }
    return out;
  };
  assert.deepEqual(tokens(arabicOverlay, 'اطبع("نص اطبع ")'), ['اطبع:builtin', 'اطبع:builtin']);
  assert.deepEqual(tokens(symbolOverlay, 'ا("")'), ['(:symbol-token', '":symbol-token', '":symbol-token', '):symbol-token']);
  assert.deepEqual(tokens(arabicOverlay, 'صحيح لكل طول while مرحبا'), ['صحيح:atom', 'لكل:keyword', 'طول:builtin', 'while:keyword']);
});

// A document stand-in that records the text area fallback.
function fakeDocument(copyResult) {
  const log = [];
  const doc = {
    body: { appendChild: (el) => log.push(['append', el.value]) },
    createElement: () => ({
      style: {},
      setAttribute() {},
      select() { log.push(['select']); },
      remove() { log.push(['remove']); },
    }),
    execCommand: (command) => { log.push(['exec', command]); if (copyResult instanceof Error) throw copyResult; return copyResult; },
  };
  return { doc, log };
}

test('copy: the clipboard first, the text area when it refuses or is missing', async () => {
  const written = [];
  let { doc, log } = fakeDocument(true);
  assert.equal(await copyText('a', { navigator: { clipboard: { writeText: async (t) => { written.push(t); } } }, document: doc }), 'clipboard');
  assert.deepEqual(written, ['a']);
  assert.deepEqual(log, []);

  for (const navigator of [{ clipboard: { writeText: async () => { throw new Error('denied'); } } }, {}, undefined]) {
    ({ doc, log } = fakeDocument(true));
    assert.equal(await copyText('كود', { navigator, document: doc }), 'fallback');
    assert.deepEqual(log, [['append', 'كود'], ['select'], ['exec', 'copy'], ['remove']]);
  }
  ({ doc, log } = fakeDocument(new Error('no copy')));
  assert.equal(await copyText('x', { navigator: {}, document: doc }), 'failed');
  assert.deepEqual(log.at(-1), ['remove'], 'the text area is removed after a failed copy');
});
