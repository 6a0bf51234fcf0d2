// The terminal panel's output host and the footer's status indicator: every write into
// `terminal-content` goes through here. Replacing operations empty the host first; the
// appending one adds a line at the bottom and scrolls to it. Texts go in as plain text.
// An error report is drawn over the source and in the direction its caller gives.
import { symbolChars } from '../language/keyword-table.js';
import { operatorAt } from '../language/overlays.js';
import { caretIndex } from '../runner/error-formatter.js';
import { pageErrorFormatter } from '../runner/page-error-formatter.js';
import { domRefs } from './dom-refs.js';
import { READY_TEXT } from './state.js';
import { placeCaret } from './terminal-caret.js';
import { makeLine, scrollToBottom } from './terminal-lines.js';

const UNKNOWN_ERROR = 'خطأ غير معروف';
const STATUS_LOOKS = {
  working: { background: '#ddb66c', boxShadow: '0 0 8px rgba(221, 182, 108, 0.8)' },
  ready: { background: '#4ec9b0', boxShadow: '0 0 8px rgba(78, 201, 176, 0.8)' },
};

export function showInfo(text) {
  domRefs.terminalContent.replaceChildren(makeLine('info', text));
}

// As a click handler it ignores the event.
export function clearTerminal() {
  const host = domRefs.terminalContent;
  if (!host) return;
  host.replaceChildren(makeLine('info', READY_TEXT));
}

export const NO_OUTPUT_TEXT = '(لا توجد مخرجات)';

// The lines a clean run shows: every line it printed, empty ones too (a program that printed
// only a line break printed an empty line); the notice only when it printed nothing at all.
// The line end after the last line adds no line.
export function printedLines(stdout) {
  const text = String(stdout ?? '');
  if (text === '') return [NO_OUTPUT_TEXT];
  return (text.endsWith('\n') ? text.slice(0, -1) : text).split('\n');
}

// A long output is laid out in pieces of this many lines: one text of many thousand lines
// takes the engine far more than linear time, and pieces off screen are not laid out at all.
export const OUTPUT_PIECE_LINES = 500;

// The output block: every line as the program printed it, empty and indented ones included,
// built apart from the page and written into it once. Its text is the whole output.
function outputBlock(lines) {
  const block = makeLine('terminal-block');
  // A last line that is empty would not show: the style sheet adds the line break it needs.
  if (lines.length > 0 && lines[lines.length - 1] === '' && lines.length > 1) block.classList.add('ends-with-empty-line');
  if (lines.length <= OUTPUT_PIECE_LINES) {
    const text = lines.join('\n');
    block.textContent = text === '' ? ' ' : text;
    return block;
  }
  for (let start = 0; start < lines.length; start += OUTPUT_PIECE_LINES) {
    const end = Math.min(start + OUTPUT_PIECE_LINES, lines.length);
    const piece = document.createElement('div');
    piece.className = 'terminal-output-piece';
    piece.style.setProperty('--piece-lines', String(end - start));
    piece.textContent = lines.slice(start, end).join('\n') + (end < lines.length ? '\n' : '');
    block.append(piece);
  }
  return block;
}

export function showRunOutput(lines, timingText) {
  const host = domRefs.terminalContent;
  host.replaceChildren(outputBlock(lines ?? []), makeLine('highlight info', timingText));
  scrollToBottom(host);
}

// A run that failed or wrote to its error stream: what it printed, then the lines of its error
// stream, then the error report (when there is one), in that order. Blank parts are left out.
// source and rightToLeft: the learner's text that ran and the editor's direction.
export function showRunProblem({
  output = '', errorOutput = '', error = undefined, record = null, source = '', rightToLeft = true,
} = {}) {
  const host = domRefs.terminalContent;
  host.replaceChildren();
  if (/\S/.test(output)) host.append(outputBlock(output.split('\n')));
  if (/\S/.test(errorOutput)) {
    for (const piece of errorOutput.replace(/\s+$/, '').split('\n')) host.append(makeLine('error', piece));
  }
  if (error !== undefined || record) appendErrorReport(host, error, record, { source, rightToLeft });
}

