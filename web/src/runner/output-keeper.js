// What a run keeps of one output stream: its first lines and its last ones, each up to a
// bound, and how many lines between them were left out. A program that prints without end
// then costs the page a bounded amount of memory, and the terminal a bounded amount of text.

export const KEPT_HEAD_LINES = 1000;
export const KEPT_HEAD_UNITS = 256 * 1024;
export const KEPT_TAIL_LINES = 20000;
export const KEPT_TAIL_UNITS = 2 * 1024 * 1024;

function countLineEnds(text, from = 0, to = text.length) {
  let count = 0;
  for (let at = text.indexOf('\n', from); at !== -1 && at < to; at = text.indexOf('\n', at + 1)) count += 1;
  return count;
}

// Where the first `lines` lines (or `units` code units) of text end: just after a line end
// where there is one in reach.
function headCut(text, lines, units) {
  let at = -1;
  for (let seen = 0; seen < lines; seen += 1) {
    const next = text.indexOf('\n', at + 1);
    if (next === -1 || next >= units) return Math.min(text.length, units);
    at = next;
  }
  return at + 1;
}

// Where the last `lines` lines (or `units` code units) of text start: just after a line end
// where there is one in reach.
// A last line without its end counts as a line.
function tailCut(text, lines, units) {
  let cut = 0;
  let at = text.length;
  const ends = text.endsWith('\n') ? lines : lines - 1;
  for (let seen = 0; seen <= ends; seen += 1) {
    at = text.lastIndexOf('\n', at - 1);
    if (at === -1) break;
    if (seen === ends) cut = at + 1;
    if (at === 0) break;
  }
  const byUnits = text.length - units;
  if (byUnits > cut) {
    const next = text.indexOf('\n', byUnits);
    cut = next !== -1 && next + 1 < text.length ? next + 1 : byUnits;
  }
  return cut;
}

export function createOutputKeeper({
  headLines = KEPT_HEAD_LINES, headUnits = KEPT_HEAD_UNITS, tailLines = KEPT_TAIL_LINES, tailUnits = KEPT_TAIL_UNITS,
} = {}) {
  let head = '';
  let headLineEnds = 0;
  let headFull = false;
  let tail = []; // { text, lineEnds } in order
  let tailLength = 0;
  let tailLineEnds = 0;
  let omittedLines = 0;
  let omittedUnits = 0;

  function dropFirst() {
    const first = tail.shift();
    tailLength -= first.text.length;
    tailLineEnds -= first.lineEnds;
    omittedLines += first.lineEnds;
    omittedUnits += first.text.length;
  }

  // While output floods, whole texts go from the front once what follows them holds all that
  // is kept: nothing is joined or counted again.
  function pushTail(text) {
    const lineEnds = countLineEnds(text);
    tail.push({ text, lineEnds });
    tailLength += text.length;
    tailLineEnds += lineEnds;
    while (tail.length > 1) {
      const { text: first, lineEnds: firstEnds } = tail[0];
      if (tailLineEnds - firstEnds <= tailLines && tailLength - first.length <= tailUnits) break;
      dropFirst();
    }
  }

  // The exact cut, inside the first text kept.
  function trimTail() {
    const whole = tail.map((part) => part.text).join('');
    const cut = tailCut(whole, tailLines, tailUnits);
    const cutLineEnds = countLineEnds(whole, 0, cut);
    omittedLines += cutLineEnds;
    omittedUnits += cut;
    const kept = whole.slice(cut);
    tailLength = kept.length;
    tailLineEnds -= cutLineEnds;
    tail = [{ text: kept, lineEnds: tailLineEnds }];
  }

  return {
    push(value) {
      const text = String(value);
      if (text === '') return;
      if (headFull) {
        pushTail(text);
        return;
      }
      const cut = headCut(text, headLines - headLineEnds, headUnits - head.length);
      head += text.slice(0, cut);
      headLineEnds += countLineEnds(text, 0, cut);
      if (cut < text.length || headLineEnds >= headLines || head.length >= headUnits) {
        headFull = true;
        if (cut < text.length) pushTail(text.slice(cut));
      }
    },
    // text: what is kept, the first lines then the last; omittedAt: where in text the lines
    // left out were; omittedLines: how many line ends they held, omittedUnits their length.
    kept() {
      if (tail.length > 1 || tailLength > tailUnits || tailLineEnds >= tailLines) trimTail();
      const rest = tail.length === 1 ? tail[0].text : '';
      return {
        text: head + rest, omittedAt: head.length, omittedLines, omittedUnits,
      };
    },
  };
}
