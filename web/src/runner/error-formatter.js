// The error record of a failed run and the Arabic report drawn from it: the line number, the
// faulty line, a caret line measured in the code font, and the translated type and message.
// Width measuring comes from an injected context factory so the logic runs outside a page.
import { translateErrorType, translateMessage } from './error-translation.js';

// The canvas font every width is measured in.
export const MEASURE_FONT = '14px "JetBrains Mono", "Fira Code", Consolas, monospace';

const DEFAULT_TYPE = 'خطأ';
const UNKNOWN_ERROR_REPORT = 'خطأ غير معروف';
const UNCLOSED_QUOTE_MESSAGE = 'نص غير مغلق: لم تغلق علامة التنصيص';
const MISSING_PRINT_PARENTHESES = "Missing parentheses in call to 'print'. Did you mean print(...)?";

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

// Counts characters as if each were one space wide, for a page without a canvas.
const fallbackContext = () => ({ font: '', measureText: (text) => ({ width: text.length }) });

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

  function translatedMessage(record) {
    const own = textOr(record.message);
    const code = textOr(record.text).trim();
    let message = own;
    if (/invalid syntax/i.test(own) && /^(print|اطبع)\s*['"]/.test(code)) message = MISSING_PRINT_PARENTHESES;
    const unclosedQuote = own.includes('was never closed') && hasUnclosedQuote(textOr(record.text));
    return { message: unclosedQuote ? UNCLOSED_QUOTE_MESSAGE : translateMessage(message), unclosedQuote };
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
  function formatPythonError(record, source = '', rightToLeft = true) {
    if (!isObjectLike(record)) return UNKNOWN_ERROR_REPORT;
    const { message, unclosedQuote } = translatedMessage(record);
    const errorLine = `${translateErrorType(textOr(record.type) || DEFAULT_TYPE)}: ${message}`;
    return [...locationLines(record, textOr(source), rightToLeft, unclosedQuote), errorLine].join('\n');
  }

  return { translateErrorType, translateMessage, generateCaretLine, formatPythonError, extractErrorInfo, getVisualWidth };
}
