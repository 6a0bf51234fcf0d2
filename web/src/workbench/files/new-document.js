// A new empty document: appended to the open documents in welcome mode and shown.
import { uniqueDocumentId } from '../documents/documents.js';
import { activateFile } from '../editor/editor.js';
import { workbenchState } from '../state/state.js';

// Its number counts the open documents, so after a close it may repeat the name of one still
// open.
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
