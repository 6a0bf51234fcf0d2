// Turns the English of Python errors into Arabic: one class name, or a whole message or error
// text in four passes (the course's own sentences, rewrite rules, the phrase table, class
// names). Pure functions; what
// nothing covers stays English.
import { courseErrorSentences, errorMessageTable, errorTypeNames } from './error-tables.js';

const NOT_WORD_BEFORE = '(?<![A-Za-z0-9_])';
const NOT_WORD_AFTER = '(?![A-Za-z0-9_])';
const isWordChar = (ch) => /[A-Za-z0-9_]/.test(ch ?? '');

// The variable piece that "{}" stands for in a phrase key: no blanks, no apostrophes, so a
// piece never runs past the quotes around a name or into the next word.
const PIECE = "([^\\s']+)";
// A key that opens with a piece matches only where a piece can begin (after a blank, a quote or
// at the start): the piece is taken whole anyway, and without this every character inside a
// long word would start a new attempt that reads to the word's end.
const PIECE_START = "(?<![^\\s'])";
// A piece between apostrophes in a course sentence: a text the learner typed, blanks and all.
const QUOTED_PIECE = "([^'\\r\\n]+)";

const escapeChar = (ch) => (/[\\^$.*+?()[\]{}|/-]/.test(ch) ? `\\${ch}` : ch);
// Only ASCII letters may differ in case; every other character must match as it stands.
const anyCase = (ch) => (/[A-Za-z]/.test(ch) ? `[${ch.toLowerCase()}${ch.toUpperCase()}]` : escapeChar(ch));

const operandText = (verb, preposition) => `نوع معامل غير مدعوم: لا يمكن حسابيا ${verb} "نص" ${preposition} "نص" آخر`;

const fixed = (text) => () => text;
const quotedName = (before, after) => (_match, name) => `${before}'${name}'${after}`;

// Pass 1, in this order; each rule ignores ASCII letter case and replaces every occurrence.
export const messageRewriteRules = Object.freeze([
  // The text between the name and the question mark is a few words; bounded, a long message
  // without its question mark costs one short look per occurrence rather than a read to its end.
  [/Missing parentheses in call to '([^']+)'[^\r\n]{0,200}?Did you mean[^?]{0,200}\?/gi, (_match, name) => {
    const callee = /^print$/i.test(name) || name === 'اطبع' ? 'اطبع' : name;
    return `نقص أقواس في استدعاء '${callee}'. هل تقصد ${callee}(... )?`;
  }],
  [/missing parentheses in call to '([^']+)'/gi, quotedName('نقص أقواس في استدعاء ', '')],
  [/name '([^']+)' is not defined/gi, quotedName('الاسم ', ' غير معرف')],
  [/name "([^"]+)" is not defined/gi, quotedName('الاسم ', ' غير معرف')],
  [/'([^']+)' was never closed/gi, quotedName('القوس ', ' لم يغلق')],
  [/unterminated string literal \(detected at line ([0-9]+)\)/gi, (_match, line) => `نص غير مغلق (تم اكتشافه في السطر ${line})`],
  [/EOL while scanning string literal/gi, fixed('نهاية السطر أثناء قراءة نص')],
  [/EOF while scanning string literal/gi, fixed('نهاية الملف أثناء قراءة نص')],
  [/invalid syntax/gi, fixed('خطأ نحوي')],
  [/expected ':'/gi, fixed("متوقع ':'")],
  [/unexpected EOF while parsing/gi, fixed('نهاية ملف غير متوقعة أثناء التحليل')],
  [/unmatched ([)\]}])/gi, quotedName('قوس ', ' بدون نظير')],
  // Only the str form: for other types the operand text (which speaks of two texts) would be
  // wrong, so those messages go on to the later passes.
  [/can't multiply sequence by non-int of type 'str'/gi, fixed(operandText('ضرب', 'في'))],
  [/unsupported operand type\(s\) for \/: 'str' and 'str'/gi, fixed(operandText('قسمة', 'على'))],
  [/unsupported operand type\(s\) for -: 'str' and 'str'/gi, fixed(operandText('طرح', 'من'))],
  [/unsupported operand type\(s\) for \*: 'str' and 'str'/gi, fixed(operandText('ضرب', 'في'))],
  [/unsupported operand type\(s\) for \*\*: 'str' and 'str'/gi, fixed(operandText('رفع', 'للأس'))],
].map((rule) => Object.freeze(rule)));

