// Very long lines in the code editor: a line longer than LONG_LINE_CHARS shows its first
// characters and, in place of the rest, a mark that says how many are hidden; each click on
// the mark shows LONG_LINE_CHARS more. The editor lays out a line whole on every change to it,
// and a one-line file of 1 MB held the page for a minute and a half to open and seconds per
// key. The text stays whole: the hidden part is still in the document, saved, run and copied.

// The shown part is laid out again at every key in the line: in the real window 10,000
// characters cost about 70 ms a key, 2,000 about 25 and 1,000 about 12 before the frame.
export const LONG_LINE_CHARS = 1_000;

const isLowSurrogate = (code) => code >= 0xdc00 && code <= 0xdfff;

export function hiddenCharactersText(count) {
  return `… ${count.toLocaleString('en-US')} حرفا أخرى في هذا السطر (انقر لإظهار المزيد)`;
}

// The marks this module made on one line.
function foldsOn(editor, line) {
  return editor.findMarks({ line, ch: 0 }, { line, ch: editor.getLine(line).length })
    .filter((mark) => mark.longLineFold);
}

// Where the hidden part of a line starts, or -1 when none is hidden.
function hiddenStart(handle) {
  let start = -1;
  for (const span of handle.markedSpans ?? []) {
    if (span.marker.longLineFold && span.from !== null && (start < 0 || span.from < start)) start = span.from;
  }
  return start;
}

// CodeMirror orders a line's characters (right-to-left and left-to-right runs) for the cursor
// and the drawing, and works the whole line out again after every change to it: a quarter of
// a second per key in a 1 MB line. A folded line is ordered from its shown part, the hidden
// rest standing as one run, as its mark is drawn: one right-to-left character stands for the
// mark's Arabic text. The build hands out CodeMirror's own ordering function; without it the
// line is ordered whole, as before.
const MARK_STAND_IN = '\u0627';

// start: where the hidden part begins, or -1.
function orderOf(handle, start, ordering, direction) {
  if (start < 0) return ordering(handle.text, direction);
  const order = ordering(handle.text.slice(0, start) + MARK_STAND_IN, direction);
  if (!order) return order;
  for (const span of order) {
    if (span.to === start + 1) span.to = handle.text.length;
  }
  return order;
}

// The lines whose ordering goes through the accessor below.
const orderedFromShownPart = new WeakSet();

// The line's ordering is read through an accessor: CodeMirror clears it on every change to the
// line's text and works it out where it is next needed; the accessor works it out from the
// shown part instead, again when the hidden part starts elsewhere.
function orderFromShownPart(editor, handle) {
  const ordering = window.CodeMirror?.bidiOrdering;
  if (typeof ordering !== 'function' || orderedFromShownPart.has(handle)) return;
  orderedFromShownPart.add(handle);
  let kept = null;
  let keptFor = null; // the direction and the hidden part's start it was worked out for
  const keyOf = (direction, start) => `${direction}:${start}`;
  delete handle.order;
  Object.defineProperty(handle, 'order', {
    configurable: true,
    enumerable: true,
    get() {
      const direction = editor.getOption('direction');
      const start = hiddenStart(handle);
      if (keptFor !== keyOf(direction, start)) {
        kept = orderOf(handle, start, ordering, direction);
        keptFor = keyOf(direction, start);
      }
      return kept;
    },
    set(value) {
      kept = value ?? null;
      keptFor = kept === null ? null : keyOf(editor.getOption('direction'), hiddenStart(handle));
    },
  });
}

// Hides the line's text past `from` (never between the halves of a character).
function hideFrom(editor, line, from) {
  const text = editor.getLine(line);
  let start = from;
  if (start < text.length && isLowSurrogate(text.charCodeAt(start))) start += 1;
  if (text.length - start <= 0) return;
  const mark = document.createElement('span');
  mark.className = 'cm-long-line-mark';
  mark.textContent = hiddenCharactersText(text.length - start);
  const fold = editor.markText({ line, ch: start }, { line, ch: text.length }, {
    replacedWith: mark, clearWhenEmpty: true, inclusiveLeft: false, inclusiveRight: false,
  });
  fold.longLineFold = true;
  mark.addEventListener('mousedown', (event) => {
    event.preventDefault();
    const range = fold.find();
    if (!range) return;
    editor.operation(() => {
      fold.clear();
      hideFrom(editor, range.from.line, range.from.ch + LONG_LINE_CHARS);
    });
  });
}

function foldLine(editor, line) {
  if (editor.getLine(line).length <= LONG_LINE_CHARS) return;
  orderFromShownPart(editor, editor.getLineHandle(line));
  if (foldsOn(editor, line).length > 0) return;
  hideFrom(editor, line, LONG_LINE_CHARS);
}

// Every line of a document just loaded: the length of each line is all that is read.
export function foldLongLines(editor) {
  editor.operation(() => {
    let line = editor.firstLine();
    editor.eachLine((handle) => {
      if (handle.text.length > LONG_LINE_CHARS) foldLine(editor, line);
      line += 1;
    });
  });
}

// The lines one change wrote (a paste may bring a long line).
export function foldLongLinesOfChange(editor, change) {
  const first = change.from.line;
  const last = Math.min(first + change.text.length - 1, editor.lastLine());
  for (let line = first; line <= last; line += 1) foldLine(editor, line);
}
