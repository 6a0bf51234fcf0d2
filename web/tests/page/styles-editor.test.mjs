// The code editor's styles over the real page and a real CodeMirror editor: code metrics
// that follow the zoom (the line-height factor grows with it too), the gutter's side and
// width, the editor's gutter-side padding, line-box padding, alignment and selection colours
// in both directions, shared metrics of editor, gutter and terminal, secondary cursors and
// symbol spacing; plus screenshots of the editor for a person to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { after, before, startSession, test } from '../support/harness.mjs';
import { openStylePage, setView } from '../support/style-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const MM = 96 / 25.4;
const near = (actual, expected, what, tolerance = 0.05) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} != ${expected}`);
const nearColour = (actual, expected, what) =>
  assert.ok(actual.every((v, i) => Math.abs(v - expected[i]) <= (i === 3 ? 0.02 : 2)), `${what}: ${actual} != ${expected}`);

// What the sheet should give the main editor at each zoom and direction.
function expectedView(zoom, direction) {
  const gutterSide = 34 * zoom + 6;
  const rtl = direction === 'rtl';
  return {
    fontSize: 18 * zoom,
    // the factor is 1.5 × zoom, applied to the already zoomed font size
    lineHeight: 18 * zoom * 1.5 * zoom,
    gutterWidth: 34 * zoom,
    paddingRight: rtl ? gutterSide : 0,
    paddingLeft: rtl ? 0 : gutterSide,
    lineBoxRight: 1 * MM,
    lineBoxLeft: 2 * MM,
    direction,
    textAlign: rtl ? 'right' : 'left',
    gutterBorderLeft: rtl ? '1px solid rgba(255, 255, 255, 0.08)' : '0px none rgb(154, 163, 182)',
    gutterBorderRight: rtl ? '0px none rgb(154, 163, 182)' : '1px solid rgba(0, 0, 0, 0.15)',
    selection: rtl ? [30, 76, 58, 0.65] : [80, 161, 79, 0.25],
    nativeSelection: rtl ? [30, 76, 58, 0.8] : [80, 161, 79, 0.25],
    scrollDirection: direction,
  };
}

function measureView(page) {
  return page.evaluate(() => {
    const px = (value) => parseFloat(value);
    const cm = window.__cm;
    cm.setSelection({ line: 0, ch: 0 }, { line: 1, ch: 4 });
    const editor = cm.getWrapperElement();
    const line = editor.querySelector('pre.CodeMirror-line');
    const container = document.getElementById('editor-container');
    const gutter = document.getElementById('arabic-line-numbers');
    const row = gutter.querySelector('.arabic-line-number');
    const selected = editor.querySelector('.CodeMirror-selected');
    const terminal = document.getElementById('terminal-content');
    const output = document.createElement('div');
    output.className = 'terminal-line terminal-block';
    output.textContent = 'مرحبا';
    terminal.replaceChildren(output);
    const e = getComputedStyle(editor);
    const l = getComputedStyle(line);
    const g = getComputedStyle(gutter);
    const gutterBox = gutter.getBoundingClientRect();
    const containerBox = container.getBoundingClientRect();
    return {
      fontSize: px(e.fontSize),
      lineHeight: px(e.lineHeight),
      lineFontSize: px(l.fontSize),
      lineLineHeight: px(l.lineHeight),
      rowFontSize: px(getComputedStyle(row).fontSize),
      rowLineHeight: px(getComputedStyle(row).lineHeight),
      terminalFontSize: px(getComputedStyle(output).fontSize),
      terminalLineHeight: px(getComputedStyle(output).lineHeight),
      gutterWidth: px(g.width),
      gutterAtRight: Math.abs(gutterBox.right - containerBox.right) < 0.5,
      gutterAtLeft: Math.abs(gutterBox.left - containerBox.left) < 0.5,
      gutterTop: gutterBox.top - containerBox.top,
      gutterBorderLeft: g.borderLeft,
      gutterBorderRight: g.borderRight,
      paddingRight: px(e.paddingRight),
      paddingLeft: px(e.paddingLeft),
      lineBoxRight: px(l.paddingRight),
      lineBoxLeft: px(l.paddingLeft),
      direction: e.direction,
      textAlign: e.textAlign,
      lineBidi: l.unicodeBidi,
      selection: window.__rgba(getComputedStyle(selected).backgroundColor),
      nativeSelection: window.__rgba(getComputedStyle(line, '::selection').backgroundColor),
      nativeSelectionText: getComputedStyle(line, '::selection').color,
      scrollDirection: getComputedStyle(editor.querySelector('.CodeMirror-scroll')).direction,
      sizerDirection: getComputedStyle(editor.querySelector('.CodeMirror-sizer')).direction,
      scrollOverflow: getComputedStyle(editor.querySelector('.CodeMirror-scroll')).overflow,
    };
  });
}

// One page for the whole file: the values at load come first, the content changes last.
test('code editor styles', async (t) => {
  const page = await openStylePage(t, session);
  await t.test('root values before the workbench writes them', async () => {
    const atLoad = await page.evaluate(() => {
      const s = getComputedStyle(window.__cm.getWrapperElement());
      const root = getComputedStyle(document.documentElement);
      return {
        fontSize: s.fontSize,
        lineHeight: parseFloat(s.lineHeight),
        footer: getComputedStyle(document.querySelector('.footer')).height,
        theme: [root.getPropertyValue('--bg-primary'), root.getPropertyValue('--accent'), root.getPropertyValue('--selection-ltr')],
        background: s.backgroundColor,
        colour: s.color,
      };
    });
    assert.equal(atLoad.fontSize, '14px');
    near(atLoad.lineHeight, 14 * 1.55, 'line height at load');
    assert.equal(atLoad.footer, '28px');
    assert.deepEqual(atLoad.theme, ['#2b303c', '#4fb3ff', 'rgba(80, 161, 79, .25)']);
    assert.equal(atLoad.background, 'rgb(48, 53, 64)', 'the theme beats the generic editor background');
    assert.equal(atLoad.colour, 'rgb(171, 178, 191)');
  });
  for (const zoom of [1, 2, 0.75]) {
    for (const direction of ['rtl', 'ltr']) {
      await t.test(`zoom ${zoom} ${direction}`, async () => {
        await setView(page, { zoom, direction });
        const got = await measureView(page);
        const want = expectedView(zoom, direction);
        for (const key of ['fontSize', 'lineHeight', 'gutterWidth', 'paddingRight', 'paddingLeft', 'lineBoxRight', 'lineBoxLeft']) {
          near(got[key], want[key], key);
        }
        // editor lines, gutter rows and terminal lines share one font size and line height
        for (const key of ['lineFontSize', 'rowFontSize', 'terminalFontSize']) near(got[key], want.fontSize, key);
        for (const key of ['lineLineHeight', 'rowLineHeight', 'terminalLineHeight']) near(got[key], want.lineHeight, key);
        assert.equal(got.direction, want.direction);
        assert.equal(got.textAlign, want.textAlign);
        // Right to left each line takes its first letter's direction; left to right every line runs from the left.
        assert.equal(got.lineBidi, direction === 'rtl' ? 'plaintext' : 'isolate');
        assert.equal(got.gutterBorderLeft, want.gutterBorderLeft);
        assert.equal(got.gutterBorderRight, want.gutterBorderRight);
        assert.equal(direction === 'rtl' ? got.gutterAtRight : got.gutterAtLeft, true, 'gutter side');
        assert.equal(got.gutterTop, 0);
        nearColour(got.selection, want.selection, 'selection');
        nearColour(got.nativeSelection, want.nativeSelection, 'native selection');
        assert.equal(got.nativeSelectionText, 'rgb(255, 255, 255)');
        assert.equal(got.scrollDirection, want.scrollDirection);
        assert.equal(got.sizerDirection, 'ltr');
        assert.equal(got.scrollOverflow, 'hidden scroll');
      });
    }
  }
  await t.test('switching back to right to left restores every right-to-left value', async () => {
    await setView(page, { zoom: 1, direction: 'ltr' });
    await setView(page, { zoom: 1, direction: 'rtl' });
    const got = await measureView(page);
    const want = expectedView(1, 'rtl');
    near(got.paddingRight, want.paddingRight, 'paddingRight');
    near(got.paddingLeft, 0, 'paddingLeft');
    assert.ok(got.gutterAtRight);
    assert.equal(got.gutterBorderLeft, want.gutterBorderLeft);
    nearColour(got.selection, want.selection, 'selection');
  });
  await t.test('300%: 54 px code with a line-height factor of 4.5, an 84 px footer', async () => {
    await setView(page, { zoom: 3, direction: 'rtl' });
    const at300 = await page.evaluate(() => {
      const s = getComputedStyle(window.__cm.getWrapperElement());
      return { fontSize: s.fontSize, lineHeight: parseFloat(s.lineHeight), footer: getComputedStyle(document.querySelector('.footer')).height };
    });
    assert.equal(at300.fontSize, '54px');
    near(at300.lineHeight, 54 * 4.5, 'factor 4.5 at 300%');
    assert.equal(at300.footer, '84px');
  });
  await t.test('screenshots of the editor in both directions at 100% and 300%', async () => {
    const dir = fileURLToPath(new URL('../../../build/screenshots/', import.meta.url));
    mkdirSync(dir, { recursive: true });
    for (const zoom of [1, 3]) {
      for (const direction of ['rtl', 'ltr']) {
        await setView(page, { zoom, direction });
        await page.evaluate(() => window.__cm.setSelection({ line: 0, ch: 2 }, { line: 0, ch: 8 }));
        const path = `${dir}editor-${direction}-${zoom * 100}.png`;
        await page.locator('.editor-area').screenshot({ path });
      }
    }
    await page.screenshot({ path: `${dir}page-ltr-300.png` });
    console.log(`editor screenshots in ${dir}`);
  });
  await t.test('secondary cursors stay hidden; symbol spans keep only the first margin of a run', async () => {
    await setView(page, { zoom: 1, direction: 'rtl' });
    const got = await page.evaluate(() => {
      const cm = window.__cm;
      // Brackets as symbol spans, the way the colouring overlay marks them.
      cm.addOverlay({
        token(stream) {
          if ('()[]'.includes(stream.peek())) { stream.next(); return 'symbol-token'; }
          while (!stream.eol() && !'()[]'.includes(stream.peek())) stream.next();
          return null;
        },
      });
      cm.focus();
      // The library draws a secondary cursor where the cursor stands on a bidi jump; walk
      // the cursor along a mixed line and keep every one it draws.
      cm.setValue('print اطبع x');
      const secondary = [];
      for (let ch = 0; ch <= 12; ch += 1) {
        cm.setCursor({ line: 0, ch });
        for (const el of cm.getWrapperElement().querySelectorAll('.CodeMirror-secondarycursor')) secondary.push(getComputedStyle(el).display);
      }
      cm.setValue('( ( ) )\nx[0]');
      const margins = (lineNo) => [...cm.getWrapperElement().querySelectorAll('pre.CodeMirror-line')[lineNo].querySelectorAll('.cm-symbol-token')]
        .map((span) => { const s = getComputedStyle(span); return [s.marginRight, s.marginLeft]; });
      return {
        secondaryCount: secondary.length,
        secondaryShown: secondary.some((display) => display !== 'none'),
        line0: margins(0),
        line1: margins(1),
      };
    });
    assert.ok(got.secondaryCount >= 1, 'the library draws a secondary cursor');
    assert.equal(got.secondaryShown, false);
    // Margins as [right, left]; in a right-to-left line the start margin is the right one.
    const zero = ['0px', '0px'];
    const spaced = (m) => m !== '0px';
    // "( ( ) )": the first "(" is its line's first element (no start margin, an end margin);
    // every later bracket follows a symbol span, with or without a space between: none.
    assert.equal(got.line0.length, 4);
    assert.equal(got.line0[0][0], '0px');
    assert.ok(spaced(got.line0[0][1]));
    for (const m of got.line0.slice(1)) assert.deepEqual(m, zero);
    // "x[0]": "[" follows the name's span (both margins); "]" follows the number's span and
    // is the last element (start margin only).
    assert.equal(got.line1.length, 2);
    assert.ok(spaced(got.line1[0][0]) && spaced(got.line1[0][1]), `[ ${got.line1[0]}`);
    assert.ok(spaced(got.line1[1][0]), `] ${got.line1[1]}`);
    assert.equal(got.line1[1][1], '0px');
  });
});
