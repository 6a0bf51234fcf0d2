// The page's shared in-memory records, read by every area: the workbench's documents and
// editor settings, the panel layout and the single values of the page's lifetime. They sit
// below the language layer, the runner and the workbench, so each can read them without
// reaching upwards. Nothing here is stored; everything starts afresh with each page load.

export const READY_TEXT = 'جاهز لتشغيل كود بايثون العربي.';

// An open document (OpenFile): id, name, content (without diacritics), path (null until
// saved), isNew, modified; in memory only: isWelcome (documents made by newFile, until their
// first edit) and _undoHistory (the editor's history while another document is shown).
export const workbenchState = {
  zoom: 100, // main zoom in percent, kept within 75..300
  files: [], // the open documents, in tab and explorer order (the workbench adds its samples)
  activeFileId: 'main', // id of the document in the editor; null while none is open
  editorDirection: 'rtl', // direction of the main editor: "rtl" or "ltr"
  codeFontBase: 18, // base code font size in px, 10..40
  codeLineHeightBase: 1.5, // base code line-height factor, 1.2..2
};

export const layoutState = {
  activityVisible: false, // activity bar shown
  explorerVisible: false, // explorer shown
  terminalVisible: true, // terminal panel expanded
  aiVisible: true, // learning panel expanded
  savedExplorerWidth: 260, // explorer width in px, used when the explorer is shown
  savedTerminalHeight: 420, // terminal height in px, used when the terminal is expanded
  focusMode: false, // focus mode on
  zoomBeforeFocus: 100, // zoom to go back to when focus mode ends
  savedExplorerVisible: true, // explorer state to go back to when focus mode ends
  savedTerminalVisible: true, // terminal state to go back to when focus mode ends
  savedAiVisible: true, // learning-panel state to go back to when focus mode ends
};

// The single values of the workbench's lifetime, in one record so every module sees the
// same ones.
export const workbenchRuntime = {
  mainEditor: null, // the main CodeMirror editor, once made; also window._editorInstance
  projectFolder: null, // folder last chosen as project folder, or read from the emergency session
  closedTabs: [], // stack of closed documents, for reopening
  suppressEditorChange: false, // true while a document is being loaded into the editor
  workbenchInitialized: false, // set by the first run of initWorkbench
  openMenuActions: [], // entries of the menu that is open
  invokeWarningShown: false, // set once the host-call fallback has written its one warning
  learnerActed: false, // the learner edited or pressed Run; a restore answering later then adds, never replaces
};
