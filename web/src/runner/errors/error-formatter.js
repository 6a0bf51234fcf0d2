// The error record of a failed run and the Arabic report drawn from it: the line number, the
// faulty line, a caret line measured in the code font, and the translated type and message.
// Width measuring comes from an injected context factory so the logic runs outside a page.
import { UNKNOWN_ERROR_TEXT as UNKNOWN_ERROR_REPORT } from '../../page/terminal-lines.js';
import { translateErrorType, translateMessage } from './error-translation.js';
import { courseHint, unknownNameHint } from './course-hints.js';
import { givenNames } from './given-names.js';
import { placedIndentation } from './indentation-hints.js';
import { lineShapeHint, mismatchedQuotesHint } from './line-shapes.js';
import { ownAttributeName, functionMethodMixHint } from './value-hints.js';
import { nearestWord } from './near-words.js';
import {
  didYouMean, invalidSyntaxHint, LIST_METHOD_WORDS, missingBracketsHint,
} from './syntax-hints.js';

// The canvas font every width is measured in.
export const MEASURE_FONT = '14px "JetBrains Mono", "Fira Code", Consolas, monospace';

const DEFAULT_TYPE = 'خطأ';
const UNCLOSED_QUOTE_MESSAGE = 'نص غير مغلق: لم تغلق علامة التنصيص';
// The list's pop given a value: the lesson's mix-up of إزالة (a position) and حذف (a value).
const POP_WITH_TEXT = "'str' object cannot be interpreted as an integer";
const POP_WITH_TEXT_REPORT = '`إزالة` تأخذ موقعا، أي عددا صحيحا، لا قيمة. لحذف قيمة باسمها استخدم `حذف`';

// Characters that draw wider in the code editor than the font says: each adds a quarter space.
const CARET_WIDTH_CHARS = new Set('()[]{}"\'-*/+>#<=:,;');

const isText = (value) => typeof value === 'string' || value instanceof String;
const textOr = (value, fallback = '') => (isText(value) ? String(value) : fallback);
const isSet = (value) => value !== null && value !== undefined;
const isObjectLike = (value) => (typeof value === 'object' && value !== null) || typeof value === 'function';
const has = (object, key) => isObjectLike(object) && key in object;
const isWholeNumber = (value) => typeof value === 'number' && Number.isInteger(value);
const roundHalfUp = (value) => Math.floor(value + 0.5);

// A record holding every default.
function emptyErrorInfo() {
  return { type: DEFAULT_TYPE, message: '', lineno: null, offset: null, end_lineno: null, end_offset: null, text: '', traceback: null };
}

// Runs one step of reading a thrown object; an object that throws on reading keeps the defaults.
function attempt(step) {
  try { step(); } catch { /* an error of another shape: keep what is known */ }
}

// A new ErrorInfo filled from a thrown error: a Python exception of the interpreter or an error of the page.
export function extractErrorInfo(error) {
  const info = emptyErrorInfo();
  if (!isSet(error)) return info;
  attempt(() => {
    if (isSet(error.__class__)) info.type = textOr(error.__class__.__name__) || DEFAULT_TYPE;
    else info.type = textOr(error.name) || DEFAULT_TYPE;
  });
  attempt(() => {
    const { msg, message, args } = error;
    if (isText(msg) && msg.length > 0) info.message = String(msg);
    else if (isText(message) && message.length > 0) info.message = String(message);
    else if (Array.isArray(args) && args.length > 0) info.message = String(args[0]);
  });
  for (const field of ['lineno', 'offset', 'end_lineno', 'end_offset', 'text']) {
    attempt(() => { if (has(error, field)) info[field] = error[field]; });
  }
  // A syntax error's second argument is (file, line, column, text, end line, end column); it wins.
  attempt(() => {
    const { args } = error;
    if (!Array.isArray(args) || args.length < 2 || !Array.isArray(args[1])) return;
    const details = args[1];
    ['lineno', 'offset', 'text', 'end_lineno', 'end_offset'].forEach((field, i) => {
      if (i + 1 < details.length) info[field] = details[i + 1];
    });
  });
  attempt(() => { if (has(error, '__traceback__') && isSet(error.__traceback__)) info.traceback = error.__traceback__; });
  return info;
}

