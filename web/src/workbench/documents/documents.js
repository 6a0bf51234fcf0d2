// The open documents as records: finding one, the active one, the one helper that keeps
// document ids unique (every id that enters the open documents, new documents, opened files
// and a restored session, goes through it), and keeping the active record's text in step with
// the main editor.
import { stripDiacritics } from '../../language/diacritics.js';
import { workbenchRuntime, workbenchState } from '../state/state.js';

export function findFile(id) {
  return workbenchState.files.find((file) => file.id === id);
}

export function activeFile() {
  return findFile(workbenchState.activeFileId);
}

// The wanted id when no open document has it, else the wanted id with the first free suffix
// "-2", "-3", … (two new documents in one millisecond, or clashing stored ids). A wanted id
// that is missing or not a text becomes a new document's id, "untitled-" and the time in ms.
// `files` is the list the id must be unique in; the open documents by default.
export function uniqueDocumentId(wanted, files = workbenchState.files) {
  const base = typeof wanted === 'string' && wanted !== '' ? wanted : `untitled-${Date.now()}`;
  const taken = new Set(files.map((file) => file?.id));
  if (!taken.has(base)) return base;
  let suffix = 2;
  while (taken.has(`${base}-${suffix}`)) suffix += 1;
  return `${base}-${suffix}`;
}

// The record whose content is behind the editor's text, or null. After an edit the record's
// content becomes a getter that takes the editor's text when first read (a save, the emergency
// copy, the explorer, a switch of documents) and is a plain value again from then on: reading
// a long document at every key is what made typing in it slow.
let recordBehind = null;

function setContent(file, value) {
  Object.defineProperty(file, 'content', { value, writable: true, enumerable: true, configurable: true });
  if (recordBehind === file) recordBehind = null;
}

// After an edit of the editor's text while `file` is shown.
export function markRecordBehind(file) {
  if (recordBehind === file) return;
  catchUpRecord();
  recordBehind = file;
  Object.defineProperty(file, 'content', {
    enumerable: true,
    configurable: true,
    get() {
      setContent(file, stripDiacritics(workbenchRuntime.mainEditor.getValue()));
      return file.content;
    },
    set(value) { setContent(file, value); },
  });
}

// Before the editor shows another text.
export function catchUpRecord() {
  if (recordBehind) void recordBehind.content;
}

// Stores the editor text, without diacritics, in the active document. A welcome document
// keeps its empty content until its first edit. text: the editor's text when the caller has it.
export function syncEditorToActiveFile(text) {
  const editor = workbenchRuntime.mainEditor;
  const file = activeFile();
  if (!editor || !file || file.isWelcome) return;
  setContent(file, stripDiacritics(text ?? editor.getValue()));
}
