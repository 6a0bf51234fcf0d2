// The colouring overlays of the chat's code viewers, built over the chat's own tables. They
// follow the main editor's overlays, except that the keyword overlay colours listed words
// inside string literals too.
import {
  ARABIC_TO_ENGLISH, PYTHON_ATOMS, PYTHON_BUILTINS, PYTHON_KEYWORDS, WORD_DELIMITERS, symbolChars,
} from './chat-tables.js';

const pythonWordOf = new Map(ARABIC_TO_ENGLISH);
const atoms = new Set(PYTHON_ATOMS);
const keywords = new Set(PYTHON_KEYWORDS);
const builtins = new Set(PYTHON_BUILTINS);
const delimiters = new Set(WORD_DELIMITERS);
const symbols = new Set(symbolChars);

function classOfPythonWord(word) {
  if (atoms.has(word)) return 'atom';
  if (keywords.has(word)) return 'keyword';
  if (builtins.has(word)) return 'builtin';
  return null;
}

export function chatClassOfWord(word) {
  const pythonWord = pythonWordOf.get(word);
  return classOfPythonWord(pythonWord === undefined ? word : pythonWord);
}

export function createChatOverlays() {
  const symbolOverlay = {
    token(stream) {
      return symbols.has(stream.next()) ? 'symbol-token' : null;
    },
  };
  const arabicOverlay = {
    token(stream) {
      if (stream.eatSpace()) return null;
      while (!stream.eol() && !delimiters.has(stream.peek())) stream.next();
      if (stream.current() === '') {
        stream.next();
        return null;
      }
      return chatClassOfWord(stream.current());
    },
  };
  return { symbolOverlay, arabicOverlay };
}
