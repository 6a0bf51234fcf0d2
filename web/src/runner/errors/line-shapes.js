// Shapes of a line whose fix the interpreter's own guess (a comma forgotten, a bad syntax at
// some sign) does not lead to: a call's brackets left out after a known function, a word after
// a name's value, two points in a number, a range's numbers without commas, the signs of other
// languages (`<>`, `&&`, `\`), a loop word called, a head ended by a question mark or the
// Arabic semicolon, a text begun with one quote and ended with the other. Each gives the
// sentence the lessons' own mend is written in, its caret under the sign or word it names.
import { nearestWord } from './near-words.js';
import {
  arabicOf, didYouMean, endOf, hint, isCallName, isOwnName, lineTokens, missingBracketsHint, TAUGHT_WORDS,
} from './syntax-hints.js';

const HEAD_WORDS = new Set(['if', 'elif', 'else', 'while', 'for']);
const LOOP_WORDS = new Set(['break', 'continue', 'pass']);
// What may stand before a call's name: nothing, or a sign or word after which a value comes.
const BEFORE_VALUE = new Set(['=', '(', '[', ',', '+', '-', '*', '/', '%', '**', '//', '<', '>', '<=', '>=', '==', '!=', 'in', 'if', 'elif', 'while', 'return', 'and', 'or', 'not']);
// The longest code a sentence spells out again.
const ECHOED_CHARS = 200;

const isLiteral = (token) => token?.kind === 'number' || token?.kind === 'text';

// `طول الاسم`, `نص العمر`: a known function before its value, its brackets left out. A word
// after it must be one the program gives a value, else the words may be a text (`نوع السيارة`).
function bareCallHint(tokens, isGiven) {
  for (let i = 0; i + 1 < tokens.length; i += 1) {
    const [name, value, before] = [tokens[i], tokens[i + 1], tokens[i - 1]];
    if (!isCallName(name) || (before !== undefined && !BEFORE_VALUE.has(before.py))) continue;
    const printing = name.py === 'print' || name.py === 'input';
    const fits = isLiteral(value) || value.text === '[' || (isOwnName(value) && (printing || isGiven(value.text)));
    if (fits) return hint(missingBracketsHint(arabicOf(name.py)), [value.start, endOf(value)]);
  }
  return null;
}

// `س = 5 كيلو`: one word after the value a name is given (more words are a note, told apart).
function wordAfterValueHint(tokens, isGiven) {
  const [name, equals, value, word] = tokens;
  if (tokens.length !== 4 || !isOwnName(name) || equals.text !== '=' || !isLiteral(value) || !isOwnName(word) || isGiven(word.text)) return null;
  return hint('بعد القيمة لا تكتب كلاما: احذفه أو اجعله تعليقا بعد #', [word.start, endOf(word)]);
}

// `3..5`: a number with two points.
function twoPointsHint(text, tokens) {
  const number = tokens.find((t) => t.kind === 'number' && (t.text.match(/\./g) ?? []).length > 1);
  if (!number) return null;
  const second = number.start + number.text.indexOf('.', number.text.indexOf('.') + 1);
  return hint('في العدد نقطة واحدة فقط', [second, second + 1]);
}

// `نطاق(1 6)`: the numbers of a range with spaces between them.
function rangeWithoutCommasHint(text, tokens) {
  const at = tokens.findIndex((t, i) => t.py === 'range' && tokens[i + 1]?.text === '(');
  if (at === -1) return null;
  const close = tokens.findIndex((t, i) => i > at && t.text === ')');
  const inside = tokens.slice(at + 2, close === -1 ? tokens.length : close);
  if (inside.length < 2 || !inside.every((t) => t.kind === 'number' || isOwnName(t))) return null;
  const fixed = `${arabicOf('range')}(${inside.map((t) => t.text).join(', ')})`;
  return hint(`الأعداد داخل \`${arabicOf('range')}()\` افصل بينها بالفاصلة: \`${fixed}\``, [endOf(inside[0]), inside[1].start]);
}

// Two signs side by side that another language reads as one: `<>`, `&&`, `||`.
function otherLanguageSignHint(tokens) {
  for (let i = 0; i + 1 < tokens.length; i += 1) {
    const [a, b] = [tokens[i], tokens[i + 1]];
    if (b.start !== endOf(a)) continue;
    const span = [a.start, endOf(b)];
    if (a.text === '<' && b.text === '>') return hint('لا يساوي تكتب `!=`، لا `<>`', span);
    if (a.text === '&' && b.text === '&') return hint(`اكتب \`${arabicOf('and')}\` بدل \`&&\``, span);
    if (a.text === '|' && b.text === '|') return hint(`اكتب \`${arabicOf('or')}\` بدل \`||\``, span);
  }
  return null;
}

// `أوقف()`: a loop word written as a call.
function calledLoopWordHint(tokens) {
  const [word, open, close] = tokens;
  if (tokens.length !== 3 || !LOOP_WORDS.has(word.py) || open.text !== '(' || close.text !== ')') return null;
  const own = arabicOf(word.py);
  return hint(`\`${own}\` تكتب وحدها، بلا قوسين: \`${own}\``, [open.start, endOf(close)]);
}

