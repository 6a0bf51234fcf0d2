// The Arabic vocabulary: exact code points of every table word, the word classes, and the
// character classes that the translator and the colouring share.
import test from 'node:test';
import assert from 'node:assert/strict';
import {
  ARABIC_LIST_METHODS,
  ARABIC_TO_ENGLISH,
  PYTHON_ATOMS,
  PYTHON_BUILTINS,
  PYTHON_KEYWORDS,
  WORD_DELIMITERS,
  arabicDiacriticsPattern,
  symbolChars,
} from '../../src/language/keyword-table.js';

// Row order matters: it is the order the translator applies. Code points guard against
// look-alike letters (hamza forms, alef maksura, tatweel).
const EXPECTED_ROWS = `
0627 0637 0628 0639 print|0627 062F 062E 0644 input|0625 0630 0627 if|0648 0625 0644 0627 else
0648 0625 0644 0627 005F 0625 0630 0627 elif|0644 0643 0644 for|0637 0627 0644 0645 0627 while
0639 0631 0641 def|0635 0646 0641 class|0623 0631 062C 0639 return
0627 0633 062A 0648 0631 062F import|0645 0646 from|062D 0627 0648 0644 try
0627 0644 062A 0642 0637 except|0623 062E 064A 0631 0627 finally|0627 0631 0641 0639 raise
0645 0639 with|0623 0643 0645 0644 continue|0623 0648 0642 0641 break|0645 0631 0631 pass
0641 064A in|0644 064A 0633 not|0648 and|0623 0648 or|0635 062D 064A 062D True
062E 0637 0623 False|0644 0627 0634 064A 0621 None|0637 0648 0644 len|0646 0637 0627 0642 range
0646 0648 0639 type|0635 062D 064A 062D 005F 0644 0640 int|0639 0634 0631 064A float|0646 0635 str
0642 0627 0626 0645 0629 list|0642 0627 0645 0648 0633 dict|0645 062C 0645 0648 0639 0629 set
0631 062A 0628 sorted|0623 0642 0635 0649 max|0623 062F 0646 0649 min|0645 062C 0645 0648 0639 sum
0644 0627 0645 062F 0627 lambda|0639 0627 0645 global|063A 064A 0631 005F 0645 062D 0644 064A nonlocal
0623 0646 062A 062C yield`;

