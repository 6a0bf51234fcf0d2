// A very long line in the terminal and in the editor: the terminal draws it in pieces that
// hold the whole text and copy as one line; the editor shows its first characters and a mark
// for the rest that shows more on each click, while the document keeps every character.
import assert from 'node:assert/strict';
import { describe, openPage, sharedPage, test } from '../support/harness.mjs';
import { bundlePage, serveBundle } from '../support/page-bundle.mjs';

const EXPORTS = {
  showRunOutput: 'workbench/terminal/terminal.js',
  showRunProblem: 'workbench/terminal/terminal.js',
  LINE_PIECE_CHARS: 'workbench/terminal/terminal-lines.js',
  LONG_LINE_CHARS: 'workbench/editor/editor-long-lines.js',
};

let page;
sharedPage(async (t, session) => {
  const bundle = await bundlePage({ exports: EXPORTS });
  page = await openPage(t, session, { open: false });
  await serveBundle(page, bundle, { stubInterpreter: true });
  await page.goto(session.url('/index.html'), { waitUntil: 'load' });
  await page.waitForFunction(() => window._editorInstance && window.__appExports);
  return page;
});

const frames = () => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(resolve));
}));

describe('the terminal', () => {
  // What the terminal holds after the given draw: the text of the element the draw made, its
  // pieces' lengths, and the selection's text when the whole element is selected.
  const drawn = (kind, lines) => page.evaluate(([how, text]) => {
    const { showRunOutput, showRunProblem } = window.__appExports;
    if (how === 'output') showRunOutput(text, 'تم');
    else showRunProblem({ errorOutput: text.join('\n') });
    const host = document.getElementById('terminal-content');
    const element = how === 'output' ? host.querySelector('.terminal-block') : host;
    const selection = getSelection();
    selection.selectAllChildren(element);
    const copied = selection.toString();
    selection.removeAllRanges();
    return {
      text: how === 'output' ? element.textContent : [...host.children].map((line) => line.textContent),
      pieces: [...element.querySelectorAll('.terminal-line-piece')].map((piece) => piece.textContent.length),
      copied,
    };
  }, [kind, lines]);

  test('a printed line longer than a piece is drawn in pieces and copies whole', async () => {
    const size = await page.evaluate(() => window.__appExports.LINE_PIECE_CHARS);
    const long = Array.from({ length: size / 2 }, (_, i) => String(i % 10)).join(',').padEnd(size * 2 + 5, 'x');
    const lines = ['قبل', long, '', 'بعد'];
    const shape = await drawn('output', lines);
    assert.equal(shape.text, lines.join('\n'));
    assert.deepEqual(shape.pieces, [size, size, 5]);
    assert.equal(shape.copied.replace(/\n$/, ''), lines.join('\n'));
  });

  test('lines up to a piece long are drawn as they were, one text', async () => {
    const size = await page.evaluate(() => window.__appExports.LINE_PIECE_CHARS);
    const lines = ['أ'.repeat(size), 'ب'];
    const shape = await drawn('output', lines);
    assert.equal(shape.text, lines.join('\n'));
    assert.deepEqual(shape.pieces, []);
  });

  test('a long line of the error stream, and a character that must not be cut', async () => {
    const size = await page.evaluate(() => window.__appExports.LINE_PIECE_CHARS);
    // A character of two halves straddles the first cut: it stays in one piece.
    const long = `${'a'.repeat(size - 1)}😀${'b'.repeat(size)}`;
    const shape = await drawn('error', ['Traceback', long, '   ']);
    assert.deepEqual(shape.text, ['Traceback', long]);
    assert.deepEqual(shape.pieces, [size + 1, size]);
  });

  test('a page drawing a 10 MB line still answers and keeps it whole', async () => {
    const result = await page.evaluate(() => {
      const line = 'a'.repeat(10_000_000);
      window.__appExports.showRunOutput([line], 'تم');
      const block = document.querySelector('#terminal-content .terminal-block');
      return { length: block.textContent.length, pieces: block.querySelectorAll('.terminal-line-piece').length };
    });
    await frames();
    assert.deepEqual(result, { length: 10_000_000, pieces: 1000 });
  });
});

