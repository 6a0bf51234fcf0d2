// New documents, and the one helper that keeps document ids unique: every id that enters the
// open documents (new documents, opened files, a restored session) goes through it.
import { activateFile } from './editor.js';
import { workbenchState } from './state.js';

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

// An empty document in welcome mode, appended and shown. Its number counts the open
// documents, so after a close it may repeat the name of one still open.
export function newFile() {
  const file = {
    id: uniqueDocumentId(`untitled-${Date.now()}`),
    name: `ملف_${workbenchState.files.length + 1}.بايثون`,
    content: '',
    path: null,
    isNew: true,
    isWelcome: true,
    modified: false,
  };
  workbenchState.files.push(file);
  activateFile(file.id);
}
