// Documents leaving and coming back: closing (asking first about unsaved edits), the stack of
// closed documents for reopening, and stepping through the open documents in list order.
import { findFile, uniqueDocumentId } from '../documents/documents.js';
import { activateFile, showWelcomePanel } from '../editor/editor.js';
import { renderExplorer } from '../documents/explorer.js';
import { saveFile } from './file-ops.js';
import { showSaveConfirmDialog } from './unsaved-changes-dialog.js';
import { workbenchRuntime, workbenchState } from '../state/state.js';
import { renderTabs } from '../documents/tabs.js';
import { showInfo } from '../terminal/terminal.js';

// Removes the document without asking; the one before it (or the new first) is shown.
export function closeFile(id) {
  const files = workbenchState.files;
  const position = files.findIndex((file) => file.id === id);
  if (position < 0) return;
  const file = files[position];
  const editor = workbenchRuntime.mainEditor;
  if (file.id === workbenchState.activeFileId && editor) file._undoHistory = editor.getHistory();
  files.splice(position, 1);
  workbenchRuntime.closedTabs.push(file);
  if (files.length === 0) {
    workbenchState.activeFileId = null;
    renderTabs();
    renderExplorer();
    showWelcomePanel();
    return;
  }
  activateFile(files[Math.max(0, position - 1)].id);
}

// Each answer acts on the state when it comes: a document closed meanwhile is left alone.
export function closeFileWithConfirm(id) {
  const file = findFile(id);
  if (!file) return;
  if (file.modified && !file.isWelcome) {
    showSaveConfirmDialog(
      file.name,
      async () => {
        if (await saveFile(id, false)) closeFile(id);
      },
      () => closeFile(id),
    );
    return;
  }
  closeFile(id);
}

export function closeActiveTab() {
  closeFileWithConfirm(workbenchState.activeFileId);
}

// The last closed document comes back at the end of the strip, as it was; only its id changes,
// when a document opened since (a restored session, say) has taken it.
export function reopenClosedTab() {
  const file = workbenchRuntime.closedTabs.pop();
  if (!file) {
    showInfo('لا توجد تبويبات لإعادة فتحها.');
    return;
  }
  file.id = uniqueDocumentId(file.id);
  workbenchState.files.push(file);
  activateFile(file.id);
}

export function cycleTabs(step = 1) {
  const files = workbenchState.files;
  const count = files.length;
  if (count < 2) return;
  const position = files.findIndex((file) => file.id === workbenchState.activeFileId);
  if (position < 0) return;
  activateFile(files[(((position + step) % count) + count) % count].id);
}
