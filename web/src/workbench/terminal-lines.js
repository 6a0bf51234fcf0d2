// The terminal's lines: how one line of the terminal panel is made, and the one write that
// adds a line at its bottom; the other areas reach that write through page/terminal-lines.js.
import { domRefs } from './dom-refs.js';

export function makeLine(classes, text) {
  const line = document.createElement('div');
  line.className = `terminal-line ${classes}`;
  if (text !== undefined) line.textContent = text;
  return line;
}

export function scrollToBottom(host) {
  host.scrollTop = host.scrollHeight;
}

export function appendTerminalLine(text, kind = 'info') {
  const host = domRefs.terminalContent;
  if (!host) return;
  host.append(makeLine(`terminal-${kind}`, text));
  scrollToBottom(host);
}