const codePoints = (word) =>
  [...word].map((ch) => ch.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')).join(' ');

test('the table holds the 44 rows in order with their exact code points', () => {
  const expected = EXPECTED_ROWS.trim().split(/[|\n]/).map((row) => row.trim());
  const actual = ARABIC_TO_ENGLISH.map(([arabic, python]) => `${codePoints(arabic)} ${python}`);
  assert.deepEqual(actual, expected);
});

test('the table is one-to-one and every Python word has a class', () => {
  const arabic = new Set(ARABIC_TO_ENGLISH.map(([a]) => a));
  const python = new Set(ARABIC_TO_ENGLISH.map(([, p]) => p));
  assert.equal(arabic.size, 44);
  assert.equal(python.size, 44);
  for (const word of python) {
    assert.ok(PYTHON_KEYWORDS.has(word) || PYTHON_BUILTINS.has(word), word);
  }
  const classes = { keyword: 0, atom: 0, builtin: 0 };
  for (const word of python) {
    if (PYTHON_ATOMS.has(word)) classes.atom++;
    else if (PYTHON_KEYWORDS.has(word)) classes.keyword++;
    else classes.builtin++;
  }
  assert.deepEqual(classes, { keyword: 26, atom: 3, builtin: 15 });
  // The built-in set is exactly the table's built-in names.
  assert.deepEqual(
    [...PYTHON_BUILTINS].sort(),
    [...python].filter((w) => !PYTHON_KEYWORDS.has(w)).sort(),
  );
});

test('the word sets', () => {
  assert.equal(PYTHON_KEYWORDS.size, 35);
  for (const word of ['as', 'assert', 'async', 'await', 'del', 'is']) assert.ok(PYTHON_KEYWORDS.has(word));
  assert.deepEqual([...PYTHON_ATOMS].sort(), ['False', 'None', 'True']);
  for (const atom of PYTHON_ATOMS) assert.ok(PYTHON_KEYWORDS.has(atom));
});

test('look-alike words are different words', () => {
  const lookup = new Map(ARABIC_TO_ENGLISH);
  const cases = [
    ['وإلا', 'else'],
    ['وإلا_إذا', 'elif'],
    ['صحيح', 'True'],
    ['صحيح_لـ', 'int'],
    ['و', 'and'],
    ['وإلا_', undefined],
    ['صحيح_ل', undefined], // without the tatweel
    ['أدخل', undefined], // hamza-carrying alef
    ['اطبَع', undefined], // with a fatha
    ['اقصى', undefined], // bare alef for the hamza form
    ['أقصي', undefined], // yeh for alef maksura
  ];
  for (const [word, python] of cases) assert.equal(lookup.get(word), python, word);
});

test('the list methods are a separate table of six', () => {
  assert.deepEqual(
    ARABIC_LIST_METHODS.map(([a, p]) => `${codePoints(a)} ${p}`),
    [
      '0625 0636 0627 0641 0629 append',
      '0625 062F 0631 0627 062C insert',
      '062D 0630 0641 remove',
      '0625 0632 0627 0644 0629 pop',
      '0641 0647 0631 0633 index',
      '062A 0631 062A 064A 0628 sort',
    ],
  );
  const tableWords = new Set(ARABIC_TO_ENGLISH.map(([a]) => a));
  for (const [arabic] of ARABIC_LIST_METHODS) assert.ok(!tableWords.has(arabic), arabic);
});

test('word delimiters: 25 white-space and 22 punctuation characters, nothing else', () => {
  const whiteSpace = [
    0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x20, 0xa0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
    0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200a, 0x2028, 0x2029, 0x202f, 0x205f, 0x3000, 0xfeff,
  ].map((cp) => String.fromCodePoint(cp));
  const punctuation = [...'()[]{},;:=+-*/%&|^!<>?'];
  assert.deepEqual([...WORD_DELIMITERS].sort(), [...whiteSpace, ...punctuation].sort());
  for (const ch of ['.', '"', "'", '#', '\\', '_', '\u060C', '\u061B', '\u061F', '\u0640', '\u200C', '\u200D', '@', '~', '$']) {
    assert.ok(!WORD_DELIMITERS.has(ch), `U+${codePoints(ch)} is a word character`);
  }
});

test('symbol characters', () => {
  assert.deepEqual([...symbolChars].sort(), [...'()[]{}"\'-*/+>#<'].sort());
  for (const ch of '=:,.%!&|^?') assert.ok(!symbolChars.has(ch), ch);
});

test('the diacritics pattern removes exactly the 57 marks, everywhere', () => {
  const removed = [];
  for (let cp = 0x0600; cp <= 0x06ff; cp++) {
    const ch = String.fromCodePoint(cp);
    if (ch.replace(arabicDiacriticsPattern, '') === '') removed.push(cp);
  }
  const expected = [];
  const range = (a, b) => { for (let cp = a; cp <= b; cp++) expected.push(cp); };
  range(0x0610, 0x061a);
  range(0x064b, 0x065f);
  range(0x0670, 0x0670);
  range(0x06d6, 0x06ed);
  assert.deepEqual(removed, expected);
  assert.equal(expected.length, 57);
  assert.equal('اَطْبَعْ(مُرَحَّبًا)'.replace(arabicDiacriticsPattern, ''), 'اطبع(مرحبا)');
  assert.equal('صحيح_لـ أ إ ئ ء ، ؛ ؟'.replace(arabicDiacriticsPattern, ''), 'صحيح_لـ أ إ ئ ء ، ؛ ؟');
});

test('the shared sets cannot be changed', () => {
  for (const set of [PYTHON_KEYWORDS, PYTHON_BUILTINS, PYTHON_ATOMS, WORD_DELIMITERS, symbolChars]) {
    const size = set.size;
    assert.throws(() => set.add('x'), TypeError);
    assert.throws(() => set.delete([...set][0]), TypeError);
    assert.throws(() => set.clear(), TypeError);
    assert.equal(set.size, size);
  }
  assert.throws(() => ARABIC_TO_ENGLISH.push(['x', 'y']), TypeError);
  assert.throws(() => { ARABIC_TO_ENGLISH[0][1] = 'x'; }, TypeError);
});