// An odd number of apostrophes or of double quotes; the two counts are independent.
function hasUnclosedQuote(text = '') {
  let apostrophes = 0;
  let doubleQuotes = 0;
  for (let i = 0; i < text.length; i += 1) {
    if (text[i] === "'") apostrophes += 1;
    else if (text[i] === '"') doubleQuotes += 1;
  }
  return apostrophes % 2 === 1 || doubleQuotes % 2 === 1;
}

// How many characters of the text widen the caret; a loop, as a code line may be very long.
function caretWidthCharCount(text) {
  let count = 0;
  for (let i = 0; i < text.length; i += 1) if (CARET_WIDTH_CHARS.has(text[i])) count += 1;
  return count;
}

// The code of a line without its comment, trimmed: a "#" outside quotes starts the comment.
function codeOfLine(line) {
  let quote = null;
  for (let i = 0; i < line.length; i += 1) {
    const ch = line[i];
    if (quote) {
      if (ch === '\\') i += 1;
      else if (ch === quote) quote = null;
    } else if (ch === '"' || ch === "'") quote = ch;
    else if (ch === '#') return line.slice(0, i).trim();
  }
  return line.trim();
}

// The number of the first line indented further than the code line above it while that line
// opens no block; null when there is none. Blank and comment lines count for nothing.
function firstUnexpectedIndent(lines) {
  let indent = 0;
  let opens = false;
  for (let n = 0; n < lines.length; n += 1) {
    const code = codeOfLine(lines[n]);
    if (code === '') continue;
    const own = lines[n].replace(/\t/g, '    ').length - lines[n].replace(/\t/g, '    ').trimStart().length;
    if (own > indent && !opens) return n + 1;
    indent = own;
    opens = code.endsWith(':');
  }
  return null;
}

// Counts characters as if each were one space wide, for a page without a canvas.
const fallbackContext = () => ({ font: '', measureText: (text) => ({ width: text.length }) });

