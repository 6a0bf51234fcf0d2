// Arabic sentences for the errors the interpreter explains least: what is likely wrong on a
// line it reports only as "invalid syntax", read from the tokens around the fault, and the
// right spelling of a word that differs from a keyword, a built-in or a list method only by
// the hamza, the alef's form or the tatweel. Every scan is one pass over the line.
import { ARABIC_LIST_METHODS, ARABIC_TO_ENGLISH } from '../../language/keyword-table.js';

const ARABIC_OF = new Map(ARABIC_TO_ENGLISH.map(([arabic, english]) => [english, arabic]));
const PYTHON_OF = new Map(ARABIC_TO_ENGLISH);
const PYTHON_KEYWORD_WORDS = new Set([
  'if', 'else', 'elif', 'for', 'while', 'def', 'class', 'return', 'import', 'from', 'try', 'except',
  'finally', 'raise', 'with', 'continue', 'break', 'pass', 'in', 'not', 'and', 'or', 'lambda',
  'global', 'nonlocal', 'yield', 'is', 'as', 'del', 'assert',
]);
const COMPARISONS = new Set(['<', '>', '<=', '>=', '==', '!=']);
const OPERATORS = new Set(['+', '-', '*', '/', '%', '**', '//', '<', '>', '<=', '>=', '==', '!=', '=']);
const TWO_CHAR_SIGNS = new Set(['**', '//', '==', '!=', '<=', '>=', '+=', '-=', '*=', '/=', '%=', '->', ':=']);
const QUOTES = new Set(['"', "'"]);
const TATWEEL = '\u0640';

const isWordChar = (ch) => /[\p{L}\p{M}\p{N}_]/u.test(ch);
const isDigit = (ch) => ch >= '0' && ch <= '9';
const arabicOf = (word) => ARABIC_OF.get(word) ?? word;

// A word with its alef forms made one and its tatweel and marks off: the forms a learner
// types when the hamza or the tatweel is left out.
function plainSpelling(word) {
  let out = '';
  for (const ch of word) {
    if (ch === TATWEEL || /\p{M}/u.test(ch)) continue;
    out += 'أإآٱ'.includes(ch) ? 'ا' : ch;
  }
  return out;
}

const spellingOf = (words) => new Map(words.map((word) => [plainSpelling(word), word]));
const KEYWORD_SPELLINGS = spellingOf(ARABIC_TO_ENGLISH.map(([arabic]) => arabic));
const METHOD_SPELLINGS = spellingOf(ARABIC_LIST_METHODS.map(([arabic]) => arabic));

// The keyword or built-in (or, for `method`, the list method) that `word` means, when it
// differs from it only by hamza, alef form or tatweel; null otherwise.
export function rightSpelling(word, { method = false } = {}) {
  const found = (method ? METHOD_SPELLINGS : KEYWORD_SPELLINGS).get(plainSpelling(String(word ?? '')));
  return found !== undefined && found !== word ? found : null;
}

export const didYouMean = (word) => `هل تقصد \`${word}\`؟`;

// The line's tokens with where each starts: words, numbers, texts between quotes, signs.
// A comment ends the scan.
export function lineTokens(line) {
  const tokens = [];
  let i = 0;
  while (i < line.length) {
    const ch = line[i];
    const start = i;
    if (ch === ' ' || ch === '\t' || ch === '\n' || ch === '\r') {
      i += 1;
      continue;
    }
    if (ch === '#') break;
    if (QUOTES.has(ch)) {
      i += 1;
      while (i < line.length && line[i] !== ch) i += line[i] === '\\' ? 2 : 1;
      i = Math.min(i + 1, line.length);
      tokens.push({ kind: 'text', text: line.slice(start, i), py: line.slice(start, i), start });
      continue;
    }
    if (isWordChar(ch)) {
      while (i < line.length && (isWordChar(line[i]) || (isDigit(ch) && line[i] === '.'))) i += 1;
      const word = line.slice(start, i);
      // py: the word as Python reads it, whether the line is the learner's or translated.
      tokens.push({ kind: isDigit(ch) ? 'number' : 'word', text: word, py: PYTHON_OF.get(word) ?? word, start });
      continue;
    }
    const pair = line.slice(i, i + 2);
    i += TWO_CHAR_SIGNS.has(pair) ? 2 : 1;
    tokens.push({ kind: 'sign', text: line.slice(start, i), py: line.slice(start, i), start });
  }
  return tokens;
}

