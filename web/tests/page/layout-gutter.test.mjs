// The line-number gutter beside the main editor: one row per line as tall as the line is
// drawn, a wrapped line with one tall row, rows that follow deletions, a direction toggle
// and a zoom change, one rebuild for many requests, and scrolling in step with the editor.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// Lets the delayed rebuilds (up to 100 ms) and the next frames pass.
const settle = (page) => page.evaluate(() => new Promise((resolve) => {
  setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(resolve)), 150);
}));

// Each row against its line: number, height and top on screen (first character of the line).
const compareRows = (page) => page.evaluate(() => {
  const editor = window._editorInstance;
  const rows = [...document.getElementById('arabic-line-numbers').children];
  const lines = [];
  for (let line = 0; line < editor.lineCount(); line += 1) {
    const first = editor.charCoords({ line, ch: 0 }, 'window');
    const end = editor.charCoords({ line, ch: null }, 'window');
    lines.push({ top: first.top, height: Math.max(end.bottom, first.bottom) - first.top });
  }
  const offsets = rows.map((row, i) => {
    const box = row.getBoundingClientRect();
    return lines[i] ? Math.max(Math.abs(box.height - lines[i].height), Math.abs(box.top - lines[i].top)) : Infinity;
  });
  return {
    count: rows.length,
    lines: lines.length,
    texts: rows.map((row) => row.textContent),
    classes: [...new Set(rows.map((row) => row.className))],
    worst: Math.max(0, ...offsets),
    heights: rows.map((row) => row.getBoundingClientRect().height),
    defaultHeight: editor.defaultTextHeight(),
  };
});

const numbers = (count) => Array.from({ length: count }, (_, i) => String(i + 1));

function assertRowsMatch(seen, count, message) {
  assert.equal(seen.count, count, `${message}: rows`);
  assert.equal(seen.lines, count, `${message}: lines`);
  assert.deepEqual(seen.texts, numbers(count), `${message}: numbering`);
  assert.deepEqual(seen.classes, ['arabic-line-number']);
  assert.ok(seen.worst < 0.6, `${message}: rows line up with their lines (worst ${seen.worst} px)`);
}

const setText = (page, text) => page.evaluate((value) => window._editorInstance.setValue(value), text);

test('rows follow the lines: a wrapped line, deletions, a direction toggle and a zoom change', async (t) => {
  const page = await openPage(t, session);
  await settle(page);
  assertRowsMatch(await compareRows(page), 1, 'the first sample');

  await setText(page, '');
  await settle(page);
  let seen = await compareRows(page);
  assertRowsMatch(seen, 1, 'an empty document');
  assert.ok(Math.abs(seen.heights[0] - seen.defaultHeight) < 0.6, 'one line of text tall');

  const long = 'اطبع("طويل") '.repeat(60);
  await setText(page, ['أ = 1', long, 'ب = 2', '', 'ج = 3'].join('\n'));
  await settle(page);
  seen = await compareRows(page);
  assertRowsMatch(seen, 5, 'a wrapped line');
  assert.ok(seen.heights[1] >= 3 * seen.defaultHeight - 1, `the wrapped line's row is tall (${seen.heights[1]} px)`);

  // Deleting lines 1..3 (the wrapped one among them) renumbers the rest without gaps.
  await page.evaluate(() => window._editorInstance.replaceRange('', { line: 1, ch: 0 }, { line: 4, ch: 0 }));
  await settle(page);
  assertRowsMatch(await compareRows(page), 2, 'after deleting');

  await setText(page, ['أ = 1', long, 'ب = 2'].join('\n'));
  await page.click('#toggle-direction-btn');
  await settle(page);
  seen = await compareRows(page);
  assertRowsMatch(seen, 3, 'left to right');
  const sides = await page.evaluate(() => {
    const gutter = document.getElementById('arabic-line-numbers').getBoundingClientRect();
    const host = document.getElementById('editor-container').getBoundingClientRect();
    return [Math.round(gutter.left - host.left), Math.round(host.right - gutter.right)];
  });
  assert.equal(sides[0], 0, 'the gutter moves to the left edge');

  const before = seen.heights[1];
  await page.click('#zoom-in');
  await page.click('#zoom-in');
  await settle(page);
  seen = await compareRows(page);
  assertRowsMatch(seen, 3, 'zoomed in');
  assert.notEqual(seen.heights[1], before, 'the rows were measured again');
});

test('the gutter scrolls in step with the editor without a rebuild; many requests make one rebuild', async (t) => {
  const page = await openPage(t, session);
  await setText(page, Array.from({ length: 90 }, (_, i) => (i % 9 === 5 ? 'س '.repeat(200) : `اطبع(${i})`)).join('\n'));
  await settle(page);
  assertRowsMatch(await compareRows(page), 90, 'a long document');

  const rebuilds = await page.evaluate(() => new Promise((resolve) => {
    const gutter = document.getElementById('arabic-line-numbers');
    const marked = gutter.children[50];
    let records = 0;
    new MutationObserver((list) => { records += list.filter((record) => record.type === 'childList').length; })
      .observe(gutter, { childList: true });
    window._editorInstance.scrollTo(null, 1500);
    setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() => {
      const afterScroll = { records, same: gutter.children[50] === marked, top: gutter.scrollTop, editorTop: window._editorInstance.getScrollInfo().top };
      // A rebuild that finds nothing changed writes nothing, so the frames asked for are counted.
      const asked = [];
      const ask = window.requestAnimationFrame;
      window.requestAnimationFrame = (callback) => { asked.push(callback); return ask.call(window, callback); };
      for (let i = 0; i < 10; i += 1) window.dispatchEvent(new Event('resize'));
      window.requestAnimationFrame = ask;
      requestAnimationFrame(() => requestAnimationFrame(() => resolve({ ...afterScroll, afterResize: asked.length })));
    })), 50);
  }));
  assert.deepEqual([rebuilds.records, rebuilds.same], [0, true], 'scrolling moves the rows, it does not rebuild them');
  assert.equal(rebuilds.top, rebuilds.editorTop);
  assert.equal(rebuilds.editorTop, 1500);
  assert.equal(rebuilds.afterResize, 1, 'ten requests in one frame ask for one rebuild');
  assertRowsMatch(await compareRows(page), 90, 'scrolled');
});
