// The workbench's in-memory records: the documents and editor settings, the panel layout,
// the single values of its lifetime, its constants and the three sample documents it opens
// with. Nothing here is stored in the page; everything starts afresh with each page load.
import { stripDiacritics } from '../../language/diacritics.js';

// Written once, in package.json; the build puts it here (modules run unbuilt, as in the node
// tests, have none).
export const APP_VERSION = typeof __APP_VERSION__ === 'undefined' ? '' : __APP_VERSION__;
export const FEATURE_PENDING_TEXT = 'هذه الميزة قيد التطوير.';
export const FOCUS_ZOOM = 170;
export const ZOOM_STEP = 10;
export const WHEEL_ZOOM_STEP = 5;
export const AUTOSAVE_INTERVAL_MS = 30000;

const lines = (...rows) => rows.join('\n');

// The documents the workbench opens with. Each starts with the modified mark; none is a
// welcome document. Paths are null: they live nowhere on disk.
export const initialTabSamples = [
  {
    id: 'main',
    name: 'الدرس_الاول.بايثون',
    content: 'اطبع("البرمجة صارت بالعربي")',
  },
  {
    id: 'helpers',
    name: 'الدرس_الثاني.بايثون',
    content: lines(
      'عرف جمع(أ, ب):',
      '    أرجع أ + ب',
      '',
      'عرف تقسيم(أ, ب):',
      '    إذا ب == 0:',
      '        ارفع ValueError("لا يمكن القسمة على صفر")',
      '    أرجع أ / ب',
      '',
    ),
  },
  {
    id: 'tests',
    name: 'الدرس_الثالث.بايثون',
    content: lines(
      'لكل رقم في نطاق(1, 4):',
      '    اطبع("الاختبار", رقم)',
      '',
      'طالما صحيح:',
      '    اطبع("تم تشغيل الكود...")',
      '    أوقف',
      '',
    ),
  },
].map((sample) => ({
  ...sample,
  content: stripDiacritics(sample.content),
  path: null,
  isNew: true,
  modified: true,
}));

export const READY_TEXT = 'جاهز لتشغيل كود بايثون العربي.';

// An open document (OpenFile): id, name, content (without diacritics), path (null until
// saved), isNew, modified; in memory only: isWelcome (documents made by newFile, until their
// first edit) and _undoHistory (the editor's history while another document is shown).
export const workbenchState = {
  zoom: 100, // main zoom in percent, kept within 75..300
  files: [...initialTabSamples], // the open documents, in tab and explorer order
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
  learnerActed: false, // the learner edited or pressed Run; a restore answering later then adds, never replaces
};
