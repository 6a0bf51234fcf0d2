// The terminal panel's output host and the footer's status indicator: every write into
// `terminal-content` goes through here. Replacing operations empty the host first; the
// appending one adds a line at the bottom and scrolls to it. Texts go in as plain text.
// An error report is drawn over the source and in the direction its caller gives.
import { symbolChars } from '../../language/keyword-table.js';
import { operatorAt } from '../../language/overlays.js';
import { caretIndex } from '../../runner/errors/error-formatter.js';
import { pageErrorFormatter } from '../../runner/errors/page-error-formatter.js';
import { UNKNOWN_ERROR_TEXT } from '../../page/terminal-lines.js';
import { domRefs } from '../state/dom-refs.js';
import { READY_TEXT } from '../state/state.js';
import { placeCaret } from './terminal-caret.js';
import { LINE_PIECE_CHARS, makeLine, scrollToBottom, setLinesText } from './terminal-lines.js';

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

// What a program printed, as lines go: the line end after its last line adds no line.
export function withoutLastLineEnd(text) {
  return text.endsWith('\n') ? text.slice(0, -1) : text;
}

// The lines a clean run shows: every line it printed, empty ones too (a program that printed
// only a line break printed an empty line); the notice only when it printed nothing at all.
// The line end after the last line adds no line.
export function printedLines(stdout) {
  const text = String(stdout ?? '');
  if (text === '') return [NO_OUTPUT_TEXT];
  return withoutLastLineEnd(text).split('\n');
}

// A long output is laid out in pieces of this many lines, or fewer when they hold this many
// characters: one text of many thousand lines (or of a few hundred lines of thousands of
// characters) takes the engine far more than linear time, and pieces off screen are not laid
// out at all.
export const OUTPUT_PIECE_LINES = 500;
export const OUTPUT_PIECE_CHARS = 20_000;
// The pieces of the last screen are filled at once, the others nearest first, a few per task,
// so the learner can scroll and type while a long output goes in.
export const PIECES_FILLED_AT_ONCE = 2;
export const PIECES_PER_TASK = 4;
// A block whose pieces are still being filled carries this attribute.
export const FILLING_ATTRIBUTE = 'data-filling';

// The line that stands for the lines a long output left out of its middle.
export function omittedLinesText(count) {
  return count > 0 ? `... أسطر محذوفة من وسط المخرجات: ${count} ...` : '... جزء محذوف من وسط المخرجات ...';
}

function linesOf(text) {
  if (text === '') return [];
  return withoutLastLineEnd(text).split('\n');
}

// What a run printed as the terminal shows it: its lines (printedLines), or, when the middle
// of a long output was left out (omitted: { at, lines }), the first lines, the count of those
// left out, then the last lines. Each part is an array of lines or { omittedLines }.
export function printedParts(stdout, omitted = null) {
  const text = String(stdout ?? '');
  if (!omitted) return [printedLines(text)];
  const head = linesOf(text.slice(0, omitted.at));
  const tail = linesOf(text.slice(omitted.at));
  return [head, { omittedLines: omitted.lines }, tail].filter((part) => !Array.isArray(part) || part.length > 0);
}

function fillPiece({ piece, lines, start, end }) {
  setLinesText(piece, lines.slice(start, end).join('\n') + (end < lines.length ? '\n' : ''));
}

// Fills the pieces left, a few per task, as long as the block is on the page.
function fillLater(block, waiting) {
  const step = () => {
    if (!block.isConnected) return;
    for (let count = 0; count < PIECES_PER_TASK && waiting.length > 0; count += 1) fillPiece(waiting.pop());
    if (waiting.length > 0) setTimeout(step, 0);
    else block.removeAttribute(FILLING_ATTRIBUTE);
  };
  block.setAttribute(FILLING_ATTRIBUTE, '');
  setTimeout(step, 0);
}

// Where the pieces of the lines start, and the end: [0, …, lines.length].
function pieceBounds(lines) {
  const bounds = [0];
  let chars = 0;
  for (let i = 0; i < lines.length; i += 1) {
    chars += lines[i].length + 1;
    if (i + 1 < lines.length && (i + 1 - bounds[bounds.length - 1] >= OUTPUT_PIECE_LINES || chars >= OUTPUT_PIECE_CHARS)) {
      bounds.push(i + 1);
      chars = 0;
    }
  }
  bounds.push(lines.length);
  return bounds;
}

