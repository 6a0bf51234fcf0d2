// Translates the learner's Arabic-keyword Python into Python: every Arabic word of the keyword
// table that stands as a whole word in code becomes its Python word, and nothing else changes.
// String literals and comments are left exactly as written, except the replacement fields of
// f-strings (and t-strings), which are code. Line breaks are never added or removed, so line N
// of the output is line N of the input.
//
// translateArabicPython(source) -> text
//
// translateArabicPythonWithColumns(source) -> { text, columnMaps }
//   text:       the same text translateArabicPython gives.
//   columnMaps: one array per input line (split at "\n"; index 0 is line 1). Each array lists
//               the words replaced on that line, left to right, as
//               { column, length, editorColumn, editorLength }:
//               column/length       where the Python word stands in the translated line,
//               editorColumn/editorLength  where the Arabic word stands in the editor line.
//               Columns are 1-based and counted in UTF-16 code units, like the interpreter's
//               offsets.
// toEditorColumn(columnMaps, lineno, column) -> the editor column for a translated column:
//   a column inside a replaced word gives the start of the Arabic word; any other column,
//   one past a word's end included, keeps its distance from the word before it.
//
// The text is read once from left to right. Protected texts are never replaced by
// placeholders, so nothing the learner writes can be mistaken for one.

import { ARABIC_LIST_METHODS, ARABIC_TO_ENGLISH, WORD_DELIMITERS } from './keyword-table.js';

// Words grouped by their first code unit, so a word is matched in place without cutting it
// out of the text.
function byFirstUnit(rows) {
  const groups = new Map();
  for (const [arabic, python] of rows) {
    const first = arabic.charCodeAt(0);
    if (!groups.has(first)) groups.set(first, []);
    groups.get(first).push([arabic, python]);
  }
  return groups;
}

const WORDS = byFirstUnit(ARABIC_TO_ENGLISH);
const METHODS = byFirstUnit(ARABIC_LIST_METHODS);

// Character classes for the scan, indexed by UTF-16 code unit.
const WORD = 0; // part of a word
const DELIM = 1; // in WORD_DELIMITERS
const QUOTE = 2; // starts a string literal (and is a word character)
const HASH = 3; // starts a comment (and is a word character)
const DOT = 4; // full stop: a word character after which the list-method names count

const CLASS = new Uint8Array(0x10000);
for (const ch of WORD_DELIMITERS) CLASS[ch.charCodeAt(0)] = DELIM;
CLASS[0x22] = QUOTE;
CLASS[0x27] = QUOTE;
CLASS[0x23] = HASH;
CLASS[0x2e] = DOT;

const LF = 0x0a;
const CR = 0x0d;
const BACKSLASH = 0x5c;
const OPEN_BRACE = 0x7b;
const CLOSE_BRACE = 0x7d;

// String prefixes Python accepts, in any letter case.
const RAW = 1;
const FORMAT = 2;
const PREFIX_FLAGS = new Map([
  ['r', RAW], ['u', 0], ['b', 0], ['f', FORMAT], ['t', FORMAT],
  ['br', RAW], ['rb', RAW], ['fr', RAW | FORMAT], ['rf', RAW | FORMAT],
  ['tr', RAW | FORMAT], ['rt', RAW | FORMAT],
]);

// Deeper f-strings inside replacement fields are read as plain literals, so a pathological
// text cannot exhaust the stack.
const MAX_FIELD_NESTING = 32;

// Where a code scan runs: at top level, or in a replacement field of a single- or
// triple-quoted f-string.
const TOP = 0;
const FIELD_SINGLE = 1;
const FIELD_TRIPLE = 2;

export function translateArabicPython(source) {
  const text = asText(source);
  return applyReplacements(text, findReplacements(text));
}

export function translateArabicPythonWithColumns(source) {
  const text = asText(source);
  const replacements = findReplacements(text);
  return {
    text: applyReplacements(text, replacements),
    columnMaps: buildColumnMaps(text, replacements),
  };
}

export function toEditorColumn(columnMaps, lineno, column) {
  const words = Array.isArray(columnMaps) ? columnMaps[lineno - 1] : undefined;
  if (!words || typeof column !== 'number') return column;
  let shift = 0;
  for (const word of words) {
    if (column < word.column) break;
    if (column < word.column + word.length) return word.editorColumn;
    shift = word.editorColumn + word.editorLength - (word.column + word.length);
  }
  return column + shift;
}

