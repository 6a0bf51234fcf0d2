// The document's keyboard shortcuts. Keys are matched by their physical key code, so they
// work under any keyboard layout (an Arabic one included); only F1 goes by its key value.
// "Ctrl" means Ctrl or Meta; modifiers a row does not name are not tested.
import { closeActiveTab, cycleTabs, reopenClosedTab } from '../files/close-reopen.js';
import { toggleDirection } from '../editor/direction.js';
import { redoInEditor, selectAllInEditor, startOperation, undoInEditor } from '../editor/editor-commands.js';
import { openFile, saveFile } from '../files/file-ops.js';
import { toggleFullscreen } from '../layout/fullscreen.js';
import { newFile } from '../files/new-document.js';
import { showCommandPalettePlaceholder, showHelpPlaceholder } from '../terminal/notices.js';
import { toggleExplorer, toggleTerminal } from '../layout/panels.js';
import { onRunButton } from '../run/run-action.js';
import { workbenchState, ZOOM_STEP } from '../state/state.js';
import { changeZoom, resetZoom } from '../layout/zoom.js';

const ctrl = (event) => event.ctrlKey || event.metaKey;
const code = (...codes) => (event) => codes.includes(event.code);

// Tried in order; the first match runs.
const SHORTCUTS = [
  { match: (e) => ctrl(e) && e.code === 'KeyZ', run: (e) => (e.shiftKey ? redoInEditor() : undoInEditor()) },
  { match: (e) => ctrl(e) && e.code === 'KeyY', run: redoInEditor },
  { match: (e) => ctrl(e) && code('Enter', 'NumpadEnter')(e), run: () => onRunButton() },
  { match: (e) => ctrl(e) && e.code === 'KeyB', run: () => toggleExplorer() },
  { match: (e) => ctrl(e) && e.code === 'Backquote', run: () => toggleTerminal() },
  { match: (e) => ctrl(e) && e.code === 'KeyW', run: () => closeActiveTab() },
  { match: (e) => e.code === 'F11', run: () => toggleFullscreen() },
  { match: (e) => ctrl(e) && e.code === 'Tab', run: (e) => cycleTabs(e.shiftKey ? -1 : 1) },
  { match: (e) => ctrl(e) && e.shiftKey && e.code === 'KeyT', run: () => reopenClosedTab() },
  { match: (e) => ctrl(e) && code('Equal', 'NumpadAdd')(e), run: () => changeZoom(ZOOM_STEP) },
  { match: (e) => ctrl(e) && code('Minus', 'NumpadSubtract')(e), run: () => changeZoom(-ZOOM_STEP) },
  { match: (e) => ctrl(e) && code('Digit0', 'Numpad0')(e), run: () => resetZoom() },
  { match: (e) => ctrl(e) && e.shiftKey && e.code === 'KeyP', run: () => showCommandPalettePlaceholder() },
  { match: (e) => ctrl(e) && e.code === 'KeyN', run: () => newFile() },
  { match: (e) => ctrl(e) && e.code === 'KeyO', run: () => openFile() },
  { match: (e) => ctrl(e) && e.shiftKey && e.code === 'KeyS', run: () => saveFile(workbenchState.activeFileId, true) },
  { match: (e) => ctrl(e) && e.code === 'KeyS', run: () => saveFile(workbenchState.activeFileId) },
  { match: (e) => ctrl(e) && e.code === 'KeyA', run: selectAllInEditor },
  { match: (e) => e.shiftKey && e.altKey && e.code === 'KeyX', run: () => toggleDirection() },
  { match: (e) => e.key === 'F1', run: () => showHelpPlaceholder() },
];

// A key whose default is already prevented was handled on its way here (the main editor's
// own undo, redo and select all), so it acts only once.
export function onGlobalKeyDown(event) {
  if (event.defaultPrevented) return;
  const shortcut = SHORTCUTS.find((row) => row.match(event));
  if (!shortcut) return;
  event.preventDefault();
  startOperation(() => shortcut.run(event));
}
