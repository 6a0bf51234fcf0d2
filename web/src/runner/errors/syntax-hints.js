// Arabic sentences for the errors the interpreter explains least: what is likely wrong on a
// line it reports only as "invalid syntax" or as a forgotten comma, read from the tokens around
// the fault, with the span the caret stands under where that is not the interpreter's place;
// and the right spelling of a word that differs from a keyword, a built-in or a list method
// only by its letter forms, or of a line's first word a letter away from a keyword the lessons
// teach. Every scan is one pass over the line.
import { ARABIC_LIST_METHODS, ARABIC_TO_ENGLISH } from '../../language/keyword-table.js';
import { looseSpelling, nearestWord, plainSpelling } from './near-words.js';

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
// The built-in functions a learner calls, by their Python names.
const PYTHON_CALL_NAMES = new Set(['print', 'input', 'len', 'range', 'int', 'float', 'str', 'list', 'type', 'sorted', 'max', 'min', 'sum']);

const isWordChar = (ch) => /[\p{L}\p{M}\p{N}_]/u.test(ch);
const isDigit = (ch) => ch >= '0' && ch <= '9';
export const arabicOf = (word) => ARABIC_OF.get(word) ?? word;

export const LANGUAGE_WORDS = ARABIC_TO_ENGLISH.map(([arabic]) => arabic);
// The words the lessons teach, by their Python names: a word a letter away from one of them is
// told as its slip. The others are far from a beginner's mind, and near everyday words.
const TAUGHT = new Set(['print', 'input', 'if', 'else', 'elif', 'for', 'while', 'continue', 'break',
  'in', 'not', 'and', 'or', 'True', 'False', 'len', 'range', 'type', 'int', 'float', 'str', 'list', 'sorted', 'max', 'min', 'sum']);
export const TAUGHT_WORDS = ARABIC_TO_ENGLISH.filter(([, english]) => TAUGHT.has(english)).map(([arabic]) => arabic);
export const LIST_METHOD_WORDS = ARABIC_LIST_METHODS.map(([arabic]) => arabic);
const spellingOf = (words) => new Map(words.map((word) => [looseSpelling(word), word]));
const KEYWORD_SPELLINGS = spellingOf(LANGUAGE_WORDS);
const METHOD_SPELLINGS = spellingOf(LIST_METHOD_WORDS);

