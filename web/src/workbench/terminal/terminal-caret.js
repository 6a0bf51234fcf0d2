// The caret of an error report, drawn under the character it points at: its column of spaces
// is only a first guess, since the terminal lays out mixed Arabic, digits and signs by the
// bidirectional rules; the "^" is then moved to where the character is drawn on the
// terminal's own code line, and moved again whenever the terminal's width changes.

const placed = new WeakMap(); // caret span → { codeLine, index }
const watched = new WeakSet(); // hosts with a resize watch

// The text node and offset of character `index` of the element's text, or of its end.
function textPosition(element, index) {
  const walker = element.ownerDocument.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  let seen = 0;
  let last = null;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const length = node.textContent.length;
    if (index < seen + length) return { node, offset: index - seen, inside: true };
    seen += length;
    last = node;
  }
  return last ? { node: last, offset: last.textContent.length, inside: false } : null;
}

// The drawn boxes of the element's characters on its last row.
function lastRowBoxes(element) {
  const range = element.ownerDocument.createRange();
  range.selectNodeContents(element);
  const boxes = [...range.getClientRects()].filter((r) => r.width > 0);
  if (boxes.length === 0) return [];
  const lastRow = Math.max(...boxes.map((r) => r.top));
  return boxes.filter((r) => r.bottom > lastRow + 1);
}

// The horizontal centre of where character `index` of the code line is drawn; past the end of
// the line, half a character beyond the last row's far end in the line's direction, where a
// closing sign typed there would stand (WebKit gives no box for a collapsed range there).
function drawnCentre(codeLine, index) {
  const position = textPosition(codeLine, index);
  if (!position) return null;
  if (!position.inside) {
    const row = lastRowBoxes(codeLine);
    if (row.length === 0) return null;
    const style = getComputedStyle(codeLine);
    const half = parseFloat(style.fontSize) * 0.3;
    return style.direction === 'rtl' ? Math.min(...row.map((r) => r.left)) - half : Math.max(...row.map((r) => r.right)) + half;
  }
  const range = codeLine.ownerDocument.createRange();
  range.setStart(position.node, position.offset);
  range.setEnd(position.node, position.offset + 1);
  const box = [...range.getClientRects()].find((r) => r.width > 0) ?? range.getBoundingClientRect();
  return box.left + box.width / 2;
}

function place(caret) {
  const where = placed.get(caret);
  if (!where || !caret.isConnected) return;
  caret.style.left = '0px';
  const target = drawnCentre(where.codeLine, where.index);
  if (target === null) return;
  const box = caret.getBoundingClientRect();
  caret.style.left = `${Math.round((target - (box.left + box.width / 2)) * 10) / 10}px`;
}

// Places `caret` (a span holding "^" on the line under codeLine) under character `index` of
// codeLine's text, now and after every change of the host's size.
export function placeCaret(host, caret, codeLine, index) {
  caret.style.position = 'relative';
  placed.set(caret, { codeLine, index });
  place(caret);
  if (watched.has(host) || typeof ResizeObserver !== 'function') return;
  watched.add(host);
  new ResizeObserver(() => host.querySelectorAll('.terminal-caret').forEach(place)).observe(host);
}
