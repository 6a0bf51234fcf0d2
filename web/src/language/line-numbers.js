// The main editor's line-number gutter: one row per drawn document line, each as tall as its
// line is drawn (a wrapped line gets one tall row), rebuilt at most once per animation frame
// and scrolled in step with the editor.
import { domRefs } from '../page/dom-refs.js';
import { reportUnexpectedProblem } from '../page/problem-reporter.js';
import { workbenchRuntime } from '../page/state.js';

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
    const rows = document.createDocumentFragment();
    // Every measurement comes before the first write, so the rebuild lays the page out once.
    const paddingTop = lineTop(editor, firstLine);
    let bottom = lineTop(editor, from);
    let number = from - firstLine;
    editor.eachLine(from, to, (handle) => {
      const height = Math.max(1, handle.height || editor.defaultTextHeight());
      const row = document.createElement('div');
      row.className = 'arabic-line-number';
      row.style.height = `${height}px`;
      number += 1;
      row.textContent = String(number);
      rows.append(row);
      bottom += height;
    });
    // The undrawn lines above and below are margins of the first and last rows, not padding,
    // which would make the gutter itself taller.
    const end = to > lastLine ? bottom : lineTop(editor, lastLine) + editor.getLineHandle(lastLine).height;
    if (from > firstLine) rows.firstChild.style.marginTop = `${lineTop(editor, from) - paddingTop}px`;
    if (end > bottom) rows.lastChild.style.marginBottom = `${end - bottom}px`;
    gutter.style.paddingTop = `${paddingTop}px`;
    gutter.replaceChildren(rows);
    gutter.style.height = `${scroll.clientHeight}px`;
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
