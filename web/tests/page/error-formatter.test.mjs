// window.ErrorFormatter in the page: installed before load, measuring its first caret after a
// cold load in the vendored code font, and reporting the interpreter's own errors.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// Notes, at the first text measurement on the page, which font it asked for, whether the code
// font was ready, and the glyph extents it got (which tell one font from another).
function recordFirstMeasurement() {
  window.__formatterAtContentLoaded = null;
  document.addEventListener('DOMContentLoaded', () => {
    const formatter = window.ErrorFormatter;
    window.__formatterAtContentLoaded = formatter ? Object.keys(formatter).sort() : null;
  });
  window.__firstMeasurement = null;
  const measureText = CanvasRenderingContext2D.prototype.measureText;
  CanvasRenderingContext2D.prototype.measureText = function measure(text) {
    if (!window.__firstMeasurement) {
      const glyphs = measureText.call(this, 'Mg');
      window.__firstMeasurement = {
        font: this.font,
        codeFontReady: document.fonts.check('14px "JetBrains Mono"'),
        extents: [glyphs.actualBoundingBoxAscent, glyphs.actualBoundingBoxDescent],
      };
    }
    return measureText.call(this, text);
  };
}

test('the first caret after a cold load is measured in the vendored code font', async (t) => {
  const page = await openPage(t, session, { initScripts: [recordFirstMeasurement] });
  const result = await page.evaluate(async () => {
    const line = 'اطبع("العدد هو: " + س';
    const source = `س = 5\n${line}\n`;
    const record = { type: 'SyntaxError', message: "'(' was never closed", lineno: 2, offset: 5, end_offset: 6, text: `${line}\n` };
    const report = window.ErrorFormatter.formatPythonError(record, source, true);
    const first = window.__firstMeasurement;

    // The reference: the same font once it is surely loaded, and the fallback it must not be.
    await document.fonts.load('14px "JetBrains Mono"');
    const context = document.createElement('canvas').getContext('2d');
    const extents = (font) => {
      context.font = font;
      const glyphs = context.measureText('Mg');
      return [glyphs.actualBoundingBoxAscent, glyphs.actualBoundingBoxDescent];
    };
    const codeFont = extents('14px "JetBrains Mono"');
    const fallback = extents('14px monospace');
    context.font = '14px "JetBrains Mono", "Fira Code", Consolas, monospace';
    const space = context.measureText(' ').width;
    const column = (count) => {
      const head = line.slice(0, count);
      const symbols = [...head].filter((ch) => '()[]{}"\'-*/+>#<=:,;'.includes(ch)).length;
      return Math.floor((context.measureText(head).width + (symbols * space) / 4) / space + 0.5);
    };
    return { report, first, codeFont, fallback, caretColumn: column(4), endColumn: column(5), installed: window.__formatterAtContentLoaded };
  });
  assert.deepEqual(result.installed, [
    'extractErrorInfo', 'formatPythonError', 'generateCaretLine', 'getVisualWidth', 'translateErrorType', 'translateMessage',
  ], 'installed when the front-end module is evaluated, before load');
  assert.equal(result.first.font, '14px "JetBrains Mono", "Fira Code", Consolas, monospace');
  assert.ok(result.first.codeFontReady, 'the code font is loaded before the first measurement');
  assert.notDeepEqual(result.codeFont, result.fallback, 'the glyph extents tell the code font from the fallback');
  assert.deepEqual(result.first.extents, result.codeFont, 'the first measurement drew with the code font');
  const tildes = '~'.repeat(Math.max(0, result.endColumn - result.caretColumn - 1));
  assert.equal(result.report, [
    '  السطر 2',
    '    اطبع("العدد هو: " + س',
    `    ${' '.repeat(result.caretColumn)}^${tildes}`,
    "خطأ نحوي: القوس '(' لم يغلق",
  ].join('\n'));
  assert.notEqual(result.caretColumn, 4, 'Arabic letters are measured, not counted as one space each');
});

test("the interpreter's own errors become Arabic reports", async (t) => {
  const page = await openPage(t, session);
  // The page runs programs in a worker; the interpreter is put on the page for this test.
  for (const url of ['/vendor/brython.js', '/vendor/brython_stdlib.js']) await page.addScriptTag({ url });
  const reports = await page.evaluate(() => ['x = 1\nprint "hi"\n', 'x = 1\nprint(y)\n', 'print((1\n'].map((source) => {
    try {
      __BRYTHON__.runPythonSource(source);
      return 'no error';
    } catch (error) {
      const { ErrorFormatter } = window;
      return ErrorFormatter.formatPythonError(ErrorFormatter.extractErrorInfo(error), source, true);
    }
  }));
  assert.deepEqual(reports, [
    '  السطر 2\n    print "hi"\n          ^~~~~\nخطأ نحوي: نقص أقواس في استدعاء `اطبع`. هل تقصد `اطبع(...)`؟',
    "خطأ في الاسم: الاسم 'y' غير معرف",
    "  السطر 1\n    print((1\n          ^~\nخطأ نحوي: القوس '(' لم يغلق",
  ]);
});
