// What a run keeps of a long output: its first and last lines within their bounds, whatever
// the sizes of the texts it arrives in, and the count of the lines left out between them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { createOutputKeeper } from '../../src/runner/output-keeper.js';

const numbered = (from, to) => Array.from({ length: to - from }, (_, i) => `${from + i}\n`).join('');

// Feeds text in pieces of `size` code units (0: whole).
function keep(bounds, text, size = 0) {
  const keeper = createOutputKeeper(bounds);
  if (size === 0) keeper.push(text);
  else for (let at = 0; at < text.length; at += size) keeper.push(text.slice(at, at + size));
  return keeper.kept();
}

describe('createOutputKeeper', () => {
  const small = { headLines: 3, headUnits: 1000, tailLines: 4, tailUnits: 1000 };
  const cases = [
    { name: 'a short output is kept whole', bounds: small, text: numbered(0, 7), expect: { text: numbered(0, 7), omittedLines: 0 } },
    { name: 'a long one keeps its first and last lines', bounds: small, text: numbered(0, 100), expect: { text: numbered(0, 3) + numbered(96, 100), omittedAt: numbered(0, 3).length, omittedLines: 93 } },
    { name: 'a last line without its end counts as a line', bounds: small, text: `${numbered(0, 99)}99`, expect: { text: `${numbered(0, 3)}${numbered(96, 99)}99`, omittedLines: 93 } },
    { name: 'bounded by length too, cut after a line end', bounds: { headLines: 100, headUnits: 10, tailLines: 100, tailUnits: 12 }, text: 'aaaa\nbbbb\ncccc\n' + 'x'.repeat(50) + '\nyyyy\nzzzz\n', expect: { text: 'aaaa\nbbbb\nyyyy\nzzzz\n', omittedLines: 2 } },
    { name: 'one line longer than the bounds is cut inside it', bounds: { headLines: 10, headUnits: 4, tailLines: 10, tailUnits: 4 }, text: 'abcdefghijkl', expect: { text: 'abcdijkl', omittedAt: 4, omittedLines: 0, omittedUnits: 4 } },
  ];
  for (const { name, bounds, text, expect } of cases) {
    test(name, () => {
      for (const size of [0, 1, 3, 7, 64]) {
        const kept = keep(bounds, text, size);
        for (const [key, value] of Object.entries(expect)) assert.equal(kept[key], value, `${key}, pieces of ${size}`);
      }
    });
  }

  test('a flood keeps its bounds however long it goes on', () => {
    const keeper = createOutputKeeper({ headLines: 10, headUnits: 1 << 20, tailLines: 1000, tailUnits: 1 << 20 });
    const piece = '1\n'.repeat(50000);
    for (let i = 0; i < 200; i += 1) keeper.push(piece);
    const kept = keeper.kept();
    assert.equal(kept.text.length, 2 * (10 + 1000));
    assert.equal(kept.omittedLines, 200 * 50000 - 1010);
    assert.equal(kept.omittedAt, 20);
  });
});
