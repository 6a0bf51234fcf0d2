// The main code editor and the document shown in it: creating the editor with its options,
// keys, overlays and change handler; loading a document into it with its own undo history; the
// welcome panel while nothing is open. Whoever follows the text (the Run button) subscribes.
import { callHook, publish } from '../../page/window-contract.js';
import { filterDiacriticsOnInput, stripDiacritics } from '../../language/diacritics.js';
import { directionForFileName, setEditorDirection } from './direction.js';
import { activeFile, catchUpRecord, findFile, markRecordBehind, syncEditorToActiveFile } from '../documents/documents.js';
import { domRefs } from '../state/dom-refs.js';
import { foldLongLines, foldLongLinesOfChange } from './editor-long-lines.js';
import { renderExplorer } from '../documents/explorer.js';
import { scheduleLineNumbers, syncLineNumbersScroll } from '../layout/gutter.js';
import { arabicKeywordOverlay, indentLevelOverlay, symbolTokenOverlay } from '../../language/overlays.js';
import { workbenchRuntime, workbenchState } from '../state/state.js';
import { renderTabs } from '../documents/tabs.js';
import { showError } from '../terminal/terminal.js';
import { applyCodeFontMetrics } from '../layout/zoom.js';

// Up to this size the editor draws every line; past it only what is on screen and a margin,
// as drawing and measuring every line of a large document makes each keystroke slow.
const FULL_DRAW_MAX_LINES = 100;
const FULL_DRAW_MAX_CHARACTERS = 10000;
const LARGE_DOCUMENT_MARGIN = 10;

function viewportMarginFor(lines, characters) {
  const large = lines > FULL_DRAW_MAX_LINES || characters > FULL_DRAW_MAX_CHARACTERS;
  return large ? LARGE_DOCUMENT_MARGIN : Infinity;
}

// Changing the option refreshes the editor, so it is set only when the size class changes.
function fitViewportToDocument(editor, lines, characters) {
  const margin = viewportMarginFor(lines, characters);
  if (editor.getOption('viewportMargin') !== margin) editor.setOption('viewportMargin', margin);
}

// The characters of a document of at most FULL_DRAW_MAX_LINES lines (line breaks included),
// summed line by line so that no joined copy of the text is made; a longer one is large anyway.
function characterCountUpToFullDraw(editor) {
  if (editor.lineCount() > FULL_DRAW_MAX_LINES) return Infinity;
  let characters = editor.lineCount() - 1;
  editor.eachLine((handle) => { characters += handle.text.length; });
  return characters;
}

// The lines of a text about to be loaded, counted only as far as the size class needs.
function lineCountUpToFullDraw(text) {
  if (text.length > FULL_DRAW_MAX_CHARACTERS) return Infinity;
  let lines = 1;
  for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) lines += 1;
  return lines;
}

// The editor's document for the learning hook: its text, read only when a rule asks for it,
// and single lines, read from the editor's own line store.
function editorDocumentReader(editor) {
  return {
    text: () => editor.getValue(),
    line: (n) => (n < editor.lineCount() ? editor.getLine(editor.firstLine() + n) : undefined),
  };
}

// One line break; the new line starts at column 0 whatever the line above holds.
function insertPlainLineBreak(editor) {
  editor.replaceSelection('\n', 'end', '+input');
}

// Tab types the four spaces the lessons ask for, up to the next level, never a tab: a tab
// is drawn like four spaces but counted otherwise by the interpreter, so a block indented
// once with each looked right and failed. A selection is indented a level, line by line.
function indentWithSpaces(editor) {
  if (editor.somethingSelected()) editor.indentSelection('add');
  else editor.execCommand('insertSoftTab');
}

function editorOptions(CodeMirror) {
  const direction = workbenchState.editorDirection || 'rtl';
  return {
    mode: 'python',
    theme: 'one-dark-pro',
    lineNumbers: false, // the workbench draws its own gutter
    rtlMoveVisually: direction === 'rtl',
    lineWrapping: true,
    viewportMargin: Infinity,
    direction,
    smartIndent: false,
    electricChars: false,
    indentUnit: 4,
    tabSize: 4,
    indentWithTabs: false,
    // Normalised, so the modifiers stand in the order CodeMirror looks keys up by.
    extraKeys: CodeMirror.normalizeKeyMap({
      'Ctrl-Z': 'undo',
      'Cmd-Z': 'undo',
      'Ctrl-Y': 'redo',
      'Cmd-Shift-Z': 'redo',
      'Ctrl-Shift-Z': 'redo',
      Enter: insertPlainLineBreak,
      Tab: indentWithSpaces,
    }),
  };
}

// Told, with no arguments, after every edit and after every document loaded into the editor.
const textListeners = [];