// The keyword or built-in (or, for `method`, the list method) that `word` means, when it
// differs from it only by its letter forms (hamza, alef, ة/ه, ى/ي, tatweel); null otherwise.
export function rightSpelling(word, { method = false } = {}) {
  const found = (method ? METHOD_SPELLINGS : KEYWORD_SPELLINGS).get(looseSpelling(String(word ?? '')));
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
      const closed = i < line.length;
      i = Math.min(i + 1, line.length);
      tokens.push({ kind: 'text', text: line.slice(start, i), py: line.slice(start, i), start, closed });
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
// A word the learner calls: a built-in function, in Python or in Arabic.
export const isCallName = (token) => token?.kind === 'word' && PYTHON_CALL_NAMES.has(token.py);
// A name of the learner's own: a word that is neither a keyword nor a built-in.
export const isOwnName = (token) => token?.kind === 'word' && token.py === token.text && !ARABIC_OF.has(token.text)
  && !PYTHON_KEYWORD_WORDS.has(token.text) && !isDigit(token.text[0]);
export const endOf = (token) => token.start + token.text.length;

// A sentence and, where the sentence names another place than the interpreter's, the span of
// the line its caret stands under: [first character, the character after the last].
export const hint = (message, at = null) => ({ message, at });

// The longest code a sentence spells out again: a longer one would double a long report.
const ECHOED_CHARS = 200;
// A sentence and, where the code it shows is short enough, the code after it.
const withCode = (sentence, code) => (code.length > ECHOED_CHARS ? sentence : `${sentence}: \`${code}\``);

// How many brackets are open before the token at `index`.
function depthBefore(tokens, index) {
  let depth = 0;
  for (const token of tokens.slice(0, index)) {
    if ('([{'.includes(token.text)) depth += 1;
    else if (')]}'.includes(token.text)) depth -= 1;
  }
  return depth;
}

// What may follow a name that starts a statement: the first word is the learner's own then.
const NAME_FOLLOWERS = new Set(['=', '(', '.', '[', ',', ':', '+=', '-=', '*=', '/=', '%=', ':=']);

// The word of the language that the line's unknown first word is a slip of (`طلما`), or null.
// A name with a space in it before its `=` is the learner's own name.
function firstWordSlip(tokens) {
  const [first, second] = tokens;
  if (!isOwnName(first) || second === undefined || NAME_FOLLOWERS.has(second.text)) return null;
  if (tokens.every((t) => t.kind === 'word')) return null; // words alone: a note
  const equals = tokens.findIndex((t) => t.text === '=');
  if (equals >= 2 && tokens.slice(0, equals).every(isOwnName)) return null;
  return nearestWord(first.text, TAUGHT_WORDS);
}

// `لكل ع نطاق(5):`: the loop's `في` left out, told where it goes.
function loopWithoutInHint(text, tokens) {
  const [first, name] = tokens;
  const rest = tokens[2]?.text === '=' ? tokens[3] : tokens[2];
  if (!isOwnName(name) || rest === undefined) {
    return hint('اكتب `لكل` ثم اسم متغير ثم `في`، مثل `لكل ع في نطاق(5):`', [endOf(first), endOf(first)]);
  }
  const line = `${text.slice(first.start, endOf(name))} في ${text.slice(rest.start, endOf(tokens.at(-1)))}`;
  return hint(withCode('بعد اسم المتغير اكتب `في`', line), [endOf(name), endOf(name)]);
}

// The words in a row around `index` inside brackets, when one of the learner's own among them
// is given no value: a text whose quotes were left out (`اطبع(مرحبا بالعالم)`, `اطبع(نوع السيارة)`,
// a function's name not called being a word too); null otherwise.
function unquotedWordsHint(text, tokens, index, isGiven) {
  const wordy = (i) => isOwnName(tokens[i]) || (isCallName(tokens[i]) && tokens[i + 1]?.text !== '(');
  if (!wordy(index) || !wordy(index - 1) || depthBefore(tokens, index) <= 0) return null;
  let from = index - 1;
  while (from > 0 && wordy(from - 1)) from -= 1;
  let to = index;
  while (wordy(to + 1)) to += 1;
  const run = tokens.slice(from, to + 1);
  if (!run.some((t) => isOwnName(t) && !isGiven(t.text))) return null;
  const words = text.slice(run[0].start, endOf(run.at(-1)));
  if (words.length > ECHOED_CHARS) return hint('هل نسيت علامتي الاقتباس حول النص؟', [run[0].start, endOf(run[0])]);
  return hint(`هل نسيت علامتي الاقتباس حول النص؟ اكتب \`"${words}"\``, [run[0].start, endOf(run.at(-1))]);
}

// Words after a command's closing bracket, or two words or more after the number or text a name
// is given: a note written without its `#`.
function noteAfterCommandHint(text, tokens, index) {
  const note = tokens.slice(index);
  const previous = tokens[index - 1];
  const given = index >= 3 && tokens[1].text === '=' && (previous.kind === 'number' || previous.kind === 'text') && note.length >= 2;
  const ended = previous?.text === ')' || given;
  if (!ended || depthBefore(tokens, index) !== 0 || note.length === 0
    || !note.every((t) => t.kind === 'word' || t.kind === 'number') || note[0].kind !== 'word') return null;
  const command = text.slice(tokens[0].start, endOf(tokens[index - 1]));
  const words = text.slice(note[0].start, endOf(note.at(-1)));
  return hint(withCode('لتكتب ملاحظة بعد الأمر ابدأها بالعلامة #', `${command}  # ${words}`), [note[0].start, note[0].start]);
}

// Signs a learner puts between the words of one name.
const SIGNS_IN_NAME = new Set(['-', '+', '*', '/', '%', '.', '!', '@', '&', '|', '^', '~']);

// `عدد-الطلاب = 30`: words joined by a sign on the left of `=`, told to join them by `_`, the
// caret under the first sign; null for another left side.
export const signInNameHint = (line) => signInName(lineTokens(String(line ?? '')));

function signInName(tokens) {
  const equals = tokens.findIndex((t) => t.text === '=');
  const left = tokens.slice(0, equals);
  const shaped = equals >= 3 && equals % 2 === 1
    && left.every((t, i) => (i % 2 === 0 ? isOwnName(t) : SIGNS_IN_NAME.has(t.text)));
  if (!shaped) return null;
  const sign = left[1];
  const joined = left.filter((_, i) => i % 2 === 0).map((t) => t.text).join('_');
  const mend = joined.length > ECHOED_CHARS ? 'اكتب `_` بدلها' : `اكتب \`${joined}\`، بالعلامة \`_\` بدلها`;
  return hint(`لا توضع العلامة \`${sign.text}\` داخل اسم المتغير: ${mend}`, [sign.start, endOf(sign)]);
}

export const missingBracketsHint = (name) => `نقص أقواس في استدعاء \`${name}\`. ${didYouMean(`${name}(...)`)}`;
export const SAME_SIGN_SENTENCE = 'للمقارنة استخدم == (علامتين)، فالعلامة = وحدها تعطي قيمة لمتغير';

// The sentence for one line that the interpreter calls "invalid syntax" at `offset` (counted
// from 1, null when no caret is drawn); the line is the learner's or the translated one, so a
// keyword may stand in either and is named back in Arabic. `isGiven` tells the names the
// program gives a value. Never empty: with nothing recognised it points at the caret, or at
// the line.
export function invalidSyntaxHint(line, offset, isGiven = () => false) {
  const text = String(line ?? '');
  const tokens = lineTokens(text);
  // A quote left open with lines after it: the interpreter read on and found only bad syntax.
  if (tokens.some((t) => t.kind === 'text' && !t.closed)) return { ...hint(null), unclosed: true };
  const misspelt = tokens.find((t) => t.kind === 'word' && rightSpelling(t.text));
  if (misspelt) {
    return hint(`الكلمة \`${misspelt.text}\` ليست من كلمات اللغة. ${didYouMean(rightSpelling(misspelt.text))}`, [misspelt.start, endOf(misspelt)]);
  }
  const slipOf = firstWordSlip(tokens);
  if (slipOf) return hint(`الكلمة \`${tokens[0].text}\` ليست من كلمات اللغة. ${didYouMean(slipOf)}`, [tokens[0].start, endOf(tokens[0])]);
  if (tokens[0]?.py === 'for' && !tokens.some((t) => t.py === 'in')) return loopWithoutInHint(text, tokens);
  // `عداد++`: the counting of other languages.
  const [name, sign, again] = tokens;
  if (tokens.length === 3 && isOwnName(name) && (sign.text === '+' || sign.text === '-') && again.text === sign.text) {
    const verb = sign.text === '+' ? 'لزيادة' : 'لإنقاص';
    return hint(`${verb} \`${name.text}\` بواحد اكتب \`${name.text} = ${name.text} ${sign.text} 1\``, [sign.start, endOf(again)]);
  }
  const at = Math.max(0, (Number(offset) || 1) - 1);
  let index = tokens.findIndex((t) => t.start + t.text.length > at);
  if (index === -1) index = tokens.length - 1;
  const current = tokens[index];
  const previous = tokens[index - 1];
  const next = tokens[index + 1];
  const first = tokens[0];
  const second = tokens[1];

  if ((first?.py === 'else' || first?.py === 'elif') && /^[ \t]/.test(text)) {
    return hint(`تكتب \`${arabicOf(first.py)}\` في أول السطر، تحت \`إذا\` التي تتبعها، بلا مسافات قبلها`);
  }
  if (Number.isFinite(offset) && /^[ \t]/.test(text) && first !== undefined && at <= first.start) {
    return hint('المسافات في أول هذا السطر لا تطابق السطور التي فوقه: أربع مسافات لكل مستوى');
  }
  if (first?.text === '//' || first?.text === '/') {
    return hint('لتكتب ملاحظة ابدأ السطر بالعلامة `#`، لا بالعلامة `//`', [first.start, endOf(first)]);
  }
  if (plainSpelling(first?.text ?? '') === 'الا' && second?.text === ':') {
    return hint(`الكلمة \`${first.text}\` ليست من كلمات اللغة. ${didYouMean('وإلا')}`, [first.start, endOf(first)]);
  }
  if (['if', 'elif', 'while'].includes(first?.py) && second?.text === ':') {
    return hint(`بعد \`${arabicOf(first.py)}\` اكتب الشرط ثم النقطتين، مثل \`${arabicOf(first.py)} س > 3:\``, [endOf(first), endOf(first)]);
  }
  // The interpreter stops at the word itself: no `إذا` stands before it.
  if ((first?.py === 'else' || first?.py === 'elif') && at <= first.start) {
    return hint(`\`${arabicOf(first.py)}\` تأتي بعد أوامر \`إذا\``, [first.start, endOf(first)]);
  }
  if (tokens.length >= 2 && tokens.every((t) => t.kind === 'word' && t.py === t.text && !ARABIC_OF.has(t.text))) {
    return hint('هذا السطر كلام وليس أمرا. لتكتب ملاحظة ابدأ السطر بالعلامة #', [first.start, first.start]);
  }
  if (current?.kind === 'sign' && OPERATORS.has(current.text) && previous?.kind === 'sign' && OPERATORS.has(previous.text)) {
    const joined = previous.text + current.text;
    if (TWO_CHAR_SIGNS.has(joined)) return hint(`هل تقصد \`${joined}\` بلا مسافة بين العلامتين؟`);
    return hint(`علامتان متتاليتان \`${previous.text} ${current.text}\` بلا قيمة بينهما`);
  }
  if (COMPARISONS.has(current?.text) && (previous?.py === 'and' || previous?.py === 'or')) {
    const comparedAt = tokens.findIndex((t) => COMPARISONS.has(t.text));
    const name = tokens[comparedAt - 1];
    const example = name?.kind === 'word' && next ? ` مثل \`${name.text} ${current.text} ${next.text}\`` : '';
    return hint(`بعد \`${arabicOf(previous.py)}\` اكتب الشرط كاملا مع اسم المتغير${example ? `،${example}` : ''}`);
  }
  if (current?.kind === 'word' && current.py === current.text && current.text.length > 1 && current.text.startsWith('و') && isValue(previous)) {
    return hint(`الكلمة \`و\` تكتب وحدها وبعدها مسافة: \`و ${current.text.slice(1)}\``);
  }
  if (current?.kind === 'word' && next?.text === '(' && previous !== undefined && (isValue(previous))) {
    return hint(`كل أمر في سطر وحده: اكتب \`${arabicOf(current.py)}\` الثانية في سطر جديد`);
  }
  // A name with a space in it, before its `=`: `اسم الطالب = "سارة"`.
  const equals = tokens.findIndex((t) => t.text === '=');
  if (equals >= 2 && index < equals && tokens.slice(0, equals).every(isOwnName)) {
    const joined = tokens.slice(0, equals).map((t) => t.text).join('_');
    return hint(`لا مسافات في اسم المتغير: اكتب \`${joined}\`، بالعلامة \`_\` بدل المسافة`, [endOf(tokens[0]), tokens[1].start]);
  }
  // A text without its quotes inside a call's brackets: `اطبع(السعر: 5)`.
  if (current?.text === ':' && isOwnName(previous) && tokens.slice(0, index).some((t) => t.text === '(')) {
    return hint(`هل نسيت علامتي الاقتباس حول النص؟ اكتب \`"${previous.text}:"\``, [previous.start, endOf(current)]);
  }
  const shaped = noteAfterCommandHint(text, tokens, index) ?? unquotedWordsHint(text, tokens, index, isGiven) ?? signInName(tokens);
  if (shaped) return shaped;
  if (isValue(current) && isValue(previous)) {
    return hint(`تنقص علامة بين \`${arabicOf(previous.py)}\` و\`${arabicOf(current.py)}\`، مثل + أو الفاصلة ,`);
  }
  if (isKeyword(current)) {
    return hint(`لا تأتي الكلمة \`${arabicOf(current.py)}\` هنا: يلزم في هذا المكان قيمة أو اسم`);
  }
  return hint(Number.isFinite(offset) ? 'في كتابة هذا السطر خطأ عند العلامة ^: راجع الكلمات والعلامات حولها'
    : 'في كتابة هذا السطر خطأ: راجع كلماته وعلاماته');
}

// The sentence for a line the interpreter says "forgot a comma" about, from the values at
// `offset` (counted from 1): a space for a decimal point, a letter for the times sign, else the
// comma, its caret in the gap (before the value pointed at when a value stands before it).
export function missingCommaHint(line, offset) {
  const tokens = lineTokens(String(line ?? ''));
  const at = tokens.findIndex((t) => t.start >= Math.max(0, (Number(offset) || 1) - 1));
  // The interpreter points at the value before the note, or at the note.
  const note = at > 0 ? noteAfterCommandHint(String(line), tokens, at) ?? noteAfterCommandHint(String(line), tokens, at + 1) : null;
  if (note) return note;
  const [before, a, b, c] = [tokens[at - 1], tokens[at], tokens[at + 1], tokens[at + 2]];
  if (a?.kind === 'number' && b?.kind === 'number' && !a.text.includes('.')) {
    return hint(`للكسر اكتب نقطة \`.\` بين الرقمين، لا مسافة: \`${a.text}.${b.text}\``, [endOf(a), b.start]);
  }
  if (a?.kind === 'number' && /^[xX]$/.test(b?.text ?? '') && c?.kind === 'number') {
    return hint(`للضرب اكتب العلامة \`*\`: \`${a.text} * ${c.text}\``, [b.start, endOf(b)]);
  }
  const gap = isValue(before) && a ? [endOf(before), a.start] : a && b ? [endOf(a), b.start] : null;
  return hint('هل نسيت الفاصلة , بين قيمتين؟', gap);
}

// The span of the first sign `=` standing alone on the line (with a `>` or `<` glued after it,
// both), for the reports that name it; null when there is none.
export function loneEqualsSpan(line) {
  const tokens = lineTokens(String(line ?? ''));
  const index = tokens.findIndex((t) => t.text === '=');
  if (index === -1) return null;
  const equals = tokens[index];
  const glued = tokens[index + 1];
  const wide = (glued?.text === '>' || glued?.text === '<') && glued.start === endOf(equals);
  return [equals.start, wide ? endOf(glued) : endOf(equals)];
}
