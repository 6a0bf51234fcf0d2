// The main editor's line-number gutter: one row per drawn document line, each as tall as its
// line is drawn (a wrapped line gets one tall row), rebuilt at most once per animation frame
// and scrolled in step with the editor.
import { domRefs } from '../state/dom-refs.js';
import { reportUnexpectedProblem } from '../terminal/problem-reporter.js';
import { workbenchRuntime } from '../state/state.js';

let pendingLineNumbersFrame = null;

// Arguments an event passes are ignored.
export function scheduleLineNumbers() {
  if (!domRefs.lineNumbers || !workbenchRuntime.mainEditor || pendingLineNumbersFrame !== null) return;
  pendingLineNumbersFrame = requestAnimationFrame(renderLineNumbers);
}

// The "local" top of a line: CodeMirror's own height map, so no line is measured again.
function lineTop(editor, line) {
  const top = editor.heightAtLine(line, 'local');
  return Number.isFinite(top) ? Math.max(top, 0) : 0;
}

// What the gutter shows now, so that a rebuild writes only what changed: a key press in a
// document drawn whole then touches a row or two, not a thousand.
const shown = {
  rows: [], // per row element: { number, height, marginTop, marginBottom } as last written
  paddingTop: null, // the gutter's padding-top, in px, as last written
  height: null, // the gutter's height, in px, as last written
};

function writeRow(row, known, wanted) {
  if (known.number !== wanted.number) row.textContent = String(wanted.number);
  if (known.height !== wanted.height) row.style.height = `${wanted.height}px`;
  if (known.marginTop !== wanted.marginTop) row.style.marginTop = wanted.marginTop ? `${wanted.marginTop}px` : '';
  if (known.marginBottom !== wanted.marginBottom) row.style.marginBottom = wanted.marginBottom ? `${wanted.marginBottom}px` : '';
}

function newRow() {
  const row = document.createElement('div');
  row.className = 'arabic-line-number';
  return row;
}

// Rows only for the lines the editor has drawn (all of them unless the document is large), each
// as tall as CodeMirror recorded when it drew the line, wrapped lines included. The lines
// around them are margins of their recorded height, so the gutter scrolls as far as the editor.
export function renderLineNumbers() {
  pendingLineNumbersFrame = null;
  const gutter = domRefs.lineNumbers;
  const editor = workbenchRuntime.mainEditor;
  if (!gutter || !editor) return;
  try {
    const scroll = editor.getScrollInfo();
    const firstLine = editor.firstLine();
    const lastLine = firstLine + editor.lineCount() - 1;
    const viewport = editor.getViewport();
    const from = Math.min(Math.max(viewport.from, firstLine), lastLine);
    const to = Math.min(Math.max(viewport.to, from + 1), lastLine + 1);
    // Every measurement comes before the first write, so the rebuild lays the page out once.
    const paddingTop = lineTop(editor, firstLine);
    const wanted = [];
    let bottom = lineTop(editor, from);
    let number = from - firstLine;
    editor.eachLine(from, to, (handle) => {
      const height = Math.max(1, handle.height || editor.defaultTextHeight());
      number += 1;
      wanted.push({ number, height, marginTop: 0, marginBottom: 0 });
      bottom += height;
    });
    // The undrawn lines above and below are margins of the first and last rows, not padding,
    // which would make the gutter itself taller.
    const end = to > lastLine ? bottom : lineTop(editor, lastLine) + editor.getLineHandle(lastLine).height;
    if (from > firstLine) wanted[0].marginTop = lineTop(editor, from) - paddingTop;
    if (end > bottom) wanted[wanted.length - 1].marginBottom = end - bottom;

    // Rows put there by anything else are not known: start afresh.
    if (gutter.children.length !== shown.rows.length) {
      gutter.replaceChildren();
      shown.rows = [];
    }
    while (shown.rows.length > wanted.length) {
      gutter.lastChild.remove();
      shown.rows.pop();
    }
    const added = document.createDocumentFragment();
    while (shown.rows.length + added.childNodes.length < wanted.length) added.append(newRow());
    const rows = gutter.children;
    for (let i = 0; i < rows.length; i += 1) {
      writeRow(rows[i], shown.rows[i], wanted[i]);
      shown.rows[i] = wanted[i];
    }
    const empty = { number: null, height: null, marginTop: 0, marginBottom: 0 };
    for (let i = shown.rows.length, row = added.firstChild; row; i += 1, row = row.nextSibling) {
      writeRow(row, empty, wanted[i]);
    }
    shown.rows.push(...wanted.slice(shown.rows.length));
    if (added.childNodes.length > 0) gutter.append(added);
    if (shown.paddingTop !== paddingTop) gutter.style.paddingTop = `${paddingTop}px`;
    if (shown.height !== scroll.clientHeight) gutter.style.height = `${scroll.clientHeight}px`;
    shown.paddingTop = paddingTop;
    shown.height = scroll.clientHeight;
    gutter.scrollTop = scroll.top;
  } catch (error) {
    reportUnexpectedProblem('مجرى الأرقام', error);
  }
}

// The editor's "scroll" handler: moves the gutter without rebuilding it.
export function syncLineNumbersScroll() {
  const gutter = domRefs.lineNumbers;
  const editor = workbenchRuntime.mainEditor;
  if (!gutter || !editor) return;
  try {
    gutter.scrollTop = editor.getScrollInfo().top;
  } catch (error) {
    reportUnexpectedProblem('مزامنة مجرى الأرقام', error);
  }
}
