// Sentences for the interpreter's messages whose right advice depends on the faulty line: the
// message alone would send a beginner the wrong way (`"5" + 3` told to make the number a
// text, `اطبع(أ = ب)` told of keyword arguments, a caret under the word after the fault).
// Each hint reads the learner's line (and, for a name, the program) and gives a sentence, or
// only the span its caret stands under and leaves the sentence to the tables.
import { ARABIC_LIST_METHODS, ARABIC_TO_ENGLISH } from '../../language/keyword-table.js';
import {
  arabicOf, didYouMean, endOf, hint, isCallName, isOwnName, lineTokens, loneEqualsSpan, missingCommaHint, SAME_SIGN_SENTENCE,
} from './syntax-hints.js';

const METHOD_OF = new Map(ARABIC_LIST_METHODS.map(([arabic, english]) => [english, arabic]));
// Words the lessons warn of that are no spelling slip of a keyword: the word meant.
const NEAR_WORDS = new Map([['طباعة', 'اطبع'], ['true', 'True'], ['false', 'False']]);
const DIGITS = /^[0-9٠-٩]+$/;
const LANGUAGE_WORDS = new Set(ARABIC_TO_ENGLISH.map(([arabic]) => arabic));

const innerOf = (token) => (token?.kind === 'text' ? token.text.slice(1, -1) : null);
const isDigitText = (token) => DIGITS.test(innerOf(token) ?? '');

// `count` values, in words.
function values(count) {
  if (count === 1) return 'قيمة واحدة';
  if (count === 2) return 'قيمتين';
  return `${count} قيم`;
}
const takesText = (count) => (count === 0 ? 'لا تأخذ شيئا بين قوسيها' : `تأخذ ${values(count)} بين قوسيها`);
const givenText = (count) => (count === 0 ? 'ولم تعطها شيئا' : `وأعطيتها ${values(count)}`);