// The output block: every line as the program printed it, empty and indented ones included,
// built apart from the page and written into it once. Its text is the whole output once its
// pieces are filled.
function outputBlock(lines) {
  const block = makeLine('terminal-block');
  // A last line that is empty would not show: the style sheet adds the line break it needs.
  if (lines.length > 0 && lines[lines.length - 1] === '' && lines.length > 1) block.classList.add('ends-with-empty-line');
  const bounds = pieceBounds(lines);
  if (bounds.length <= 2) {
    const text = lines.join('\n');
    setLinesText(block, text === '' ? ' ' : text);
    return block;
  }
  // Empty pieces keep the height of their lines (style sheet), so the scroll stays put while
  // they fill.
  const waiting = [];
  for (let i = 1; i < bounds.length; i += 1) {
    const start = bounds[i - 1];
    const end = bounds[i];
    const piece = document.createElement('div');
    piece.className = 'terminal-output-piece';
    piece.style.setProperty('--piece-lines', String(end - start));
    block.append(piece);
    waiting.push({ piece, lines, start, end });
  }
  for (let count = 0; count < PIECES_FILLED_AT_ONCE && waiting.length > 0; count += 1) fillPiece(waiting.pop());
  if (waiting.length > 0) fillLater(block, waiting);
  return block;
}

// The blocks of the parts of printedParts, with the line for what was left out between them.
function outputBlocks(parts) {
  return parts.map((part) => (Array.isArray(part)
    ? outputBlock(part)
    : makeLine('info terminal-omitted', omittedLinesText(part.omittedLines))));
}

// parts: printedParts of the run's output, or the plain lines (printedLines).
export function showRunOutput(parts, timingText) {
  const host = domRefs.terminalContent;
  const all = parts.length > 0 && parts.every((part) => typeof part !== 'string') ? parts : [parts ?? []];
  host.replaceChildren(...outputBlocks(all), makeLine('highlight info', timingText));
  scrollToBottom(host);
}

// What a program printed before its input() prompt, shown while the prompt waits.
export function showPrintedSoFar(parts) {
  const host = domRefs.terminalContent;
  host.replaceChildren(...outputBlocks(parts));
  scrollToBottom(host);
}

// A run that failed or wrote to its error stream: what it printed, then the lines of its error
// stream, then the error report (when there is one), in that order. Blank parts are left out.
// source and rightToLeft: the learner's text that ran and the editor's direction; omitted:
// the lines left out of the middle of output, as the result tells them.
export function showRunProblem({
  output = '', errorOutput = '', error = undefined, record = null, source = '', rightToLeft = true, omitted = null,
} = {}) {
  const host = domRefs.terminalContent;
  host.replaceChildren();
  if (/\S/.test(output)) {
    const parts = omitted ? printedParts(output, omitted) : [output.split('\n')];
    host.append(...outputBlocks(parts));
  }
  if (/\S/.test(errorOutput)) {
    for (const piece of errorOutput.trimEnd().split('\n')) host.append(makeLine('error', piece));
  }
  // The runner made the report over the learner's text; the record only places its caret.
  if (record && typeof error === 'string' && error !== '') appendReportLines(host, error.split('\n'), record, source);
  else if (error !== undefined || record) appendErrorReport(host, error, record, { source, rightToLeft });
  // The report, a stop's reason among them, is what the learner reads first.
  scrollToBottom(host);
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

// A hidden back-tick around a report's code.
function codeMark() {
  const tick = document.createElement('span');
  tick.className = 'terminal-code-mark';
  tick.textContent = '`';
  return tick;
}

// A report's sentence with its back-ticked code drawn as code. The back-ticks stay in the
// line's text, hidden, so the report's text is the runner's; a line whose back-ticks do not
// pair is drawn as written.
export function renderReportText(element, text) {
  const pieces = String(text).split('`');
  if (pieces.length < 3 || pieces.length % 2 === 0) {
    renderSymbolSpans(element, text);
    return;
  }
  pieces.forEach((piece, i) => {
    if (i % 2 === 0) {
      renderSymbolSpans(element, piece);
      return;
    }
    const code = document.createElement('code');
    code.className = 'terminal-code';
    code.append(codeMark());
    renderSymbolSpans(code, piece);
    code.append(codeMark());
    element.append(code);
  });
}

function plainErrorLines(host, error) {
  const text = error === undefined || error === null || error === '' ? UNKNOWN_ERROR_TEXT : String(error);
  for (const piece of text.split('\n')) {
    if (!piece.includes('`')) {
      host.append(makeLine('error', piece));
      continue;
    }
    const line = makeLine('error');
    renderReportText(line, piece);
    host.append(line);
  }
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
  let symbolsBefore = 0;
  for (const ch of codeLine.slice(0, p)) if (symbolChars.has(ch)) symbolsBefore += 1;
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
  appendReportLines(host, pageErrorFormatter.formatPythonError(info, source, rightToLeft).split('\n'), info, source);
}

// The lines of a report of the record over source, its caret under the drawn character.
function appendReportLines(host, lines, info, source) {
  const caretAt = caretLineIndex(lines);
  // A located report's line-number line and the code line under it.
  const located = LINE_NUMBER_LINE.test(lines[0] ?? '');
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
    // A line too long for one piece (a long value, a long code line) is drawn in pieces,
    // without the symbol spans.
    if (text.length > LINE_PIECE_CHARS) {
      host.append(makeLine('error', text));
      return;
    }
    const line = makeLine('error');
    // The learner's code line is drawn as it stands; the sentences with their code as code.
    if (located && i <= 1) renderSymbolSpans(line, text);
    else renderReportText(line, text);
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
