// Removal of Arabic diacritics from code: from texts the workbench loads or stores, and from
// every change the learner makes in the main editor before it is applied.
import { arabicDiacriticsPattern } from './keyword-table.js';

// Any value that is not text gives the empty text.
export function stripDiacritics(value) {
  if (typeof value !== 'string') return '';
  return value.replace(arabicDiacriticsPattern, '');
}

// The editor's "beforeChange" handler. Texts set with setValue pass: the workbench strips
// those itself. A change replayed from the undo history offers no update and passes as it
// is; whatever entered the history by typing or pasting was cleaned already.
export function filterDiacriticsOnInput(editor, change) {
  if (!change.text || change.text.length === 0 || change.origin === 'setValue') return;
  const cleaned = change.text.map(stripDiacritics);
  if (!cleaned.some((line, i) => line !== change.text[i])) return;
  if (typeof change.update === 'function') change.update(change.from, change.to, cleaned, change.origin);
}