// One phrase-table entry made ready for pass 2. An entry acts only when the text holds its key
// in the key's own letter case; it then replaces every whole-word occurrence in any ASCII case.
// With `quotedBlanks`, a piece between apostrophes may hold blanks, never a line break.
function compilePhrase([key, value], { quotedBlanks = false } = {}) {
  const keyParts = key.split('{}');
  const valueParts = value.split('{}');
  const head = key.startsWith('{}') ? PIECE_START : '';
  const pieceAfter = (i) => (quotedBlanks && keyParts[i].endsWith("'") && keyParts[i + 1].startsWith("'") ? QUOTED_PIECE : PIECE);
  const pattern = (charPattern) => head + keyParts.map((part, i) => (i > 0 ? pieceAfter(i - 1) : '')
    + [...part].map(charPattern).join('')).join('');
  const before = isWordChar(key[0]) ? NOT_WORD_BEFORE : '';
  const after = isWordChar(key[key.length - 1]) ? NOT_WORD_AFTER : '';
  const exact = keyParts.length > 1 ? new RegExp(pattern(escapeChar)) : null;
  return {
    isPresent: exact ? (text) => exact.test(text) : (text) => text.includes(key),
    occurrences: new RegExp(before + pattern(anyCase) + after, 'g'),
    // The pieces go into the value in the order they came; a function keeps "$" literal.
    replace: (_match, ...rest) => valueParts.reduce((out, part, i) => out + (i > 0 ? rest[i - 1] : '') + part, ''),
  };
}

// Compiled at the first translation, not while the page starts: the tables' few hundred
// patterns took a noticeable part of the page's start.
let phrases = null;
let sentences = null;
const compiledPhrases = () => (phrases ??= errorMessageTable.map((entry) => compilePhrase(entry)));
const compiledSentences = () => (sentences ??= courseErrorSentences.map((entry) => compilePhrase(entry, { quotedBlanks: true })));

const classNamePatterns = errorTypeNames.map(([name, arabic]) => [
  new RegExp(NOT_WORD_BEFORE + [...name].map(escapeChar).join('') + NOT_WORD_AFTER, 'g'),
  () => arabic,
]);

const typeNameLookup = new Map(errorTypeNames);

// The Arabic of an exception class name; any other name (own classes, other letter case,
// empty) comes back unchanged.
export function translateErrorType(name) {
  return typeNameLookup.has(name) ? typeNameLookup.get(name) : name;
}

// Pass 3: whole-word class names, letter case exact.
export function translateErrorClassNames(text) {
  return classNamePatterns.reduce((out, [pattern, replace]) => out.replace(pattern, replace), text);
}

// What the passes read of a long text: its head and its tail. A message grows long by a value
// in it (a long name, a printed list) and its words stand at its two ends; the middle is kept
// as it is, so a text of millions of characters costs no more than one of a few thousand.
export const TRANSLATED_HEAD = 4000;
export const TRANSLATED_TAIL = 1000;
// Stands for the middle while the ends are translated: a piece of a phrase takes it as one of
// its characters, so a phrase around a long value still comes through whole.
const MIDDLE = '\uE000';

function translateWhole(text) {
  let out = text;
  // The course's own mistakes first, while their messages are still whole.
  for (const sentence of compiledSentences()) {
    if (sentence.isPresent(out)) out = out.replace(sentence.occurrences, sentence.replace);
  }
  for (const [pattern, replace] of messageRewriteRules) out = out.replace(pattern, replace);
  for (const phrase of compiledPhrases()) {
    if (phrase.isPresent(out)) out = out.replace(phrase.occurrences, phrase.replace);
  }
  return translateErrorClassNames(out);
}

// A message or a whole error text (tracebacks included) in Arabic, line breaks kept.
export function translateMessage(text) {
  if (text instanceof String) text = String(text);
  if (typeof text !== 'string' || text === '') return text;
  if (text.length <= TRANSLATED_HEAD + TRANSLATED_TAIL || text.includes(MIDDLE)) return translateWhole(text);
  const middle = text.slice(TRANSLATED_HEAD, text.length - TRANSLATED_TAIL);
  const ends = translateWhole(text.slice(0, TRANSLATED_HEAD) + MIDDLE + text.slice(text.length - TRANSLATED_TAIL));
  const at = ends.indexOf(MIDDLE);
  // A value that drops its piece, or carries it twice: the head alone, the rest as it is.
  if (at === -1 || ends.indexOf(MIDDLE, at + 1) !== -1) return translateWhole(text.slice(0, TRANSLATED_HEAD)) + text.slice(TRANSLATED_HEAD);
  return ends.slice(0, at) + middle + ends.slice(at + 1);
}