// The first decimal digit of another script that stands in code, outside strings and
// comments: the interpreter cannot read it. { index, char } or null.
export function findForeignDigit(source) {
  const text = asText(source);
  const scan = { out: [], size: 0, literals: new Map(), unclosed: new Map(), foreignDigit: -1 };
  scanCode(text, 0, TOP, scan, 0);
  if (scan.foreignDigit < 0) return null;
  return { index: scan.foreignDigit, char: String.fromCodePoint(text.codePointAt(scan.foreignDigit)) };
}

// Where the comments and the texts outside any other text stand, as the scan sees them (a "#"
// inside a string starts no comment), each a flat list of start and end indices: a comment's
// end at its line break, a text's after its closing quotes (from its first quote: a prefix such
// as f is not in it). An unclosed text is none.
export function findCommentsAndTexts(source) {
  const scan = { out: [], size: 0, literals: new Map(), unclosed: new Map(), comments: [], texts: [] };
  scanCode(asText(source), 0, TOP, scan, 0);
  return { comments: scan.comments, texts: scan.texts };
}

const FOREIGN_DIGIT = /\p{Nd}/u;
const isAsciiDigit = (c) => c >= 0x30 && c <= 0x39;

// Only looked for when the scan asks for it (foreignDigit present); the earliest one wins,
// since a literal found unclosed is scanned again as code later.
function noteForeignDigits(s, start, end, scan) {
  if (scan.foreignDigit === undefined) return;
  for (let i = start; i < end; i++) {
    const c = s.charCodeAt(i);
    if (c < 0x80 || isAsciiDigit(c)) continue;
    const char = String.fromCodePoint(s.codePointAt(i));
    if (FOREIGN_DIGIT.test(char) && (scan.foreignDigit < 0 || i < scan.foreignDigit)) {
      scan.foreignDigit = i;
      return;
    }
  }
}

function asText(source) {
  return source == null ? '' : String(source);
}

// The replacements as a flat list of triples: source index, Arabic length, Python word.
function findReplacements(s) {
  // out: the triples found so far, in its first `size` entries. Dropping the words of an
  // unclosed literal only lowers `size`: shrinking the array itself would make the engine copy
  // it again and again as it regrows.
  const scan = { out: [], size: 0, literals: new Map(), unclosed: new Map() };
  scanCode(s, 0, TOP, scan, 0);
  scan.out.length = scan.size;
  return scan.out;
}

// Pieces are concatenated into chunks of some kilobytes, and the chunks joined at the end:
// joining every small piece, or concatenating them all into one long chain, measures slower.
const CHUNK_LENGTH = 16384;

function applyReplacements(s, out) {
  if (out.length === 0) return s;
  const chunks = [];
  let chunk = '';
  let last = 0;
  for (let r = 0; r < out.length; r += 3) {
    chunk += s.slice(last, out[r]) + out[r + 2];
    last = out[r] + out[r + 1];
    if (chunk.length > CHUNK_LENGTH) {
      chunks.push(chunk);
      chunk = '';
    }
  }
  chunks.push(chunk, s.slice(last));
  return chunks.join('');
}

function buildColumnMaps(s, out) {
  const maps = [[]];
  let lineStart = 0;
  let shift = 0;
  let nextBreak = s.indexOf('\n');
  for (let r = 0; r < out.length; r += 3) {
    const index = out[r];
    while (nextBreak !== -1 && nextBreak < index) {
      maps.push([]);
      lineStart = nextBreak + 1;
      shift = 0;
      nextBreak = s.indexOf('\n', lineStart);
    }
    const editorColumn = index - lineStart + 1;
    const python = out[r + 2];
    maps[maps.length - 1].push({
      column: editorColumn + shift,
      length: python.length,
      editorColumn,
      editorLength: out[r + 1],
    });
    shift += python.length - out[r + 1];
  }
  while (nextBreak !== -1) {
    maps.push([]);
    nextBreak = s.indexOf('\n', nextBreak + 1);
  }
  return maps;
}

