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

// The course's hint for the message `own` of a record of type `type` on the learner's line
// `line` (number `lineno`, columns counted from 1), or null: { message, at } where a null
// message keeps the tables' sentence and a null span the interpreter's place.
export function courseHint({ type, own, line, lineno, offset, source }) {
  const tokens = lineTokens(line);
  if (own === 'invalid syntax. Perhaps you forgot a comma?' || own === 'invalid syntax. Is this intended to be part of the string?') {
    return missingCommaHint(line, offset);
  }
  if (own.startsWith("invalid syntax. Maybe you meant '=='")) return hint(null, loneEqualsSpan(line));
  if (own.startsWith('expression cannot contain assignment')) {
    const span = loneEqualsSpan(line);
    if (span !== null && span[1] - span[0] === 2) {
      const sign = line[span[0] + 1];
      return hint(`هل تقصد \`${sign}=\`؟ تكتب العلامة \`${sign}\` أولا ثم \`=\``, span);
    }
    return hint(null, span);
  }
  if (own.startsWith('cannot assign to literal')) {
    const equals = tokens.findIndex((t) => t.text === '=');
    const name = innerOf(tokens[0]);
    if (equals === 1 && name !== null && isOwnName(lineTokens(name)[0]) && lineTokens(name).length === 1
      && tokens[2] !== undefined && tokens[2].kind !== 'word') {
      return hint(`لا يوضع اسم المتغير بين علامتي الاقتباس: اكتب \`${name} = ${tokens.slice(2).map((t) => t.text).join(' ')}\``, [tokens[0].start, endOf(tokens[0])]);
    }
    return null;
  }
  if (own === "expected ':'" && tokens[0]?.py === 'else' && tokens[1] !== undefined && tokens[1].text !== ':') {
    if (tokens[1].py === 'if') {
      return hint('اكتب `وإلا_إذا` كلمة واحدة، بالعلامة `_` بدل المسافة: `وإلا_إذا`', [endOf(tokens[0]), tokens[1].start]);
    }
    const colon = tokens.findIndex((t) => t.text === ':');
    const last = tokens[colon === -1 ? tokens.length - 1 : colon - 1];
    return hint('`وإلا` لا تحتاج شرطا، بل نقطتين `:` فقط: اكتب `وإلا:`، أو اكتب `وإلا_إذا` مع الشرط', [tokens[1].start, endOf(last)]);
  }
  if (own === "unmatched ')'" && isCallName(tokens[0]) && tokens[1]?.text !== '(') {
    return hint(`نقص القوس \`(\` بعد \`${arabicOf(tokens[0].py)}\``, [endOf(tokens[0]), endOf(tokens[0])]);
  }
  if (own === 'invalid decimal literal') {
    const word = tokens.find((t) => t.kind === 'number' && /^[0-9]+[^0-9.]/.test(t.text));
    if (word) {
      const digits = /^[0-9]+/.exec(word.text)[0];
      return hint(`اسم المتغير يبدأ بحرف لا برقم: اكتب \`${word.text.slice(digits.length)}${digits}\``, [word.start, word.start + digits.length]);
    }
    return null;
  }
  // `اطبع(أ = ب)`: a comparison written with one sign, read as a keyword of print.
  const keyword = /^print\(\) got an unexpected keyword argument '([^']+)'$/.exec(own);
  if (keyword && !/^[A-Za-z_]/.test(keyword[1])) return hint(SAME_SIGN_SENTENCE, loneEqualsSpan(line));
  if (type === 'TypeError' && own === "unsupported operand type(s) for +: 'str' and 'int'") {
    const kept = lineno === null ? null : numberKeptAsText(source.split('\n'), lineno - 1);
    if (kept === null) return null;
    const start = kept.answer ? 'جواب `ادخل` نص دائما' : 'هذا الرقم مكتوب نصا بين علامتي الاقتباس';
    return hint(`لا يمكن جمع نص وعدد بالعلامة +: ${start}، فحوله إلى عدد بـ \`صحيح_لـ()\` قبل الجمع، مثل \`${kept.example}\``);
  }
  if (type === 'TypeError') return argumentCountHint(own) ?? missingArgumentHint(own);
  return null;
}
