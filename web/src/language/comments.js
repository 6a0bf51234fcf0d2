// The learner's code without its notes, read by the translator's own scan, so a "#" inside
// a string or an f-string is kept: without its comments, and without the texts that stand
// alone as statements (lone-texts.js), which hold no code either. Every line stays where it
// was: a comment's text goes up to the line break, a lone text leaves only its line breaks.
import { findLoneTexts } from './lone-texts.js';
import { findCommentsAndTexts } from './translator.js';

export function stripComments(source) {
  const text = source == null ? '' : String(source);
  return withoutRanges(text, findCommentsAndTexts(text).comments, []);
}

// Where the code's notes stand, found in one scan, for the views below to share:
// { text, comments, loneTexts }, each list of start and end indices.
export function codeNotes(source) {
  const text = source == null ? '' : String(source);
  const { comments, texts } = findCommentsAndTexts(text);
  return { text, comments, loneTexts: findLoneTexts(text, comments, texts) };
}

// The code without its comments and with its lone texts blanked.
export function stripCommentsAndLoneTexts(source, notes = codeNotes(source)) {
  return withoutRanges(notes.text, notes.comments, notes.loneTexts);
}

// The code with its lone texts blanked and its comments kept.
export function blankLoneTexts(source, notes = codeNotes(source)) {
  return withoutRanges(notes.text, [], notes.loneTexts);
}

const lineBreaks = (piece) => piece.replace(/[^\r\n]+/g, '');

// The text with each range of `cut` taken out and each range of `blanked` reduced to its line
// breaks; both are flat lists of start and end indices, in order, apart from each other.
function withoutRanges(text, cut, blanked) {
  if (cut.length === 0 && blanked.length === 0) return text;
  // The kept pieces are joined once: adding them to one text piece by piece measures slower.
  const kept = [];
  let last = 0;
  let c = 0;
  let b = 0;
  while (c < cut.length || b < blanked.length) {
    const blank = c >= cut.length || (b < blanked.length && blanked[b] < cut[c]);
    const [start, end] = blank ? [blanked[b], blanked[b + 1]] : [cut[c], cut[c + 1]];
    kept.push(text.slice(last, start));
    if (blank) {
      kept.push(lineBreaks(text.slice(start, end)));
      b += 2;
    } else {
      c += 2;
    }
    last = end;
  }
  kept.push(text.slice(last));
  return kept.join('');
}
