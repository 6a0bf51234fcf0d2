// What one key costs in the real main editor, by counts rather than clocks: the colouring
// overlays read a long line (a pasted data list) a bounded number of times per character,
// and a key in a document drawn whole rewrites only the gutter rows that changed.
import assert from 'node:assert/strict';
import { openPage, sharedPage, test } from '../support/harness.mjs';

// One page for both cases: each puts a text of its own in the editor.
let page;
sharedPage(async (t, session) => { page = await openPage(t, session); });

const settle = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)));
}));

// A data list of numbers and quoted names on one line, about 22,000 characters.
const dataLine = `بيانات = [${Array.from({ length: 3000 }, (_, i) => (i % 5 === 0 ? `"اسم${i}"` : String(i * 7))).join(', ')}]`;

test('a long line: the editor holds it, and its colouring reads each character a few times', async () => {
  await page.evaluate((text) => window._editorInstance.setValue(`${text}\nاطبع(بيانات)`), dataLine);
  await settle(page);
  await page.evaluate(() => {
    const editor = window._editorInstance;
    editor.focus();
    editor.setCursor(0, 5000);
  });
  await page.keyboard.press('Digit7');
  await settle(page);

  // Every overlay the editor runs, over the line it holds, through CodeMirror's own stream on
  // a text that counts its character reads; a scan that starts over at every word reads the
  // line's start again for each of its thousands of words, and is stopped once past the bound.
  const result = await page.evaluate(() => {
    const editor = window._editorInstance;
    const line = editor.getLine(0);
    const bound = 20 * line.length;
    let reads = 0;
    const count = (n = 1) => {
      reads += n;
      if (reads > bound) throw new Error('past the bound');
    };
    const counted = new Proxy(Object(line), {
      get(target, key) {
        if (typeof key === 'string' && /^\d+$/.test(key)) {
          count();
          return line[key];
        }
        if (key === 'length') return line.length;
        const value = line[key];
        if (typeof value !== 'function') return value;
        return (...args) => {
          count();
          return value.apply(line, args);
        };
      },
    });
    const perOverlay = [];
    for (const { mode } of editor.state.overlays) {
      reads = 0;
      const stream = new window.CodeMirror.StringStream(counted, 4);
      try {
        while (!stream.eol()) {
          stream.start = stream.pos;
          mode.token(stream, true);
          if (stream.pos === stream.start) throw new Error('a token that reads nothing');
        }
        perOverlay.push(reads / line.length);
      } catch (error) {
        perOverlay.push(String(error.message));
      }
    }
    return { length: line.length, typed: line.slice(5000, 5001), perOverlay };
  });
  assert.ok(result.length > 20000, `the line is whole (${result.length} characters)`);
  assert.equal(result.typed, '7', 'the key was typed into the line');
  assert.equal(result.perOverlay.length, 3, 'the three colouring overlays are installed');
  for (const [i, perCharacter] of result.perOverlay.entries()) {
    assert.equal(typeof perCharacter, 'number', `overlay ${i + 1}: ${perCharacter}`);
    assert.ok(perCharacter <= 20, `overlay ${i + 1} reads each character ${perCharacter} times`);
  }
});

test('a key in a document drawn whole rewrites only the gutter rows that changed', async () => {
  const text = Array.from({ length: 90 }, (_, i) => (i % 10 === 9 ? `اطبع("${'سطر طويل يلتف '.repeat(20)}")` : `اطبع(${i})`)).join('\n');
  await page.evaluate((value) => window._editorInstance.setValue(value), text);
  await settle(page);
  const writes = await page.evaluate(async () => {
    const editor = window._editorInstance;
    const gutter = document.getElementById('arabic-line-numbers');
    const seen = [];
    const observer = new MutationObserver((records) => seen.push(...records));
    observer.observe(gutter, { childList: true, subtree: true, attributes: true, characterData: true });
    editor.focus();
    editor.setCursor(45, 0);
    const counts = {};
    // A character within a line, then a line break that moves every wrapped line below it.
    for (const [name, key] of [['character', 'ب'], ['line break', '\n']]) {
      seen.length = 0;
      editor.replaceSelection(key, 'end', '+input');
      await new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); });
      // Rows added, removed, or with a changed style or number.
      const rows = new Set();
      for (const record of seen) {
        if (record.target === gutter) {
          for (const node of [...record.addedNodes, ...record.removedNodes]) rows.add(node);
        } else if (record.type === 'attributes' && record.attributeName === 'style' && record.target.parentNode === gutter) {
          rows.add(record.target);
        } else if (record.type !== 'attributes') {
          rows.add(record.target.nodeType === Node.TEXT_NODE ? record.target.parentNode : record.target);
        }
      }
      counts[name] = {
        changed: rows.size,
        rows: gutter.children.length,
        lines: editor.lineCount(),
      };
    }
    observer.disconnect();
    return counts;
  });
  assert.deepEqual([writes.character.rows, writes['line break'].rows], [90, 91], 'a row for every line');
  assert.ok(writes.character.changed <= 2, `a typed character changes ${writes.character.changed} rows`);
  // The new last row, and the rows of the wrapped lines that moved down by one.
  assert.ok(writes['line break'].changed <= 2 + 2 * Math.ceil(45 / 10), `a line break changes ${writes['line break'].changed} rows`);
});
