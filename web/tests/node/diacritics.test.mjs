// Removal of Arabic diacritics: the text helper and the editor's beforeChange filter, driven
// with change records shaped like CodeMirror's.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { filterDiacriticsOnInput, stripDiacritics } from '../../src/language/diacritics.js';

const FATHA = '\u064E';
const SHADDA = '\u0651';
const HAMZA_ABOVE = '\u0654';

test('stripDiacritics removes every mark of the set, wherever it stands, and keeps letters and tatweel', () => {
  const cases = [
    [`ك${FATHA}ت${FATHA}ب${FATHA}`, 'كتب'],
    [`م${SHADDA}${FATHA}ر`, 'مر'],
    ['صحيح_لـ', 'صحيح_لـ'], // tatweel U+0640 is not a mark
    [`ا${HAMZA_ABOVE}`, 'ا'],
    ['\u0610\u061A\u064B\u065F\u0670\u06D6\u06ED', ''], // the bounds of each range
    ['\u060F\u061B\u061F\u0621\u0626\u064A\u0660\u066F\u06D5\u06EE', '\u060F\u061B\u061F\u0621\u0626\u064A\u0660\u066F\u06D5\u06EE'],
    ['print("x")\n\tأ، ب؛', 'print("x")\n\tأ، ب؛'],
    ['', ''],
  ];
  for (const [input, expected] of cases) assert.equal(stripDiacritics(input), expected, JSON.stringify(input));
  // Two calls in a row: the pattern keeps no position between them.
  assert.equal(stripDiacritics(`ب${FATHA}`), 'ب');
  assert.equal(stripDiacritics(`ب${FATHA}`), 'ب');
});

test('stripDiacritics gives the empty text for anything that is not text', () => {
  for (const value of [undefined, null, 0, 12, {}, ['ب'], true]) assert.equal(stripDiacritics(value), '');
  assert.equal(stripDiacritics(), '');
});

function change(text, origin) {
  const record = { from: { line: 0, ch: 1 }, to: { line: 0, ch: 3 }, text, origin, updates: [] };
  record.update = (...args) => record.updates.push(args);
  return record;
}

test('filterDiacriticsOnInput cleans typed and pasted lines in place and leaves clean changes alone', () => {
  const typed = change([FATHA], '+input');
  filterDiacriticsOnInput(null, typed);
  assert.deepEqual(typed.updates, [[typed.from, typed.to, [''], '+input']]);

  const pasted = change([`ك${FATHA}ت${FATHA}`, '', `ب${SHADDA}`], 'paste');
  filterDiacriticsOnInput(null, pasted);
  assert.deepEqual(pasted.updates, [[pasted.from, pasted.to, ['كت', '', 'ب'], 'paste']]);

  for (const clean of [change(['صحيح_لـ'], '+input'), change([''], '+delete'), change(['a', 'b'], 'paste')]) {
    filterDiacriticsOnInput(null, clean);
    assert.deepEqual(clean.updates, [], clean.text.join('|'));
  }
});

test('filterDiacriticsOnInput lets setValue through and survives changes it may not alter', () => {
  const loaded = change([`ب${FATHA}`], 'setValue');
  filterDiacriticsOnInput(null, loaded);
  assert.deepEqual(loaded.updates, []);

  const replayed = { from: {}, to: {}, text: [`ب${FATHA}`], origin: 'undo' }; // no update offered
  assert.doesNotThrow(() => filterDiacriticsOnInput(null, replayed));
  assert.doesNotThrow(() => filterDiacriticsOnInput(null, { from: {}, to: {}, origin: '+input' }));
});