// Scans code from i, translating words and stepping over literals and comments. At top level
// it runs to the end of the text. In a replacement field it stops at the first "}", "!" (not
// "!=") or ":" outside brackets and returns that index, or -1 when the field cannot be closed.
function scanCode(s, i, where, scan, nesting) {
  const n = s.length;
  let depth = 0;
  while (i < n) {
    const c = s.charCodeAt(i);
    const kind = CLASS[c];
    if (kind === WORD) {
      const start = i;
      i++;
      while (i < n && CLASS[s.charCodeAt(i)] === WORD) i++;
      noteForeignDigits(s, start, i, scan);
      if (i === n || CLASS[s.charCodeAt(i)] === DELIM) translateWord(s, start, i, scan);
      continue;
    }
    if (kind === DELIM) {
      if (where !== TOP) {
        if (c === LF || c === CR) {
          if (where === FIELD_SINGLE) return -1;
        } else if (c === 0x28 || c === 0x5b || c === OPEN_BRACE) {
          depth++;
        } else if (c === 0x29 || c === 0x5d) {
          if (depth > 0) depth--;
        } else if (c === CLOSE_BRACE) {
          if (depth === 0) return i;
          depth--;
        } else if (depth === 0 && (c === 0x3a || (c === 0x21 && s.charCodeAt(i + 1) !== 0x3d))) {
          return i;
        }
      }
      i++;
    } else if (kind === QUOTE) {
      const start = i;
      i = scanLiteral(s, i, scan, nesting);
      if (where === TOP && scan.texts && i > bodyStart(s, start)) scan.texts.push(start, i);
    } else if (kind === HASH) {
      const start = i;
      i = lineEnd(s, i);
      if (where === TOP && scan.comments) scan.comments.push(start, i);
    } else {
      i++;
    }
  }
  return where === TOP ? n : -1;
}

// A word [start, end) that ends at a delimiter or the end of the text.
function translateWord(s, start, end, scan) {
  const before = start === 0 ? DELIM : CLASS[s.charCodeAt(start - 1)];
  const table = before === DELIM ? WORDS : before === DOT ? METHODS : null;
  const candidates = table && table.get(s.charCodeAt(start));
  if (!candidates) return;
  const length = end - start;
  for (const [arabic, python] of candidates) {
    if (arabic.length === length && s.startsWith(arabic, start)) {
      add(scan, start, length, python);
      return;
    }
  }
}

function add(scan, start, length, python) {
  const { out } = scan;
  out[scan.size++] = start;
  out[scan.size++] = length;
  out[scan.size++] = python;
}

function lineEnd(s, i) {
  const n = s.length;
  while (i < n) {
    const c = s.charCodeAt(i);
    if (c === LF || c === CR) break;
    i++;
  }
  return i;
}

// Reads the literal whose first quote stands at q and returns the index after it. A literal
// that is never closed protects nothing: the scan goes on after its opening quotes, and any
// words its fields gave are dropped. When an enclosing f-string turns out unclosed, its text is
// scanned again as code; so the outcome of each literal inside a field is kept by position, no
// such literal is read twice, and nested unclosed f-strings cannot make the scan explode.
function scanLiteral(s, q, scan, nesting) {
  const { literals } = scan;
  const known = literals.size > 0 ? literals.get(q) : undefined;
  if (known !== undefined) {
    for (let w = 0; w < known.words.length; w += 3) add(scan, known.words[w], known.words[w + 1], known.words[w + 2]);
    return known.next;
  }
  const quote = s.charCodeAt(q);
  const body = bodyStart(s, q);
  const triple = body === q + 3;
  const flags = prefixFlags(s, q);
  const kept = scan.size;
  const end =
    flags & FORMAT && nesting < MAX_FIELD_NESTING
      ? scanFormattedBody(s, body, quote, triple, (flags & RAW) !== 0, false, scan, nesting + 1)
      : scanPlainBody(s, body, quote, triple, scan);
  if (end < 0) scan.size = kept;
  const next = end < 0 ? body : end;
  if (nesting > 0) {
    literals.set(q, { next, words: scan.size > kept ? scan.out.slice(kept, scan.size) : NO_WORDS });
  }
  return next;
}

const NO_WORDS = Object.freeze([]);

// Where the body of the literal whose first quote stands at q starts; an unclosed literal
// ends there, a closed one after it.
function bodyStart(s, q) {
  const quote = s.charCodeAt(q);
  return q + (s.charCodeAt(q + 1) === quote && s.charCodeAt(q + 2) === quote ? 3 : 1);
}

// The prefix is the whole run of word characters glued before the quote; a longer run (a name
// such as "xf") is no prefix, as in Python.
function prefixFlags(s, q) {
  let start = q;
  while (start > 0 && q - start < 3 && CLASS[s.charCodeAt(start - 1)] === WORD) start--;
  if (start === q || q - start > 2) return 0;
  return PREFIX_FLAGS.get(s.slice(start, q).toLowerCase()) ?? 0;
}

