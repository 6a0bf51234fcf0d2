// The File menu's three operations on disk: choosing a project folder (its accepted files are
// added as documents), opening one file, and saving a document, plainly or under a new name.
// Failures are shown as one error line in the terminal; a cancelled dialog ends quietly.
import { findFile, syncEditorToActiveFile, uniqueDocumentId } from '../documents/documents.js';
import { activateFile } from '../editor/editor.js';
import { saveEmergencySession } from '../documents/emergency-session.js';
import { fileFailureReason } from '../documents/system-reason.js';
import { renderExplorer } from '../documents/explorer.js';
import { HOST_COMMANDS } from '../../page/host-contract.js';
import { FILE_FILTERS, getDialogOpen, getDialogSave, invokeCommand } from '../../page/host-bridge.js';
import { workbenchRuntime, workbenchState } from '../state/state.js';
import { renderTabs } from '../documents/tabs.js';
import { showError, showInfo } from '../terminal/terminal.js';

const ACCEPTED_NAME = /\.(py|بايثون|txt)$/i;

// A folder entry the workbench opens: ends in ".py", ".بايثون" or ".txt", in any case.
export function isAcceptedFileName(name) {
  return typeof name === 'string' && ACCEPTED_NAME.test(name);
}

// The part of a path after its last "/" or "\"; the fallback when that part is empty.
export function displayName(path, fallback) {
  const text = String(path);
  const name = text.slice(Math.max(text.lastIndexOf('/'), text.lastIndexOf('\\')) + 1);
  return name === '' ? fallback : name;
}

// A dialog may answer a list; the first choice counts.
const firstChoice = (answer) => (Array.isArray(answer) ? answer[0] : answer);

function folderDocumentId() {
  return uniqueDocumentId(`file-${Date.now()}-${Math.random().toString(36).slice(2, 10)}`);
}

export async function openProjectFolder() {
  let folder;
  try {
    folder = firstChoice(await getDialogOpen()({ directory: true, multiple: false }));
  } catch (error) {
    showError(`خطأ في فتح المجلد: ${fileFailureReason(error)}`);
    return;
  }
  if (folder === null || folder === undefined || folder === '') return;
  workbenchRuntime.projectFolder = folder;
  const unread = [];
  try {
    const entries = await invokeCommand(HOST_COMMANDS.listDirEntries, { path: folder });
    const kept = (Array.isArray(entries) ? entries : []).filter((entry) => entry && entry.is_dir === false && isAcceptedFileName(entry.name));
    // One read at a time; a file opened meanwhile is not added twice. A file that cannot be
    // read (not UTF-8, refused, too large) is told at the end and the files after it still open.
    for (const entry of kept) {
      if (workbenchState.files.some((file) => file.path === entry.path)) continue;
      let content;
      try {
        content = await invokeCommand(HOST_COMMANDS.readFileContent, { path: entry.path });
      } catch (error) {
        unread.push(`${entry.name}: ${fileFailureReason(error)}`);
        continue;
      }
      workbenchState.files.push({
        id: folderDocumentId(), name: entry.name, content, path: entry.path, isNew: false, modified: false,
      });
    }
  } catch (error) {
    // The documents added before the failure are shown all the same.
    renderTabs();
    renderExplorer();
    showError(`خطأ في قراءة محتويات المجلد: ${fileFailureReason(error)}`);
    return;
  }
  renderTabs();
  renderExplorer();
  if (unread.length > 0) {
    showError(`تم فتح المجلد ${displayName(folder, folder)} إلا ملفات تعذر فتحها: ${unread.join('، ')}`);
    return;
  }
  showInfo(`تم فتح المجلد: ${displayName(folder, folder)}`);
}

export async function openFile() {
  try {
    const path = firstChoice(await getDialogOpen()({ multiple: false, filters: FILE_FILTERS }));
    if (path === null || path === undefined || path === '') return;
    const content = await invokeCommand(HOST_COMMANDS.readFileContent, { path });
    const open = workbenchState.files.find((file) => file.path === path);
    if (open) {
      activateFile(open.id);
      return;
    }
    const file = {
      id: uniqueDocumentId(`file-${Date.now()}`),
      name: displayName(path, 'ملف'),
      content,
      path,
      isNew: false,
      modified: false,
    };
    workbenchState.files.push(file);
    activateFile(file.id);
  } catch (error) {
    showError(`خطأ في فتح الملف: ${fileFailureReason(error)}`);
  }
}

// A document restored from the emergency copy over a file that changed after the copy: its
// file is not written over without the learner's word.
const overwriteNewerQuestion = (path) => `الملف ${path} على القرص أحدث من نص هذا المستند الذي أعيد من نسخة الطوارئ. هل تكتب نص المستند فوقه؟`;

// Answers true when the file was written. A failing dialog counts as a failed save.
export async function saveFile(id, saveAs = false) {
  const file = findFile(id);
  if (!file) return false;
  syncEditorToActiveFile();
  try {
    let target = file.path;
    if (!target || saveAs) {
      target = firstChoice(await getDialogSave()({ defaultPath: file.name, filters: FILE_FILTERS }));
      if (target === null || target === undefined || target === '') return false;
    }
    if (file.diskNewer && target === file.path && !confirm(overwriteNewerQuestion(target))) return false;
    const written = file.content;
    await invokeCommand(HOST_COMMANDS.writeFileContent, { path: target, content: written });
    delete file.diskNewer;
    file.path = target;
    file.name = displayName(target, file.name);
    file.isNew = false;
    // Typing during the write left the document unsaved: the editor keeps its text current.
    file.modified = file.content !== written;
  } catch (error) {
    showError(`خطأ في الحفظ: ${fileFailureReason(error)}`);
    return false;
  }
  renderTabs();
  renderExplorer();
  saveEmergencySession();
  return true;
}

// The active document, as the save button and keys ask for it.
export function saveActiveFile(saveAs = false) {
  return saveFile(workbenchState.activeFileId, saveAs);
}
