// window.ErrorFormatter in the page: installed before load, measuring its first caret after a
// cold load in the vendored code font, and reporting the interpreter's own errors.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// Notes, at the first text measurement on the page, which font it asked for, whether the code
// font was ready, and what the code font's name gave then. The yardstick: the code font is
// monospaced, so with a proportional fallback behind its name, a run of narrow letters measures
// as wide as a run of wide ones only when the code font draws them. (Glyph boxes come in whole
// pixels on some machines, and a monospaced fallback can be as wide as the code font.)
function recordFirstMeasurement() {
  window.__formatterAtContentLoaded = null;
  document.addEventListener('DOMContentLoaded', () => {
    const formatter = window.ErrorFormatter;
    window.__formatterAtContentLoaded = formatter ? Object.keys(formatter).sort() : null;
  });
  window.__firstMeasurement = null;
  const measureText = CanvasRenderingContext2D.prototype.measureText;
  // The widths of a run of 'i' and of 'M' in a font.
  window.__runWidths = (font) => {
    const context = document.createElement('canvas').getContext('2d');
    context.font = font;
    return ['i', 'M'].map((letter) => measureText.call(context, letter.repeat(40)).width);
  };
  CanvasRenderingContext2D.prototype.measureText = function measure(text) {
    if (!window.__firstMeasurement) {
      window.__firstMeasurement = {
        font: this.font,
        codeFontReady: document.fonts.check('14px "JetBrains Mono"'),
        runs: window.__runWidths('14px "JetBrains Mono", sans-serif'),
      };
    }
    return measureText.call(this, text);
  };
}

test('the first caret after a cold load is measured in the vendored code font', async (t) => {
  const page = await openPage(t, session, { initScripts: [recordFirstMeasurement] });
  const result = await page.evaluate(async () => {
    // لا is one joined letter in every Arabic font, so the measured column differs from the count.
    const line = 'لاعب("العدد هو: " + س';
    const source = `س = 5\n${line}\n`;
    const record = { type: 'SyntaxError', message: "'(' was never closed", lineno: 2, offset: 5, end_offset: 6, text: `${line}\n` };
    const report = window.ErrorFormatter.formatPythonError(record, source, true);
    const first = window.__firstMeasurement;

    // The reference: the same runs once the code font is surely loaded, and in the fallback alone.
    await document.fonts.load('14px "JetBrains Mono"');
    const codeFont = window.__runWidths('14px "JetBrains Mono", sans-serif');
    const fallback = window.__runWidths('14px sans-serif');
    const context = document.createElement('canvas').getContext('2d');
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
  assert.notEqual(result.fallback[0], result.fallback[1], 'the fallback is proportional, so the runs can tell');
  assert.equal(result.codeFont[0], result.codeFont[1], 'the code font draws both runs alike');
  assert.deepEqual(result.first.runs, result.codeFont, 'the code font was in use at the first measurement');
  const tildes = '~'.repeat(Math.max(0, result.endColumn - result.caretColumn - 1));
  assert.equal(result.report, [
    '  السطر 2',
    '    لاعب("العدد هو: " + س',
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
