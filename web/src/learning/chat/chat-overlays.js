// The colouring overlays of the chat's code viewers, over the language layer's tables. They
// follow the main editor's overlays, except that the keyword overlay colours listed words
// inside string literals too and each symbol character is a token of its own.
import { WORD_DELIMITERS, symbolChars } from '../../language/keyword-table.js';
import { classOfWord } from '../../language/overlays.js';

export function createChatOverlays() {
  const symbolOverlay = {
    token(stream) {
      return symbolChars.has(stream.next()) ? 'symbol-token' : null;
    },
  };
  const arabicOverlay = {
    token(stream) {
      if (stream.eatSpace()) return null;
      while (!stream.eol() && !WORD_DELIMITERS.has(stream.peek())) stream.next();
      if (stream.current() === '') {
        stream.next();
        return null;
      }
      return classOfWord(stream.current());
    },
  };
  return { symbolOverlay, arabicOverlay };
}
