// The emergency session's text: written from the open documents with its members in a fixed
// order, and read back checked and coerced, so a damaged file can never break the start-up.
import { uniqueDocumentId } from './documents.js';

const nonEmptyText = (value) => typeof value === 'string' && value !== '';

// The stored text: members in this order, no whitespace, non-ASCII written as itself.
// `savedAt` (milliseconds since 1970) is when the copy was taken, before the list so that a
// copy cut off later still has it; a document whose file is newer than its text carries
// `diskNewer`. Copies without either still read as before.
export function sessionText(projectFolder, activeFileId, files, savedAt = null) {
  return JSON.stringify({
    projectFolder: projectFolder ?? null,
    activeFileId: activeFileId ?? null,
    ...(savedAt === null ? {} : { savedAt }),
    files: files.map((file) => ({
      id: file.id,
      name: file.name,
      content: file.content,
      path: nonEmptyText(file.path) ? file.path : null,
      isNew: file.isNew ?? false,
      modified: file.modified ?? false,
      ...(file.diskNewer === true ? { diskNewer: true } : {}),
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
    ...(entry.diskNewer === true ? { diskNewer: true } : {}),
  };
}

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// Index just after the object that opens at `start`, or -1 when the text ends inside it.
function objectEnd(text, start) {
  let depth = 0;
  let inString = false;
  for (let i = start; i < text.length; i += 1) {
    const c = text[i];
    if (inString) {
      if (c === '\\') i += 1;
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
    } else if (c === '{' || c === '[') {
      depth += 1;
    } else if (c === '}' || c === ']') {
      depth -= 1;
      if (depth === 0) return i + 1;
    }
  }
  return -1;
}

// A copy cut off or damaged part-way, as this page writes it (the members before the list of
// documents, then the documents in order): the members before the list and every document
// that still stands whole, past bad bytes between or inside documents. Null when not even the
// list's start can be found.
export function salvageSession(text) {
  const listStart = text.indexOf('"files":[');
  if (listStart < 0) return null;
  let stored = {};
  try {
    stored = JSON.parse(`${text.slice(0, listStart)}"files":[]}`);
  } catch {
    // the members before the list are lost too; the documents may still be read
  }
  const files = [];
  // Each document this page writes starts so; a bad byte is skipped to the next one.
  const nextDocument = (from) => text.indexOf('{"id":', from);
  let i = listStart + '"files":['.length;
  for (;;) {
    while (i < text.length && /[\s,]/.test(text[i])) i += 1;
    if (text[i] !== '{') {
      if (text[i] === ']' || nextDocument(i) < 0) break;
      i = nextDocument(i);
    }
    const end = objectEnd(text, i);
    if (end < 0) break;
    try {
      files.push(JSON.parse(text.slice(i, end)));
      i = end;
    } catch {
      const next = nextDocument(i + 1);
      if (next < 0) break;
      i = next;
    }
  }
  return { ...(isRecord(stored) ? stored : {}), files };
}

// Documents kept in another shape than this page writes: a list of them at the top, or
// `files` an object (its keys standing in for missing ids). Null for the page's own shape and
// for anything that holds no documents.
function documentsElsewhere(stored) {
  if (Array.isArray(stored)) return stored.some(isRecord) ? { files: stored } : null;
  if (!isRecord(stored) || !isRecord(stored.files)) return null;
  const files = Object.entries(stored.files).map(([key, entry]) => (isRecord(entry) ? { id: key, ...entry } : entry));
  return { ...stored, files };
}

// The stored text checked and coerced; null when it holds no document (or is no session).
// A text that is no longer whole JSON, or keeps its documents in another shape, gives what can
// be read from it, marked `damaged`.
export function parseSession(text) {
  if (!nonEmptyText(text)) return null;
  let stored;
  let damaged = false;
  try {
    stored = JSON.parse(text);
  } catch {
    stored = salvageSession(text);
    damaged = true;
  }
  const elsewhere = damaged ? null : documentsElsewhere(stored);
  if (elsewhere) {
    stored = elsewhere;
    damaged = true;
  }
  if (!isRecord(stored) || !Array.isArray(stored.files)) return null;
  const files = [];
  for (const entry of stored.files) {
    if (isRecord(entry)) files.push(storedDocument(entry, files));
  }
  if (files.length === 0) return null;
  const activeFileId = nonEmptyText(stored.activeFileId) && files.some((f) => f.id === stored.activeFileId)
    ? stored.activeFileId
    : files[0].id;
  return {
    projectFolder: nonEmptyText(stored.projectFolder) ? stored.projectFolder : null,
    activeFileId: damaged ? activeFileId : (nonEmptyText(stored.activeFileId) ? stored.activeFileId : files[0].id),
    files,
    ...(Number.isFinite(stored.savedAt) ? { savedAt: stored.savedAt } : {}),
    ...(damaged ? { damaged: true } : {}),
  };
}
