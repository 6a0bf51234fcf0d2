// The learner's code without its comments, read by the translator's own scan, so a "#" inside
// a string or an f-string is kept. Every line stays where it was: only the comment text goes,
// up to the line break.
import { findComments } from './translator.js';

export function stripComments(source) {
  const text = source == null ? '' : String(source);
  const comments = findComments(text);
  if (comments.length === 0) return text;
  // The kept pieces are joined once: adding them to one text piece by piece measures slower.
  const kept = [];
  let last = 0;
  for (let c = 0; c < comments.length; c += 2) {
    kept.push(text.slice(last, comments[c]));
    last = comments[c + 1];
  }
  kept.push(text.slice(last));
  return kept.join('');
}
