// The texts that stand alone as statements: a string literal (or several written side by
// side) that starts a statement, at a line's start, after a `;` or after a head's `:`, outside
// any bracket, and is all the statement holds up to the line break, the `;` or a comment.
// Python evaluates such a text and drops it, so code written inside one is a note, like a
// comment. A text inside a statement (a printed message, a value given a name, a line of a
// bracket left open) is none, nor is an f-text with a field, whose field's code runs.

// What each code unit does to the walk; 0, any other, is code that ends a lone text.
const [BLANK, BREAK, BACKSLASH, SEMICOLON, COLON, OPENING, CLOSING] = [1, 2, 3, 4, 5, 6, 7];
const KIND = new Uint8Array(0x10000);
const KINDS = [
  [' \t\f', BLANK], ['\n\r', BREAK], ['\\', BACKSLASH], [';', SEMICOLON], [':', COLON], ['([{', OPENING], [')]}', CLOSING],
];
for (const [units, kind] of KINDS) for (const unit of units) KIND[unit.charCodeAt(0)] = kind;

// The string prefixes Python reads glued to the quote, and what may not stand before one.
const PREFIX = /^(?:[rubft]|[bft]r|r[bft])$/i;
const WORD_CHAR = /[\p{L}\p{M}\p{N}_]/u;

// Whether the text from start (its prefix) to end holds code that runs: an f-text's field.
const runsCode = (text, start, q, end) => start < q && /[ft]/i.test(text.slice(start, q)) && text.slice(q, end).includes('{');

// Where the text whose first quote stands at q starts, its prefix included.
function withPrefix(text, q) {
  for (const length of [2, 1]) {
    const start = q - length;
    if (start < 0 || !PREFIX.test(text.slice(start, q))) continue;
    if (start === 0 || !WORD_CHAR.test(text[start - 1])) return start;
  }
  return q;
}

// The lone texts of `text`, as a flat list of start and end indices, given where its comments
// and its outer texts stand (findCommentsAndTexts). One pass over the code between them.
export function findLoneTexts(text, comments, texts) {
  const lone = [];
  if (texts.length === 0) return lone;
  const starts = [];
  for (let t = 0; t < texts.length; t += 2) starts.push(withPrefix(text, texts[t]));
  let depth = 0; // brackets open
  let fresh = true; // nothing but blanks since the statement started
  let joined = false; // a backslash before the next line break carries the statement on
  let from = -1; // where the texts that started this statement start, while nothing else followed them
  let to = -1;
  const statementEnds = () => {
    if (from >= 0) lone.push(from, to);
    from = -1;
    fresh = true;
  };
  let c = 0;
  let t = 0;
  let i = 0;
  // Past the last text, with none waiting for its statement's end, nothing more is lone.
  while (i < text.length && (t < starts.length || from >= 0)) {
    if (t < starts.length && i === starts[t]) {
      const end = texts[2 * t + 1];
      if (runsCode(text, i, texts[2 * t], end)) from = -1;
      else if (from >= 0) to = end;
      else if (fresh && depth === 0) [from, to] = [i, end];
      fresh = false;
      joined = false;
      i = end;
      t += 1;
      continue;
    }
    if (c < comments.length && i === comments[c]) {
      i = comments[c + 1];
      c += 2;
      continue;
    }
    const kind = KIND[text.charCodeAt(i)];
    i += 1;
    if (kind === BLANK) continue;
    if (kind === BREAK) {
      if (depth === 0 && !joined) statementEnds();
      joined = false;
    } else if (kind === BACKSLASH) {
      joined = true;
    } else if (kind === SEMICOLON && depth === 0) {
      joined = false;
      statementEnds();
    } else if (kind === COLON && depth === 0) {
      // After a head's colon its block may start on the same line; a `:=` is code.
      joined = false;
      from = -1;
      fresh = text.charCodeAt(i) !== 0x3d;
    } else {
      if (kind === OPENING) depth += 1;
      else if (kind === CLOSING && depth > 0) depth -= 1;
      joined = false;
      fresh = false;
      from = -1;
    }
  }
  statementEnds();
  return lone;
}