// Returns the index after the closing quote, or -1. A scan that reached the end of its line
// (or, triple-quoted, of the text) unclosed is kept as a range: a later scan of the same kind
// that steps onto it, at a character not escaped, ends the same way, so long runs of
// unclosed quotes cost one pass, not one pass each.
function scanPlainBody(s, start, quote, triple, scan) {
  const n = s.length;
  const kind = quote * 2 + (triple ? 1 : 0);
  const known = scan.unclosed.get(kind);
  let i = start;
  while (i < n) {
    if (known && i >= known.from && i <= known.to && (i === known.from || s.charCodeAt(i - 1) !== BACKSLASH)) {
      known.from = Math.min(known.from, start);
      return -1;
    }
    const c = s.charCodeAt(i);
    if (c === BACKSLASH) {
      i = afterEscape(s, i);
    } else if (c === quote) {
      if (!triple) return i + 1;
      if (s.charCodeAt(i + 1) === quote && s.charCodeAt(i + 2) === quote) return i + 3;
      i++;
    } else if ((c === LF || c === CR) && !triple) {
      return unclosedAt(scan, kind, start, i);
    } else {
      i++;
    }
  }
  return unclosedAt(scan, kind, start, n);
}

function unclosedAt(scan, kind, from, to) {
  const known = scan.unclosed.get(kind);
  if (known && known.to === to) known.from = Math.min(known.from, from);
  else scan.unclosed.set(kind, { from, to });
  return -1;
}

// A backslash takes the character after it; a backslash before CR LF takes both.
function afterEscape(s, i) {
  if (s.charCodeAt(i + 1) === CR && s.charCodeAt(i + 2) === LF) return i + 3;
  return i + 2;
}

// The literal text of an f-string, or (inSpec) a format specification. Returns the index after
// the closing quote, or for a specification the index of the "}" that ends it; -1 when the
// literal cannot be closed.
function scanFormattedBody(s, i, quote, triple, raw, inSpec, scan, nesting) {
  const n = s.length;
  while (i < n) {
    const c = s.charCodeAt(i);
    if (c === BACKSLASH) {
      const next = s.charCodeAt(i + 1);
      if (next === OPEN_BRACE || next === CLOSE_BRACE) {
        i++; // a brace keeps its meaning after a backslash
      } else if (!raw && next === 0x4e && s.charCodeAt(i + 2) === OPEN_BRACE) {
        i = namedEscapeEnd(s, i + 3, quote, triple); // \N{NAME} is no field
        if (i < 0) return -1;
      } else {
        i = afterEscape(s, i);
      }
    } else if (c === quote) {
      if (!triple) return inSpec ? -1 : i + 1;
      if (s.charCodeAt(i + 1) === quote && s.charCodeAt(i + 2) === quote) return inSpec ? -1 : i + 3;
      i++;
    } else if (c === LF || c === CR) {
      if (!triple) return -1;
      i++;
    } else if (c === OPEN_BRACE) {
      if (!inSpec && s.charCodeAt(i + 1) === OPEN_BRACE) {
        i += 2;
      } else {
        i = scanField(s, i + 1, quote, triple, raw, scan, nesting);
        if (i < 0) return -1;
      }
    } else if (c === CLOSE_BRACE) {
      if (inSpec) return i;
      i += s.charCodeAt(i + 1) === CLOSE_BRACE ? 2 : 1;
    } else {
      i++;
    }
  }
  return -1;
}

function namedEscapeEnd(s, i, quote, triple) {
  const n = s.length;
  while (i < n) {
    const c = s.charCodeAt(i);
    if (c === CLOSE_BRACE) return i + 1;
    if (c === quote || ((c === LF || c === CR) && !triple)) return -1;
    i++;
  }
  return -1;
}

// A replacement field from just after its "{": the expression (code), then a conversion after
// "!" and a format specification after ":", both left as written apart from the nested fields
// of the format specification. Returns the index after the closing "}", or -1.
function scanField(s, i, quote, triple, raw, scan, nesting) {
  let j = scanCode(s, i, triple ? FIELD_TRIPLE : FIELD_SINGLE, scan, nesting);
  if (j < 0) return -1;
  if (s.charCodeAt(j) === 0x21) {
    const n = s.length;
    j++;
    while (j < n) {
      const c = s.charCodeAt(j);
      if (c === 0x3a || c === CLOSE_BRACE) break;
      if (c === quote || c === LF || c === CR) return -1;
      j++;
    }
    if (j >= n) return -1;
  }
  if (s.charCodeAt(j) === 0x3a) {
    j = scanFormattedBody(s, j + 1, quote, triple, raw, true, scan, nesting);
    if (j < 0) return -1;
  }
  return j + 1;
}
