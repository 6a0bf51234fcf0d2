// The line an indentation error is about and the sentence for it, read from the program's
// own lines: the interpreter names the line where its count of spaces broke, which is often
// not the line to mend (a short first line of a block makes the next, right one "unexpected";
// a tab, which the interpreter counts as eight spaces and the editor draws as four, makes a
// line that looks right wrong). Every report names its line and puts its caret there.
import { arabicOf, lineTokens } from './syntax-hints.js';

const TAB_WIDTH = 4; // as the editor draws it
const LEVEL = 4; // the spaces of one level, as the lessons teach

const MIXED_TAB_AFTER_SPACES = 'في أول هذا السطر علامة جدولة (زر Tab) وفي السطر الذي فوقه مسافات: اكتب أربع مسافات في أول كل سطر من الكتلة';
const MIXED_SPACES_AFTER_TAB = 'في أول هذا السطر مسافات وفي السطر الذي فوقه علامة جدولة (زر Tab): اكتب أربع مسافات في أول كل سطر من الكتلة';
const MIXED_IN_LINE = 'في أول هذا السطر علامة جدولة (زر Tab) ومسافات معا: اكتب أربع مسافات لكل مستوى، بلا علامة جدولة';
const unlikeAbove = (fewer) => `المسافات في أول هذا السطر ${fewer ? 'أقل' : 'أكثر'} من السطر الذي فوقه، وهما في كتلة واحدة: أربع مسافات لكل مستوى، فاجعلها مثله`;
const blockStartOff = (head, fewer) => `المسافات في أول هذا السطر ${fewer ? 'أقل' : 'أكثر'} مما يلزم: أربع مسافات لكل مستوى، فاكتب أربع مسافات أكثر من سطر \`${head}\` الذي فوقه، كالسطر الذي تحته`;
const emptyBranch = (head) => `اكتب تحت \`${head}\` أمرا واحدا على الأقل، بأربع مسافات`;

const prefixOf = (line) => /^[ \t]*/.exec(line)[0];
const widthOf = (prefix) => [...prefix].reduce((sum, ch) => sum + (ch === '\t' ? TAB_WIDTH : 1), 0);

// The program's code lines, blank and comment lines left out, a line inside open brackets too:
// { index, prefix, width, tokens, opens } where `opens` is a line ending in ":".
function codeLines(lines) {
  const out = [];
  let depth = 0;
  lines.forEach((line, index) => {
    const tokens = lineTokens(line);
    const inside = depth > 0;
    for (const token of tokens) {
      if ('([{'.includes(token.text)) depth += 1;
      else if (')]}'.includes(token.text)) depth = Math.max(0, depth - 1);
    }
    if (tokens.length === 0 || inside) return;
    const prefix = prefixOf(line);
    out.push({ index, prefix, width: widthOf(prefix), tokens, opens: depth === 0 && tokens.at(-1).text === ':' });
  });
  return out;
}

// The first code line whose indentation mixes a tab with spaces, in itself or against the
// indented line above it: { line, message }, or null.
function mixedIndentation(code) {
  for (let i = 0; i < code.length; i += 1) {
    const { prefix } = code[i];
    if (prefix.includes('\t') && prefix.includes(' ')) return { line: code[i], message: MIXED_IN_LINE };
    const above = code[i - 1]?.prefix ?? '';
    if (prefix === '' || above === '') continue;
    if (prefix.includes('\t') && !above.includes('\t')) return { line: code[i], message: MIXED_TAB_AFTER_SPACES };
    if (!prefix.includes('\t') && above.includes('\t')) return { line: code[i], message: MIXED_SPACES_AFTER_TAB };
  }
  return null;
}

// The head word of a block's line, in Arabic.
const headWord = (line) => arabicOf(line.tokens[0]?.py ?? '');

// The first line whose indentation breaks the count of levels, and what to say of it; null
// when every line keeps its level, or when the break asks for the interpreter's own sentence.
function brokenLevel(code) {
  // The open blocks: each its level and its first line, under the line that opened it.
  const blocks = [{ width: 0, head: null, first: null }];
  for (let i = 0; i < code.length; i += 1) {
    const line = code[i];
    const above = code[i - 1];
    const block = blocks.at(-1);
    if (above?.opens) {
      const branch = ['else', 'elif'].includes(line.tokens[0]?.py) && ['if', 'elif'].includes(above.tokens[0]?.py);
      // The other branch indented under its condition, with nothing else there.
      if (branch && line.width > above.width) {
        return { line, message: `${emptyBranch(headWord(above))}، ثم \`${headWord(line)}\` تحت \`${headWord(above)}\` في مستواها` };
      }
      if (line.width > block.width) {
        blocks.push({ width: line.width, head: above, first: line });
        continue;
      }
      // Nothing under a condition before its other branch.
      return branch && line.width === above.width ? { line, message: emptyBranch(headWord(above)) } : null;
    }
    if (line.width === block.width) continue;
    const blockOff = block.head !== null && block.first.width !== block.head.width + LEVEL && line.width === block.head.width + LEVEL;
    if (blockOff) return { line: block.first, message: blockStartOff(headWord(block.head), block.first.width < line.width) };
    if (line.width > block.width) {
      // A line indented under a line at the program's own level: the interpreter's sentence
      // (delete the spaces) moves it where it belongs.
      return block.head === null ? null : { line, message: unlikeAbove(false) };
    }
    while (blocks.length > 1 && blocks.at(-1).width > line.width) blocks.pop();
    const outer = blocks.at(-1).width;
    if (outer === line.width) continue;
    // Between two levels: nearer the block's own, it is a line of the block a little short;
    // else the interpreter's sentence says it matches no level above.
    return block.width - line.width < line.width - outer ? { line, message: unlikeAbove(true) } : null;
  }
  return null;
}

// Whether the record is one of the interpreter's indentation errors: its own kinds, and the
// bare "invalid syntax" it gives at the start of a line indented to no level.
function isIndentationRecord(record, lines) {
  const type = String(record.type ?? '');
  if (type === 'IndentationError' || type === 'TabError') return true;
  const line = lines[record.lineno - 1];
  return type === 'SyntaxError' && String(record.message ?? '') === 'invalid syntax' && line !== undefined
    && /^[ \t]/.test(line) && typeof record.offset === 'number' && record.offset - 1 <= prefixOf(line).length;
}

// The record moved to the line the indentation fault is about, with the sentence for it in
// `indentation`; the record itself when it is no indentation error or nothing is known better.
export function placedIndentation(record, source) {
  const lines = source === '' ? [] : source.split('\n');
  if (!isIndentationRecord(record, lines) || /"""|'''/.test(source)) return record;
  const code = codeLines(lines);
  const found = mixedIndentation(code) ?? brokenLevel(code);
  // The fault stands at or before the interpreter's line: a later one is another fault.
  if (found === null || (Number.isInteger(record.lineno) && record.lineno <= lines.length && found.line.index + 1 > record.lineno)) return record;
  const lineno = found.line.index + 1;
  const offset = found.line.prefix.length + 1;
  return {
    ...record, type: 'IndentationError', lineno, end_lineno: lineno, text: lines[found.line.index], offset, end_offset: offset + 1, indentation: found.message,
  };
}
