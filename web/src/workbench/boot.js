// The workbench's start-up, run once from the window's load event: element references, the
// About version, event wiring, the main editor with the first sample, the first drawing of
// explorer and tabs, panels and zoom, the ready line, the emergency-session restore and the
// periodic emergency save.
import { bindUiEvents } from './bind-ui-events.js';
import { directionForFileName, setEditorDirection } from './editor/direction.js';
import { findFile } from './documents/documents.js';
import { collectDomRefs, domRefs } from './state/dom-refs.js';
import { createMainEditor, hideWelcomePanel, onEditorTextChange } from './editor/editor.js';
import { setEmergencySave } from '../page/emergency-save.js';
import { restoreEmergencySession, saveChangedEmergencySession, saveEmergencySession } from './documents/emergency-session.js';
import { renderExplorer } from './documents/explorer.js';
import { onProgramEdited, updateRunButtonState } from './run/run-action.js';
import { scheduleLineNumbers } from './layout/gutter.js';
import {
  applySavedPanelVisibility, toggleActivityBar, toggleExplorer, toggleLearningPanel, toggleTerminal,
} from './layout/panels.js';
import { APP_VERSION, AUTOSAVE_INTERVAL_MS, READY_TEXT, workbenchRuntime, workbenchState } from './state/state.js';
import { renderTabs } from './documents/tabs.js';
import { setTerminalLineWriter } from '../page/terminal-lines.js';
import { writeTerminalLine } from './terminal/terminal-lines.js';
import { showInfo } from './terminal/terminal.js';
import { changeZoom } from './layout/zoom.js';

export function bootWorkbench() {
  collectDomRefs();
  // The other areas' terminal lines (the learning panel's notices) are written from here on.
  setTerminalLineWriter(writeTerminalLine);
  if (domRefs.aboutVersion) domRefs.aboutVersion.textContent = `الإصدار ${APP_VERSION}`;
  domRefs.aiPanel?.classList.remove('hidden');
  bindUiEvents();
  // The Run button is enabled exactly while the editor holds code; the edited program may be
  // read ahead of its Run.
  onEditorTextChange(() => {
    updateRunButtonState();
    onProgramEdited();
  });
  initWorkbench();
}

export function initWorkbench() {
  if (workbenchRuntime.workbenchInitialized) return;
  workbenchRuntime.workbenchInitialized = true;

  createMainEditor();
  // In one editor operation: each panel step refreshes the editor, and the editor is then
  // measured and drawn once at the end instead of once a step, before the first frame.
  const editor = workbenchRuntime.mainEditor;
  if (editor) editor.operation(layOutWorkbench);
  else layOutWorkbench();

  // Not awaited: the samples stay editable until the host answers.
  Promise.resolve(restoreEmergencySession())
    .then((restored) => {
      if (restored === true) showRestoredSession();
    })
    .catch((error) => console.warn('emergency session restore failed', error));

  setInterval(saveChangedEmergencySession, AUTOSAVE_INTERVAL_MS);
  // The runner saves around a stop the host forces for memory.
  setEmergencySave(saveEmergencySession);
  window.addEventListener('beforeunload', () => {
    saveEmergencySession();
  });
}

function layOutWorkbench() {
  renderExplorer();
  renderTabs();
  applySavedPanelVisibility();
  changeZoom(0);
  // Without an editor the terminal keeps the error that says so.
  if (workbenchRuntime.mainEditor) showInfo(READY_TEXT);
  // Whatever the markup says: activity bar and explorer hidden, terminal and learning panel open.
  toggleActivityBar(false);
  toggleExplorer(false);
  toggleTerminal(true);
  toggleLearningPanel(true);
}

// After the restore has replaced the documents: show the active one (or the first). The text
// goes in as an edit, so the record, the tabs and the learning hook follow the editor; the
// stored modified mark is then given back and the history starts empty.
export function showRestoredSession() {
  const editor = workbenchRuntime.mainEditor;
  if (!editor) return;
  const file = findFile(workbenchState.activeFileId) ?? workbenchState.files[0];
  if (!file) return;
  workbenchState.activeFileId = file.id;
  const modified = file.modified;
  editor.setValue(typeof file.content === 'string' ? file.content : '');
  editor.clearHistory();
  file.modified = modified;
  setEditorDirection(directionForFileName(file.name));
  renderTabs();
  renderExplorer();
  scheduleLineNumbers();
  hideWelcomePanel();
}
