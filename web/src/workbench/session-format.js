// The emergency session's text: written from the open documents with its members in a fixed
// order, and read back checked and coerced, so a damaged file can never break the start-up.
import { uniqueDocumentId } from './documents.js';

const nonEmptyText = (value) => typeof value === 'string' && value !== '';

// The stored text: members in this order, no whitespace, non-ASCII written as itself.
export function sessionText(projectFolder, activeFileId, files) {
  return JSON.stringify({
    projectFolder: projectFolder ?? null,
    activeFileId: activeFileId ?? null,
    files: files.map((file) => ({
      id: file.id,
      name: file.name,
      content: file.content,
      path: nonEmptyText(file.path) ? file.path : null,
      isNew: file.isNew ?? false,
      modified: file.modified ?? false,
    })),
  });
}

// A stored document as an open one: only the six stored members, each of its type. An id that
// is missing, not a text or already taken becomes a fresh one, so no stored text is dropped.
// A mark that is not a boolean counts as unsaved, so closing it asks first.
function storedDocument(entry, taken) {
  return {
    id: uniqueDocumentId(entry.id, taken),
    name: nonEmptyText(entry.name) ? entry.name : 'ملف',
    content: typeof entry.content === 'string' ? entry.content : '',
    path: nonEmptyText(entry.path) ? entry.path : null,
    isNew: typeof entry.isNew === 'boolean' ? entry.isNew : !nonEmptyText(entry.path),
    modified: typeof entry.modified === 'boolean' ? entry.modified : true,
  };
}

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// The stored text checked and coerced; null when it holds no document (or is no session).
export function parseSession(text) {
  if (!nonEmptyText(text)) return null;
  let stored;
  try {
    stored = JSON.parse(text);
  } catch {
    return null;
  }
  if (!isRecord(stored) || !Array.isArray(stored.files)) return null;
  const files = [];
  for (const entry of stored.files) {
    if (isRecord(entry)) files.push(storedDocument(entry, files));
  }
  if (files.length === 0) return null;
  return {
    projectFolder: nonEmptyText(stored.projectFolder) ? stored.projectFolder : null,
    activeFileId: nonEmptyText(stored.activeFileId) ? stored.activeFileId : files[0].id,
    files,
  };
}