// The interpreter's forms of a call given too many or too few values.
const COUNT_FORMS = [
  /^(?<name>[^\s(]+)\(\) takes exactly (?<takes>\d+) arguments? \((?<given>\d+) given\)$/,
  /^(?<name>[^\s(]+) expected (?<takes>\d+) arguments?, got (?<given>\d+)$/,
  /^(?<name>[^\s(]+)\(\) takes (?<takes>\d+) positional arguments? but (?<given>\d+) (?:was|were) given$/,
  /^(?<name>[^\s(]+)\(\) takes from (?<least>\d+) to (?<takes>\d+) positional arguments but (?<given>\d+) were given$/,
];

// A call given too many or too few values. A list method's own list is counted by the
// interpreter among them; the learner does not write it, so it is taken off.
function argumentCountHint(own) {
  const groups = COUNT_FORMS.map((form) => form.exec(own)).find(Boolean)?.groups;
  if (!groups) return null;
  const method = METHOD_OF.get(groups.name);
  const count = (n) => Math.max(0, Number(n) - (method === undefined ? 0 : 1));
  const called = `\`${method ?? arabicOf(groups.name)}\``;
  const given = count(groups.given);
  if (method === 'إضافة' && given > 1) return hint('`إضافة` تأخذ عنصرا واحدا: لإضافة عنصرين اكتب `إضافة` مرتين');
  const takes = groups.least === undefined ? takesText(count(groups.takes))
    : `تأخذ من ${count(groups.least)} إلى ${values(count(groups.takes))} بين قوسيها`;
  return hint(`${called} ${takes}، ${givenText(given)}`);
}

// A call given no value where it needs one: «remove() missing 1 required positional argument: 'x'».
function missingArgumentHint(own) {
  const found = /^(\S+)\(\) missing (\d+) required positional arguments?/.exec(own);
  if (!found) return null;
  const called = METHOD_OF.get(found[1]) ?? arabicOf(found[1]);
  return hint(`تنقص \`${called}\` ${values(Number(found[2]))} بين قوسيها`);
}

// The left operand of the line's first `+` as the program knows it: a text of digits typed,
// or a name whose last value before this line was one, or an answer of `ادخل`.
function numberKeptAsText(lines, lineIndex) {
  const tokens = lineTokens(lines[lineIndex] ?? '');
  const plus = tokens.findIndex((t) => t.text === '+');
  const left = tokens[plus - 1];
  if (isDigitText(left)) return { example: `صحيح_لـ(${left.text})` };
  if (!isOwnName(left)) return null;
  for (let n = lineIndex - 1; n >= 0; n -= 1) {
    const own = lineTokens(lines[n]);
    if (own[0]?.text !== left.text || own[1]?.text !== '=') continue;
    const value = own[2];
    const answer = value?.py === 'input' && own[3]?.text === '(';
    return answer || (isDigitText(value) && own.length === 3) ? { example: `صحيح_لـ(${left.text})`, answer } : null;
  }
  return null;
}

// Whether the program gives the name a value anywhere: an assignment, a loop's name, a def.
function nameIsGiven(source, name) {
  return source.split('\n').some((line) => {
    if (!line.includes(name)) return false;
    const tokens = lineTokens(line);
    return tokens.some((t, i) => t.text === name
      && ((i === 0 && tokens[1]?.text === '=') || ['for', 'def', 'class'].includes(tokens[i - 1]?.py)));
  });
}

// The hint for a name the program does not know, added to the table's sentence.
export function unknownNameHint(name, source, rightSpelling) {
  const meant = rightSpelling(name) ?? NEAR_WORDS.get(name) ?? null;
  if (meant) return didYouMean(meant);
  if (/^[A-Za-z_]/.test(name) || LANGUAGE_WORDS.has(name) || nameIsGiven(source, name)) return null;
  return `إن كان نصا فضعه بين علامتي الاقتباس: \`"${name}"\``;
}

// `"اسم" = "سارة"`: a name between quotes given a value.
function quotedNameHint(line) {
  const tokens = lineTokens(line);
  const name = innerOf(tokens[0]);
  const named = name === null ? [] : lineTokens(name);
  if (tokens[1]?.text !== '=' || named.length !== 1 || !isOwnName(named[0]) || tokens[2] === undefined || tokens[2].kind === 'word') return null;
  return hint(`لا يوضع اسم المتغير بين علامتي الاقتباس: اكتب \`${name} = ${tokens.slice(2).map((t) => t.text).join(' ')}\``, [tokens[0].start, endOf(tokens[0])]);
}

// `وإلا إذا` in two words, or a condition after `وإلا`: the colon the interpreter expects.
function elseHint(line) {
  const tokens = lineTokens(line);
  if (tokens[0]?.py !== 'else' || tokens[1] === undefined || tokens[1].text === ':') return null;
  if (tokens[1].py === 'if') {
    return hint('اكتب `وإلا_إذا` كلمة واحدة، بالعلامة `_` بدل المسافة: `وإلا_إذا`', [endOf(tokens[0]), tokens[1].start]);
  }
  const colon = tokens.findIndex((t) => t.text === ':');
  const last = tokens[colon === -1 ? tokens.length - 1 : colon - 1];
  return hint('`وإلا` لا تحتاج شرطا، بل نقطتين `:` فقط: اكتب `وإلا:`، أو اكتب `وإلا_إذا` مع الشرط', [tokens[1].start, endOf(last)]);
}

// `اطبع "مرحبا")`: a closing bracket whose opening one was left out after the call's name.
function openingBracketHint(line) {
  const [name, next] = lineTokens(line);
  if (!isCallName(name) || next?.text === '(') return null;
  return hint(`نقص القوس \`(\` بعد \`${arabicOf(name.py)}\``, [endOf(name), endOf(name)]);
}

// `1الاسم`: a name that begins with a digit.
function digitFirstHint(line) {
  const word = lineTokens(line).find((t) => t.kind === 'number' && /^[0-9]+[^0-9.]/.test(t.text));
  if (!word) return null;
  const digits = /^[0-9]+/.exec(word.text)[0];
  return hint(`اسم المتغير يبدأ بحرف لا برقم: اكتب \`${word.text.slice(digits.length)}${digits}\``, [word.start, word.start + digits.length]);
}

// `=` written for `>=` or `<=`, or alone inside a call: the caret under the sign.
function equalsInsideHint(line) {
  const span = loneEqualsSpan(line);
  if (span === null || span[1] - span[0] !== 2) return hint(null, span);
  const sign = line[span[0] + 1];
  return hint(`هل تقصد \`${sign}=\`؟ تكتب العلامة \`${sign}\` أولا ثم \`=\``, span);
}

// A text joined to a number by + where the text is a number typed as text.
function numberAsTextHint(source, lineno) {
  const kept = lineno === null ? null : numberKeptAsText(source.split('\n'), lineno - 1);
  if (kept === null) return null;
  const start = kept.answer ? 'جواب `ادخل` نص دائما' : 'هذا الرقم مكتوب نصا بين علامتي الاقتباس';
  return hint(`لا يمكن جمع نص وعدد بالعلامة +: ${start}، فحوله إلى عدد بـ \`صحيح_لـ()\` قبل الجمع، مثل \`${kept.example}\``);
}

// `اطبع(أ = ب)`: a comparison written with one sign, read as a keyword of print. A keyword in
// Latin letters is a keyword argument indeed and left to the tables.
function keywordOfPrintHint(own, line) {
  const keyword = /^'([^']+)' is an invalid keyword argument for print\(\)$/.exec(own)?.[1];
  return keyword === undefined || /^[A-Za-z_]/.test(keyword) ? null : hint(SAME_SIGN_SENTENCE, loneEqualsSpan(line));
}

const FORGOT_COMMA = new Set(['invalid syntax. Perhaps you forgot a comma?', 'invalid syntax. Is this intended to be part of the string?']);

// The course's hint for the message `own` of a record of type `type` on the learner's line
// `line` (number `lineno`, columns counted from 1), or null: { message, at } where a null
// message keeps the tables' sentence and a null span the interpreter's place. The line is read
// only for the messages that need it: it may be a million characters long.
export function courseHint({ type, own, line, lineno, offset, source }) {
  if (FORGOT_COMMA.has(own)) return missingCommaHint(line, offset);
  if (own.startsWith("invalid syntax. Maybe you meant '=='")) return hint(null, loneEqualsSpan(line));
  if (own.startsWith('expression cannot contain assignment')) return equalsInsideHint(line);
  if (own.startsWith('cannot assign to literal')) return quotedNameHint(line);
  if (own === "expected ':'") return elseHint(line);
  if (own === "unmatched ')'") return openingBracketHint(line);
  if (own === 'invalid decimal literal') return digitFirstHint(line);
  if (type !== 'TypeError') return null;
  if (own === "unsupported operand type(s) for +: 'str' and 'int'") return numberAsTextHint(source, lineno);
  return keywordOfPrintHint(own, line) ?? argumentCountHint(own) ?? missingArgumentHint(own);
}