// Each symbol character in its own span, a whole operator holding one in a single span;
// spaced when a neighbour is a symbol too.
export function renderSymbolSpans(element, text) {
  const chars = [...String(text)];
  let pending = '';
  for (let i = 0; i < chars.length; i += 1) {
    const operator = operatorAt(`${chars[i]}${chars[i + 1] ?? ''}`, 0);
    const piece = operator && [...operator].some((ch) => symbolChars.has(ch)) ? operator : chars[i];
    if (piece.length === 1 && !symbolChars.has(piece)) {
      pending += piece;
      continue;
    }
    if (pending) element.append(document.createTextNode(pending));
    pending = '';
    const end = i + piece.length - 1;
    const spaced = symbolChars.has(chars[i - 1]) || symbolChars.has(chars[end + 1]);
    const span = document.createElement('span');
    span.className = `cm-symbol-token cm-symbol-token--${spaced ? 'spaced' : 'tight'}`;
    span.textContent = piece;
    element.append(span);
    i = end;
  }
  if (pending) element.append(document.createTextNode(pending));
}

function plainErrorLines(host, error) {
  const text = error === undefined || error === null || error === '' ? UNKNOWN_ERROR : String(error);
  for (const piece of text.split('\n')) host.append(makeLine('error', piece));
}

// The report's caret line, when the report has one: its index among the report's lines.
// A located report starts with the line-number line and the code line; a caret line, when
// present, follows and holds nothing but spaces, "^" and tildes. The error line never does:
// it starts with the error's type.
const CARET_LINE = /^ *\^~*$/;
// (The report may place the line itself, as for an unexpected indent.)
const LINE_NUMBER_LINE = /^ {2}السطر \d+$/;
function caretLineIndex(reportLines) {
  return LINE_NUMBER_LINE.test(reportLines[0] ?? '') && CARET_LINE.test(reportLines[2] ?? '') ? 2 : -1;
}

// The terminal draws symbols wider than the formatter's quarter space, so the caret moves one
// more column for each symbol before it on the code line.
function terminalCaretLine(caretLine, codeLine) {
  const p = caretLine.indexOf('^');
  const symbolsBefore = [...codeLine.slice(0, p)].filter((ch) => symbolChars.has(ch)).length;
  return `${' '.repeat(p + symbolsBefore)}^`;
}

// The error report over the learner's own text (`where`: { source, rightToLeft }); a record
// wins over the text given with it.
export function showError(error, record = null, where = {}) {
  const host = domRefs.terminalContent;
  host.replaceChildren();
  appendErrorReport(host, error, record, where);
}

function appendErrorReport(host, error, record, { source = '', rightToLeft = true } = {}) {
  let info = record;
  if (!info && typeof error === 'object' && error !== null) info = error;
  if (!info) {
    plainErrorLines(host, error);
    return;
  }
  const lines = pageErrorFormatter.formatPythonError(info, source, rightToLeft).split('\n');
  const caretAt = caretLineIndex(lines);
  let codeLine = null;
  lines.forEach((text, i) => {
    if (i === caretAt) {
      // The spaces are the first guess; the "^" is then moved under the drawn character.
      const spaced = terminalCaretLine(text, lines[i - 1]);
      const line = makeLine('error', spaced.slice(0, -1));
      const caret = document.createElement('span');
      caret.className = 'terminal-caret';
      caret.textContent = '^';
      line.append(caret);
      host.append(line);
      const index = caretIndex(info, source);
      // The code line is the report's line indented by four spaces.
      if (codeLine && index !== null) placeCaret(host, caret, codeLine, 4 + index);
      return;
    }
    const line = makeLine('error');
    renderSymbolSpans(line, text);
    host.append(line);
    if (i === caretAt - 1) codeLine = line;
  });
}

export function setStatus(text, working = false) {
  const dot = domRefs.statusDot;
  if (!dot) return;
  const looks = working ? STATUS_LOOKS.working : STATUS_LOOKS.ready;
  dot.style.background = looks.background;
  dot.style.boxShadow = looks.boxShadow;
  dot.classList.toggle('running', working);
  const label = dot.parentNode?.lastChild;
  if (label) label.textContent = ` ${text}`;
}