// The report's sentence, whether it speaks of an unclosed quote, and the span of the line its
// caret stands under when that is not the interpreter's place (null otherwise).
function translatedMessage(record, source) {
  if (record.indentation) return { message: record.indentation, unclosedQuote: false, at: null };
  const own = textOr(record.message);
  const line = failingLine(record, source);
  const unclosedQuote = own.includes('was never closed') && hasUnclosedQuote(textOr(record.text));
  if (unclosedQuote) return unclosedQuoteMessage(line);
  // A print followed by its text, the brackets left out (the lesson's first mistake).
  if (/invalid syntax/i.test(own) && /^(print|اطبع)\s*['"]/.test(textOr(record.text).trim())) {
    return { message: missingBracketsHint('اطبع'), unclosedQuote, at: null };
  }
  // The interpreter's bare "invalid syntax" says nothing the type does not: the line does.
  let given = null;
  const isGiven = (name) => (given ??= givenNames(source)).has(name);
  const found = own.trim() === 'invalid syntax'
    ? lineShapeHint(line, isGiven) ?? invalidSyntaxHint(line, caretLineDrawn(record, source) ? record.offset : null, isGiven)
    : courseHint({
      type: textOr(record.type), own, line, lineno: failingLineNumber(record, source), offset: record.offset, source,
    });
  if (found?.unclosed) return unclosedQuoteMessage(line);
  if (found?.message) return { message: found.message, unclosedQuote, at: found.at };
  if (own === POP_WITH_TEXT && /\.(?:pop|إزالة)\s*\(/.test(line)) return { message: POP_WITH_TEXT_REPORT, unclosedQuote, at: null };
  return { message: withNameHint(record, own, translateMessage(own), source), unclosedQuote, at: found?.at ?? null };
}

// A quote left open: one of the other kind where it was meant to close is named, its caret under it.
function unclosedQuoteMessage(line) {
  const mismatched = mismatchedQuotesHint(line);
  return mismatched ? { ...mismatched, unclosedQuote: false } : { message: UNCLOSED_QUOTE_MESSAGE, unclosedQuote: true, at: null };
}

// The number of the line the run stopped on: the record's, or the innermost frame's of its
// traceback (its columns are the record's); null when the source has no such line.
function failingLineNumber(record, source) {
  const count = source === '' ? 0 : source.split('\n').length;
  const lineno = isWholeNumber(record.lineno) ? record.lineno : record.traceback?.lines?.at?.(-1);
  return isWholeNumber(lineno) && lineno >= 1 && lineno <= count ? lineno : null;
}

// The line the run stopped on, else the record's own text.
function failingLine(record, source) {
  const lineno = failingLineNumber(record, source);
  return lineno === null ? textOr(record.text) : source.split('\n')[lineno - 1];
}

// Whether the report draws a caret line, as locationLines decides.
function caretLineDrawn(record, source) {
  const count = source === '' ? 0 : source.split('\n').length;
  return isWholeNumber(record.lineno) && record.lineno >= 1 && record.lineno <= count
    && typeof record.offset === 'number' && Number.isFinite(record.offset);
}

// A name the program does not know, or a list method it lacks: the word or name meant, what
// the name's line tells, or for a name near none, the quotes a text needs. A name longer than
// any keyword or line of a lesson gets none: spelling it out again would double a long report.
const HINTED_NAME_CHARS = 200;

function withNameHint(record, own, translated, source) {
  const type = textOr(record.type);
  if (own.length > HINTED_NAME_CHARS + 40) return translated;
  if (type === 'NameError') {
    const name = /^name '([^']+)' is not defined$/.exec(own)?.[1];
    const added = name === undefined ? null : unknownNameHint(name, source, failingLineNumber(record, source));
    return added ? `${translated}. ${added}` : translated;
  }
  if (type !== 'AttributeError') return translated;
  const named = ownAttributeName(translated, own, failingLine(record, source));
  const method = /^'list' object has no attribute '([^']+)'$/.exec(own)?.[1];
  if (method === undefined) return named;
  const meant = functionMethodMixHint(method, failingLine(record, source)) ?? (nearestWord(method, LIST_METHOD_WORDS) && didYouMean(nearestWord(method, LIST_METHOD_WORDS)));
  return meant ? `${named}. ${meant}` : named;
}

// The interpreter puts an unexpected indent past the end of its block, with no text and no
// column: the report points at the first line indented further than the line above it
// without that line ending in ":", its caret at its first character.
function placedIndent(given, source) {
  const record = placedIndentation(given, source);
  if (record.indentation || textOr(record.message) !== 'unexpected indent') return record;
  const lineno = firstUnexpectedIndent(source === '' ? [] : source.split('\n'));
  if (lineno === null) return record;
  const line = source.split('\n')[lineno - 1];
  const offset = line.length - line.trimStart().length + 1;
  return { ...record, lineno, end_lineno: lineno, text: line, offset, end_offset: offset + 1 };
}

// Where the report's caret stands: the number of characters of the faulty line before it
// (the line's length when it stands past the end), or null for a report without a caret.
export function caretIndex(given, source = '') {
  if (!isObjectLike(given)) return null;
  const text = textOr(source);
  const placed = placedIndent(given, text);
  const { unclosedQuote, at } = translatedMessage(placed, text);
  const record = placedCaret(placed, at);
  if (!caretLineDrawn(record, text)) {
    const lines = text === '' ? [] : text.split('\n');
    const located = isWholeNumber(record.lineno) && record.lineno >= 1 && record.lineno <= lines.length;
    return located && unclosedQuote ? lines[record.lineno - 1].length : null;
  }
  const line = text.split('\n')[record.lineno - 1];
  if (unclosedQuote) return line.length;
  return Math.max(0, Math.min(record.offset - 1, line.length));
}

