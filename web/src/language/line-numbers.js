// The main editor's line-number gutter: one row per document line, each as tall as its line
// is drawn (a wrapped line gets one tall row), rebuilt at most once per animation frame and
// scrolled in step with the editor.
import { domRefs } from '../page/dom-refs.js';
import { reportUnexpectedProblem } from '../page/problem-reporter.js';
import { workbenchRuntime } from '../page/state.js';

let pendingLineNumbersFrame = null;

// Arguments an event passes are ignored.
export function scheduleLineNumbers() {
  if (!domRefs.lineNumbers || !workbenchRuntime.mainEditor || pendingLineNumbersFrame !== null) return;
  pendingLineNumbersFrame = requestAnimationFrame(renderLineNumbers);
}

function firstLineTop(editor, firstLine) {
  try {
    const top = editor.charCoords({ line: Math.max(firstLine, 0), ch: 0 }, 'local').top;
    return Number.isFinite(top) ? Math.max(top, 0) : 0;
  } catch {
    return 0;
  }
}

// The span from the top of a line's first character to the bottom of its end, which for a
// wrapped line lies on its last visual line.
function lineSpan(editor, line, defaultHeight) {
  try {
    const first = editor.charCoords({ line, ch: 0 }, 'local');
    const end = editor.charCoords({ line, ch: null }, 'local');
    return { top: first.top, bottom: Math.max(end.bottom, first.bottom) };
  } catch (error) {
    reportUnexpectedProblem('حساب ارتفاع السطر', error);
    return { top: 0, bottom: defaultHeight };
  }
}

export function renderLineNumbers() {
  pendingLineNumbersFrame = null;
  const gutter = domRefs.lineNumbers;
  const editor = workbenchRuntime.mainEditor;
  if (!gutter || !editor) return;
  try {
    const scroll = editor.getScrollInfo();
    const count = editor.lineCount();
    const defaultHeight = editor.defaultTextHeight();
    const firstLine = editor.firstLine();
    const rows = document.createDocumentFragment();
    // Every measurement comes before the first write, so the rebuild lays the page out once.
    const paddingTop = firstLineTop(editor, firstLine);
    for (let index = 0; index < count; index += 1) {
      const { top, bottom } = lineSpan(editor, firstLine + index, defaultHeight);
      const row = document.createElement('div');
      row.className = 'arabic-line-number';
      row.style.height = `${Math.max(1, bottom - top)}px`;
      row.textContent = String(index + 1);
      rows.append(row);
    }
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