describe('the editor', () => {
  const state = () => page.evaluate(() => {
    const editor = window._editorInstance;
    const mark = document.querySelector('.CodeMirror .cm-long-line-mark');
    const drawn = document.querySelector('.CodeMirror-code .CodeMirror-line');
    return {
      length: editor.getValue().length,
      mark: mark?.textContent ?? null,
      drawnLength: drawn?.textContent.length ?? 0,
    };
  });

  test('a long line shows its start and a mark; each click on the mark shows more', async () => {
    const size = await page.evaluate(() => window.__appExports.LONG_LINE_CHARS);
    const text = `بيانات = [${'1, '.repeat(size)}]`;
    await page.evaluate((t) => window._editorInstance.setValue(t), text);
    await frames();
    const first = await state();
    assert.equal(first.length, text.length);
    const hidden = text.length - size;
    assert.equal(first.mark, `… ${hidden.toLocaleString('en-US')} حرفا أخرى في هذا السطر (انقر لإظهار المزيد)`);
    assert.ok(first.drawnLength < size + first.mark.length + 10, String(first.drawnLength));

    await page.dispatchEvent('.CodeMirror .cm-long-line-mark', 'mousedown');
    await frames();
    const second = await state();
    assert.equal(second.mark, `… ${(hidden - size).toLocaleString('en-US')} حرفا أخرى في هذا السطر (انقر لإظهار المزيد)`);

    // Typing in the shown part keeps the mark; the document keeps every character.
    await page.evaluate(() => {
      const editor = window._editorInstance;
      editor.setCursor({ line: 0, ch: 3 });
      editor.replaceSelection('7', 'end', '+input');
    });
    await frames();
    const typed = await state();
    assert.equal(typed.length, text.length + 1);
    assert.equal(typed.mark, second.mark);
    assert.equal(await page.evaluate(() => window._editorInstance.getValue().slice(-4)), '1, ]');
  });

  test('a folded line is ordered from its shown part: the cursor moves through it as through a short line', async () => {
    const size = await page.evaluate(() => window.__appExports.LONG_LINE_CHARS);
    const figures = await page.evaluate((n) => {
      const editor = window._editorInstance;
      const shown = `بيانات = [${'12, '.repeat(n)}`.slice(0, n);
      const text = shown + '7, '.repeat(n * 20);
      const movesThrough = (value) => {
        editor.setValue(value);
        editor.setCursor({ line: 0, ch: 0 });
        const at = [];
        for (let i = 0; i < 30; i += 1) {
          editor.execCommand('goCharLeft');
          at.push(editor.getCursor().ch);
        }
        return at;
      };
      const short = movesThrough(shown);
      const long = movesThrough(text);
      // The line's ordering as the cursor and the drawing read it, and the shown part's own.
      const ordered = () => {
        const order = editor.getLineHandle(0).order;
        return { spans: order.length, reaches: Math.max(...order.map((span) => span.to)) };
      };
      const spansOf = (part) => window.CodeMirror.bidiOrdering(part, 'rtl').length;
      const folded = ordered();
      editor.setCursor({ line: 0, ch: 5 });
      editor.replaceSelection('3', 'end', '+input');
      const typed = ordered();
      document.querySelector('.CodeMirror .cm-long-line-mark').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, cancelable: true }));
      const more = ordered();
      return {
        short, long, folded, typed, more, length: text.length + 1, shownSpans: spansOf(shown), moreSpans: spansOf(editor.getLine(0).slice(0, 2 * n + 1)),
      };
    }, size);
    assert.deepEqual(figures.long, figures.short);
    assert.equal(figures.folded.reaches, figures.length - 1);
    assert.ok(figures.folded.spans <= figures.shownSpans + 1, `${figures.folded.spans} spans against ${figures.shownSpans} of the shown part`);
    assert.equal(figures.typed.reaches, figures.length);
    assert.ok(figures.typed.spans <= figures.folded.spans + 2, `${figures.typed.spans} after a key`);
    assert.equal(figures.more.reaches, figures.length);
    assert.ok(figures.more.spans > figures.shownSpans + 2 && figures.more.spans <= figures.moreSpans + 1, `${figures.more.spans} once more is shown, against ${figures.moreSpans}`);
  });

  test('a pasted long line is folded too, and a short document shows no mark', async () => {
    const size = await page.evaluate(() => window.__appExports.LONG_LINE_CHARS);
    await page.evaluate(() => window._editorInstance.setValue('اطبع(1)\n'));
    await frames();
    assert.equal((await state()).mark, null);
    await page.evaluate((n) => {
      const editor = window._editorInstance;
      editor.setCursor({ line: 1, ch: 0 });
      editor.replaceSelection(`س = "${'ب'.repeat(n * 3)}"`, 'end', 'paste');
    }, size);
    await frames();
    const pasted = await state();
    assert.ok(pasted.mark?.startsWith('… '), String(pasted.mark));
    assert.equal(pasted.length, 'اطبع(1)\n'.length + size * 3 + 6);
  });
});