export function onEditorTextChange(listener) {
  textListeners.push(listener);
}

function tellTextChanged() {
  for (const listener of textListeners) listener();
}

// Every edit of the editor's text. Loading a document is not an edit: activateFile raises
// suppressEditorChange around its replacement. The work here does not grow with the document.
function onEditorChange(_editor, change) {
  if (workbenchRuntime.suppressEditorChange) return;
  workbenchRuntime.learnerActed = true;
  const file = activeFile();
  if (file) {
    const tabChanges = file.isWelcome || !file.modified;
    if (file.isWelcome) {
      file.isWelcome = false;
      domRefs.editorContainer?.classList.remove('welcome-mode');
    }
    file.modified = true;
    markRecordBehind(file);
    if (tabChanges) renderTabs();
  }
  const editor = workbenchRuntime.mainEditor;
  if (change) foldLongLinesOfChange(editor, change);
  fitViewportToDocument(editor, editor.lineCount(), characterCountUpToFullDraw(editor));
  scheduleLineNumbers();
  tellTextChanged();
  callHook('eduOnEditorChange', editorDocumentReader(editor));
}

export function createMainEditor() {
  const CodeMirror = window.CodeMirror;
  if (CodeMirror === undefined) {
    console.error('CodeMirror لم يتم تحميله.');
    showError('تعذر تحميل محرر الشيفرات (CodeMirror). الرجاء تحديث الصفحة.');
    return;
  }
  if (!domRefs.editorTextarea) return;
  const editor = CodeMirror.fromTextArea(domRefs.editorTextarea, editorOptions(CodeMirror));
  workbenchRuntime.mainEditor = editor;
  publish({ _editorInstance: editor });
  editor.addOverlay(indentLevelOverlay);
  editor.addOverlay(symbolTokenOverlay);
  editor.addOverlay(arabicKeywordOverlay, { opaque: true });
  editor.on('beforeChange', filterDiacriticsOnInput);
  editor.on('change', onEditorChange);
  editor.on('refresh', scheduleLineNumbers);
  editor.on('viewportChange', scheduleLineNumbers);
  editor.on('scroll', syncLineNumbersScroll);
  activateFile(workbenchState.activeFileId);
  tellTextChanged();
  setEditorDirection(workbenchState.editorDirection);
  applyCodeFontMetrics();
  scheduleLineNumbers();
}

export function activateFile(id) {
  const file = findFile(id);
  const editor = workbenchRuntime.mainEditor;
  if (!file || !editor) return;

  catchUpRecord();
  const shown = activeFile();
  if (shown && shown !== file) {
    syncEditorToActiveFile();
    if (workbenchState.files.includes(shown)) shown._undoHistory = editor.getHistory();
  } else if (shown === file) {
    // At creation the editor is still empty while the record holds its text: store no text.
    file._undoHistory = editor.getHistory();
  }

  workbenchState.activeFileId = id;
  let text = '';
  if (!file.isWelcome) {
    text = stripDiacritics(file.content);
    if (text !== file.content) file.content = text;
  }
  const modified = file.modified ?? false;

  workbenchRuntime.suppressEditorChange = true;
  try {
    // In one operation, so a large document is drawn once and only around the view. The
    // direction and the drawing margin are set while the old text is in: each makes the editor
    // go over all its lines again.
    editor.operation(() => {
      setEditorDirection(directionForFileName(file.name));
      fitViewportToDocument(editor, lineCountUpToFullDraw(text), text.length);
      editor.setValue(text);
      foldLongLines(editor);
      // Line breaks other than "\n" may make more lines than counted; then set again.
      fitViewportToDocument(editor, editor.lineCount(), text.length);
    });
    editor.clearHistory();
    if (file._undoHistory) editor.setHistory(file._undoHistory);
  } finally {
    workbenchRuntime.suppressEditorChange = false;
  }

  file.modified = modified;
  domRefs.editorContainer?.classList.toggle('welcome-mode', Boolean(file.isWelcome));
  renderTabs();
  renderExplorer();
  scheduleLineNumbers();
  hideWelcomePanel();
  tellTextChanged();
}

export function showWelcomePanel() {
  domRefs.welcomePanel?.classList.remove('hidden');
  domRefs.editorContainer?.classList.add('empty');
  domRefs.lineNumbers?.classList.add('hidden');
  domRefs.terminalPanel?.classList.add('hidden');
}

export function hideWelcomePanel() {
  domRefs.welcomePanel?.classList.add('hidden');
  domRefs.editorContainer?.classList.remove('empty');
  domRefs.lineNumbers?.classList.remove('hidden');
  domRefs.terminalPanel?.classList.remove('hidden');
}