const isKeyword = (token) => token?.kind === 'word' && PYTHON_KEYWORD_WORDS.has(token.py);
const isValue = (token) => token !== undefined && (token.kind === 'number' || token.kind === 'text'
  || (token.kind === 'word' && !isKeyword(token)) || token.text === ')' || token.text === ']');

// The sentence for one line that the interpreter calls "invalid syntax" at `offset` (counted
// from 1, null when no caret is drawn); the line is the translated one, so keywords stand in
// Python and are named back in Arabic. Never empty: with nothing recognised it points at the
// caret, or at the line.
export function invalidSyntaxHint(line, offset) {
  const text = String(line ?? '');
  const tokens = lineTokens(text);
  const misspelt = tokens.find((t) => t.kind === 'word' && rightSpelling(t.text));
  if (misspelt) {
    return `الكلمة \`${misspelt.text}\` ليست من كلمات اللغة. ${didYouMean(rightSpelling(misspelt.text))}`;
  }
  const at = Math.max(0, (Number(offset) || 1) - 1);
  let index = tokens.findIndex((t) => t.start + t.text.length > at);
  if (index === -1) index = tokens.length - 1;
  const current = tokens[index];
  const previous = tokens[index - 1];
  const next = tokens[index + 1];
  const first = tokens[0];

  if ((first?.py === 'else' || first?.py === 'elif') && /^[ \t]/.test(text)) {
    return `تكتب \`${arabicOf(first.py)}\` في أول السطر، تحت \`إذا\` التي تتبعها، بلا مسافات قبلها`;
  }
  if (Number.isFinite(offset) && /^[ \t]/.test(text) && first !== undefined && at <= first.start) {
    return 'المسافات في أول هذا السطر لا تطابق السطور التي فوقه: أربع مسافات لكل مستوى';
  }
  if (tokens.length >= 2 && tokens.every((t) => t.kind === 'word' && t.py === t.text && !ARABIC_OF.has(t.text))) {
    return 'هذا السطر كلام وليس أمرا. لتكتب ملاحظة ابدأ السطر بالعلامة #';
  }
  if (current?.kind === 'sign' && OPERATORS.has(current.text) && previous?.kind === 'sign' && OPERATORS.has(previous.text)) {
    const joined = previous.text + current.text;
    if (TWO_CHAR_SIGNS.has(joined)) return `هل تقصد \`${joined}\` بلا مسافة بين العلامتين؟`;
    return `علامتان متتاليتان \`${previous.text} ${current.text}\` بلا قيمة بينهما`;
  }
  if (COMPARISONS.has(current?.text) && (previous?.py === 'and' || previous?.py === 'or')) {
    const comparedAt = tokens.findIndex((t) => COMPARISONS.has(t.text));
    const name = tokens[comparedAt - 1];
    const example = name?.kind === 'word' && next ? ` مثل \`${name.text} ${current.text} ${next.text}\`` : '';
    return `بعد \`${arabicOf(previous.py)}\` اكتب الشرط كاملا مع اسم المتغير${example ? `،${example}` : ''}`;
  }
  if (current?.kind === 'word' && current.py === current.text && current.text.length > 1 && current.text.startsWith('و') && isValue(previous)) {
    return `الكلمة \`و\` تكتب وحدها وبعدها مسافة: \`و ${current.text.slice(1)}\``;
  }
  if (current?.kind === 'word' && next?.text === '(' && previous !== undefined && (isValue(previous))) {
    return `كل أمر في سطر وحده: اكتب \`${arabicOf(current.py)}\` الثانية في سطر جديد`;
  }
  if (isValue(current) && isValue(previous)) {
    return `تنقص علامة بين \`${arabicOf(previous.py)}\` و\`${arabicOf(current.py)}\`، مثل + أو الفاصلة ,`;
  }
  if (isKeyword(current)) {
    return `لا تأتي الكلمة \`${arabicOf(current.py)}\` هنا: يلزم في هذا المكان قيمة أو اسم`;
  }
  return Number.isFinite(offset) ? 'في كتابة هذا السطر خطأ عند العلامة ^: راجع الكلمات والعلامات حولها'
    : 'في كتابة هذا السطر خطأ: راجع كلماته وعلاماته';
}
