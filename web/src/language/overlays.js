// The colouring overlays of the code editors: one marks symbol characters, the other classes
// whole words (Arabic keywords by their Python word, English Python words directly). Both are
// stateless: CodeMirror runs an overlay one line at a time with a fresh stream.
import {
  ARABIC_TO_ENGLISH, PYTHON_ATOMS, PYTHON_BUILTINS, PYTHON_KEYWORDS, WORD_DELIMITERS, symbolChars,
} from './keyword-table.js';

const pythonWordOf = new Map(ARABIC_TO_ENGLISH);

// "atom", "keyword" or "builtin" for a Python word, tested in that order (the atoms are
// keywords too); null for any other word.
function classOfPythonWord(word) {
  if (PYTHON_ATOMS.has(word)) return 'atom';
  if (PYTHON_KEYWORDS.has(word)) return 'keyword';
  if (PYTHON_BUILTINS.has(word)) return 'builtin';
  return null;
}

export function classOfWord(word) {
  const pythonWord = pythonWordOf.get(word);
  if (pythonWord !== undefined) return classOfPythonWord(pythonWord);
  return classOfPythonWord(word);
}

// A quote at index v is escaped by one backslash before it, but not by two.
function isEscaped(line, v) {
  if (v === 0) return false;
  if (v === 1) return line[0] === '\\';
  return line[v - 1] === '\\' && line[v - 2] !== '\\';
}

// A scan of one line for string literals, advanced by advanceTo(pos): whether position pos
// lies inside a literal opened earlier on the line. Single, double and tripled quotes; the
// look-ahead for a tripled quote may read past pos, and skipping it may carry the scan past
// pos. Positions must not go back: a later pos continues from where the scan stopped.
function stringScan(line) {
  const scan = { line, pos: 0, i: 0, open: false, quote: '', tripled: false }; // pos: the last asked
  scan.advanceTo = (pos) => {
    let { i, open, quote, tripled } = scan;
    for (; i < pos; i += 1) {
      const ch = line[i];
      if (open) {
        if (ch !== quote || isEscaped(line, i)) continue;
        if (!tripled) {
          open = false;
        } else if (line[i + 1] === quote && line[i + 2] === quote) {
          open = false;
          i += 2;
        }
      } else if ((ch === '"' || ch === "'") && !isEscaped(line, i)) {
        open = true;
        quote = ch;
        tripled = line[i + 1] === ch && line[i + 2] === ch;
        if (tripled) i += 2;
      }
    }
    Object.assign(scan, { i, open, quote, tripled });
    return open;
  };
  return scan;
}

// CodeMirror runs an overlay through a line from its start, token by token, so the scan of
// the line being coloured is carried from one token to the next instead of starting over at
// every word: started over, a long line (a pasted data list) costs the square of its length.
let lineScan = stringScan('');

function insideStringAt(line, pos) {
  if (lineScan.line !== line || pos < lineScan.pos) lineScan = stringScan(line);
  lineScan.pos = pos;
  return lineScan.advanceTo(pos);
}

// Two-character operators drawn as one token: the symbol spacing then puts no gap between
// their characters (a gap invites the learner to type `> =`, which is an error).
export const WHOLE_OPERATORS = Object.freeze(['==', '!=', '<=', '>=', '//', '**', '+=', '-=']);

// The whole operator that starts at position pos of the line, or null.
export function operatorAt(line, pos) {
  const pair = line.slice(pos, pos + 2);
  return WHOLE_OPERATORS.includes(pair) ? pair : null;
}

// Every symbol character carries "symbol-token" on top of the Python mode's classes,
// inside strings and comments too; a whole operator holding one is a single such token.
export const symbolTokenOverlay = {
  token(stream) {
    const operator = operatorAt(stream.string, stream.pos);
    if (operator) {
      stream.next();
      stream.next();
      return [...operator].some((ch) => symbolChars.has(ch)) ? 'symbol-token' : null;
    }
    const ch = stream.next();
    return symbolChars.has(ch) ? 'symbol-token' : null;
  },
};

// Added as an opaque overlay, so a styled word loses the Python mode's classes. A word is a
// run up to white space or a punctuation delimiter; a word that merely contains a table word
// is consumed whole and never coloured in part.
export const arabicKeywordOverlay = {
  token(stream) {
    if (stream.eatSpace()) return null;
    if (insideStringAt(stream.string, stream.pos)) {
      stream.next();
      return null;
    }
    while (!stream.eol() && !WORD_DELIMITERS.has(stream.peek())) stream.next();
    const word = stream.current();
    if (word === '') {
      stream.next();
      return null;
    }
    return classOfWord(word);
  },
};

// Each level of a line's indentation (four spaces, or a tab) as a token of its own, so the
// style sheet can tint the levels and a level reads plainly; the two classes alternate, since
// equal neighbouring tokens would be drawn as one.
export const indentLevelOverlay = {
  token(stream) {
    const indentEnd = stream.string.search(/[^ \t]|$/);
    if (stream.pos < indentEnd) {
      const level = stream.pos === 0 ? 0 : stream.string.slice(0, stream.pos).replace(/\t/g, '    ').length / 4;
      if (stream.match('    ') || stream.match('\t')) return `indent-level indent-level-${level % 2 === 0 ? 'odd' : 'even'}`;
    }
    stream.skipToEnd();
    return null;
  },
};
