// The emergency session: a copy of the open documents, the active one and the project folder
// that the host keeps in a file. Written every 30 s, at unload and after each save; read once
// at start-up, when it takes the place of the sample documents if it holds any.
import { uniqueDocumentId } from './documents.js';
import { syncEditorToActiveFile } from './editor.js';
import { invokeCommand } from './host-bridge.js';
import { renderExplorer, renderTabs } from './layout.js';
import { workbenchRuntime, workbenchState } from './state.js';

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

// Saves are one at a time: a save asked for while one is in flight (or before the start-up
// restore has answered, so the samples never overwrite a stored session) waits, and only the
// latest waits. The copy is taken when the save is sent, so the latest state wins.
const saves = { restoreAnswered: false, inFlight: false, waiting: false };

async function sendSave() {
  saves.inFlight = true;
  try {
    syncEditorToActiveFile();
    const text = sessionText(workbenchRuntime.projectFolder, workbenchState.activeFileId, workbenchState.files);
    await invokeCommand('save_emergency_session', { data: text });
  } catch {
    // Dropped: the next trigger writes a full copy again.
  } finally {
    saves.inFlight = false;
  }
  if (saves.waiting) {
    saves.waiting = false;
    await sendSave();
  }
}

export function saveEmergencySession() {
  if (!saves.restoreAnswered || saves.inFlight) {
    saves.waiting = true;
    return Promise.resolve();
  }
  return sendSave();
}

// Answers true when stored documents replaced the open ones. The start-up then shows the
// active one; a waiting save is sent only after that, on a later task.
export async function restoreEmergencySession() {
  try {
    const session = parseSession(await invokeCommand('load_emergency_session', {}));
    if (!session) return false;
    workbenchState.files.splice(0, workbenchState.files.length, ...session.files);
    workbenchState.activeFileId = session.activeFileId;
    if (session.projectFolder) workbenchRuntime.projectFolder = session.projectFolder;
    renderTabs();
    renderExplorer();
    return true;
  } catch {
    return false;
  } finally {
    saves.restoreAnswered = true;
    if (saves.waiting) {
      saves.waiting = false;
      setTimeout(saveEmergencySession, 0);
    }
  }
}