// The record with its columns moved to the span a hint names, where it names one and the
// interpreter gave a place on the line.
function placedCaret(record, at) {
  if (at === null || at === undefined || typeof record.offset !== 'number') return record;
  return { ...record, offset: at[0] + 1, end_offset: at[1] > at[0] ? at[1] + 1 : null };
}

/**
 * The formatter's operations over a measuring context factory: createMeasureContext() must
 * return a fresh object with a settable `font` and `measureText(text).width`, like a 2D canvas
 * context. Nothing is cached between calls.
 */
export function createErrorFormatter({ createMeasureContext }) {
  function measurer() {
    let context = null;
    try { context = createMeasureContext(); } catch { context = null; }
    if (!context) context = fallbackContext();
    context.font = MEASURE_FONT;
    return (text) => Number(context.measureText(text).width) || 0;
  }

  // The width of the first count characters in the measuring font, in whole pixels.
  function getVisualWidth(text, count = 0) {
    const measure = measurer();
    return Math.round(measure(textOr(text).slice(0, Math.max(0, Number(count) || 0))));
  }

  // Spaces up to the column of the character after `before` characters, "^", and tildes to the
  // end of the span. The direction flag is accepted for callers and changes nothing.
  function generateCaretLine(line, before, _rightToLeft = true, endBefore = null) {
    const text = textOr(line);
    const start = Number(before) || 0;
    const measure = measurer();
    const space = measure(' ') || 1;
    const column = (count) => {
      const head = text.slice(0, Math.max(0, count));
      const extra = caretWidthCharCount(head);
      return roundHalfUp((measure(head) + (extra * space) / 4) / space);
    };
    const caretColumn = column(start);
    let caret = `${' '.repeat(Math.max(0, caretColumn))}^`;
    if (isSet(endBefore) && Number(endBefore) > start) {
      caret += '~'.repeat(Math.max(0, column(Number(endBefore)) - caretColumn - 1));
    }
    return caret;
  }

  // The location lines: the line number, the faulty line and, where known, the caret line.
  function locationLines(record, source, rightToLeft, unclosedQuote) {
    const lines = source === '' ? [] : source.split('\n');
    const { lineno } = record;
    if (!isWholeNumber(lineno) || lineno < 1 || lineno > lines.length) return [];
    const line = lines[lineno - 1];
    const out = [`  السطر ${lineno}`, `    ${line}`];
    if (unclosedQuote) {
      out.push(`    ${generateCaretLine(line, line.length, rightToLeft)}`);
    } else if (typeof record.offset === 'number' && Number.isFinite(record.offset)) {
      const before = Math.min(record.offset - 1, line.length);
      const end = record.end_offset;
      const endBefore = typeof end === 'number' && Number.isFinite(end) && end !== 0 ? Math.min(end - 1, line.length) : null;
      out.push(`    ${generateCaretLine(line, before, rightToLeft, endBefore)}`);
    }
    return out;
  }

  // The report text, lines joined by "\n"; the record is not changed and nothing throws.
  function formatPythonError(given, source = '', rightToLeft = true) {
    if (!isObjectLike(given)) return UNKNOWN_ERROR_REPORT;
    const placed = placedIndent(given, textOr(source));
    const { message, unclosedQuote, at } = translatedMessage(placed, textOr(source));
    const record = placedCaret(placed, at);
    // A plain error of the page (a stop, the runner's own failure) has no class name to show.
    const type = textOr(record.type);
    const errorLine = `${type === 'Error' || type === '' ? DEFAULT_TYPE : translateErrorType(type)}: ${message}`;
    return [...locationLines(record, textOr(source), rightToLeft, unclosedQuote), errorLine].join('\n');
  }

  return { translateErrorType, translateMessage, generateCaretLine, formatPythonError, extractErrorInfo, getVisualWidth };
}