// `وإلاا:`: a word a letter away from a head word, followed by its colon alone.
function headSlipHint(tokens) {
  const [word, colon] = tokens;
  if (tokens.length !== 2 || !isOwnName(word) || colon.text !== ':') return null;
  const meant = nearestWord(word.text, TAUGHT_WORDS);
  return meant ? hint(`الكلمة \`${word.text}\` ليست من كلمات اللغة. ${didYouMean(meant)}`, [word.start, endOf(word)]) : null;
}

// The sentence for a line the interpreter calls bad syntax or a forgotten comma, where its
// shape asks for a mend of its own; null otherwise. `isGiven` tells the program's own names.
export function lineShapeHint(line, isGiven = () => false) {
  const text = String(line ?? '');
  if (text.length > ECHOED_CHARS * 50) return null;
  const tokens = lineTokens(text);
  if (tokens.some((t) => t.kind === 'text' && !t.closed)) return null;
  return twoPointsHint(text, tokens) ?? rangeWithoutCommasHint(text, tokens) ?? otherLanguageSignHint(tokens)
    ?? calledLoopWordHint(tokens) ?? headSlipHint(tokens) ?? bareCallHint(tokens, isGiven) ?? wordAfterValueHint(tokens, isGiven);
}

// A head (`إذا`, `طالما`, `لكل`, `وإلا`) ended by `؟`, `?` or `؛` where its colon belongs.
export function headEndHint(sign, line) {
  const text = String(line ?? '');
  const [first] = lineTokens(text);
  const end = text.replace(/\s+$/, '');
  if (!HEAD_WORDS.has(first?.py) || !end.endsWith(sign)) return null;
  const span = [end.length - sign.length, end.length];
  if (sign === '؛') return hint('في آخر السطر نقطتان `:`: اكتب `:` بدل `؛`', span);
  return hint(`في آخر السطر نقطتان \`:\`، لا علامة السؤال ${sign}`, span);
}

// Whether the sign at `column` (counted from 0) stands inside the brackets of `اطبع(` or
// `ادخل(`, where a question is the text of the call.
export function insidePrintOrInput(line, column) {
  const tokens = lineTokens(String(line ?? '').slice(0, column));
  const open = [];
  for (const token of tokens) {
    if ('([{'.includes(token.text)) open.push(token);
    else if (')]}'.includes(token.text)) open.pop();
  }
  return open.some((bracket) => {
    const before = tokens[tokens.indexOf(bracket) - 1];
    return bracket.text === '(' && (before?.py === 'print' || before?.py === 'input');
  });
}

// `اطبع)"مرحبا"(`: the brackets of a call written the other way round.
export function reversedBracketsHint(line) {
  const text = String(line ?? '');
  const tokens = lineTokens(text);
  const [name, close] = tokens;
  const open = tokens.at(-1);
  if (tokens.length < 3 || name.kind !== 'word' || close.text !== ')' || open.text !== '(' || close.start !== endOf(name)) return null;
  const inside = text.slice(endOf(close), open.start);
  if (inside.length > ECHOED_CHARS) return hint('القوسان معكوسان: اكتب `(` بعد اسم الدالة و`)` في آخر السطر', [close.start, endOf(close)]);
  return hint(`القوسان معكوسان: اكتب \`${name.text}(${inside})\``, [close.start, endOf(close)]);
}

// `اطبع("مرحبا')`: a text begun with one kind of quote and ended with the other.
export function mismatchedQuotesHint(line) {
  const text = String(line ?? '');
  const open = lineTokens(text).find((t) => t.kind === 'text' && !t.closed);
  if (!open) return null;
  const quote = open.text[0];
  const other = quote === '"' ? "'" : '"';
  const at = open.text.lastIndexOf(other);
  // The other quote where the text ends: only closing brackets may follow it (`"it's` is a text).
  if (at <= 0 || !/^[\s)\]},:]*$/.test(open.text.slice(at + 1))) return null;
  const words = open.text.slice(1, at);
  const sentence = `بدأ النص بالعلامة \`${quote}\` وانتهى بالعلامة \`${other}\`: اكتب العلامة نفسها في أوله وآخره`;
  return hint(words.length > ECHOED_CHARS ? sentence : `${sentence}: \`${quote}${words}${quote}\``, [open.start + at, open.start + at + 1]);
}

// `اطبع(10 \ 2)`: the backslash typed for the division sign.
export function backslashHint(line) {
  const tokens = lineTokens(String(line ?? ''));
  const at = tokens.findIndex((t) => t.text === '\\');
  const [before, after] = [tokens[at - 1], tokens[at + 1]];
  if (at <= 0 || after === undefined || before.kind === 'sign' || after.kind === 'sign') return null;
  return hint(`للقسمة اكتب العلامة \`/\`، لا \`\\\`: \`${before.text} / ${after.text}\``, [tokens[at].start, endOf(tokens[at])]);
}
