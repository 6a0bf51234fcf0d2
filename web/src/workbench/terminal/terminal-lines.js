// The terminal's lines: how one line of the terminal panel is made, and the one write that
// adds a line at its bottom; the other areas reach that write through page/terminal-lines.js
// (appendTerminalLine), which the workbench's boot points at it.
import { domRefs } from '../state/dom-refs.js';

// A line longer than this is drawn in pieces of this many characters, each a box of its own
// that is laid out only while on screen: the engine lays out one long line in far more than
// linear time, and a printed list of 100,000 numbers held the page for half a minute. The text
// stays whole: the pieces sit side by side inline, so a selection copies the line as printed.
export const LINE_PIECE_CHARS = 10_000;

const isLowSurrogate = (code) => code >= 0xdc00 && code <= 0xdfff;
const MARK = /\p{M}/u;

// Where a piece that would end at `end` ends: never between the halves of a character or
// before a mark that belongs to the letter in front of it.
function pieceEnd(text, end) {
  let at = Math.min(end, text.length);
  while (at < text.length && at < end + 32 && (isLowSurrogate(text.charCodeAt(at)) || MARK.test(text[at]))) at += 1;
  return at;
}

// True when some line of the text is longer than one piece.
export function hasLongLine(text) {
  if (text.length <= LINE_PIECE_CHARS) return false;
  let start = 0;
  while (start < text.length) {
    const end = text.indexOf('\n', start);
    const stop = end === -1 ? text.length : end;
    if (stop - start > LINE_PIECE_CHARS) return true;
    start = stop + 1;
  }
  return false;
}

function longLine(text) {
  const line = document.createElement('span');
  line.className = 'terminal-long-line';
  for (let start = 0; start < text.length;) {
    const end = pieceEnd(text, start + LINE_PIECE_CHARS);
    const piece = document.createElement('span');
    piece.className = 'terminal-line-piece';
    piece.textContent = text.slice(start, end);
    line.append(piece);
    start = end;
  }
  return line;
}

// Puts the text into the element as plain text, each line longer than one piece in pieces.
export function setLinesText(element, value) {
  const text = String(value);
  if (!hasLongLine(text)) {
    element.textContent = text;
    return;
  }
  const nodes = [];
  let shortRun = '';
  let start = 0;
  while (start <= text.length) {
    const end = text.indexOf('\n', start);
    const stop = end === -1 ? text.length : end;
    const breakAfter = end === -1 ? '' : '\n';
    if (stop - start > LINE_PIECE_CHARS) {
      if (shortRun) nodes.push(document.createTextNode(shortRun));
      nodes.push(longLine(text.slice(start, stop)));
      shortRun = breakAfter;
    } else {
      shortRun += text.slice(start, stop) + breakAfter;
    }
    if (end === -1) break;
    start = end + 1;
  }
  if (shortRun) nodes.push(document.createTextNode(shortRun));
  element.replaceChildren(...nodes);
}

export function makeLine(classes, text) {
  const line = document.createElement('div');
  line.className = `terminal-line ${classes}`;
  if (text !== undefined) setLinesText(line, text);
  return line;
}

export function scrollToBottom(host) {
  host.scrollTop = host.scrollHeight;
}

export function writeTerminalLine(text, kind = 'info') {
  const host = domRefs.terminalContent;
  if (!host) return;
  host.append(makeLine(`terminal-${kind}`, text));
  scrollToBottom(host);
}
