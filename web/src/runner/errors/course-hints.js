// Sentences for the interpreter's messages whose right advice depends on the faulty line: the
// message alone would send a beginner the wrong way (`"5" + 3` told to make the number a
// text, `اطبع(أ = ب)` told of keyword arguments, a caret under the word after the fault).
// Each hint reads the learner's line (and, for a name, the program) and gives a sentence, or
// only the span its caret stands under and leaves the sentence to the tables.
import { ARABIC_LIST_METHODS } from '../../language/keyword-table.js';
import { courseErrorSentences } from './error-tables.js';
import { givenNames } from './given-names.js';
import {
  backslashHint, headEndHint, insidePrintOrInput, lineShapeHint, reversedBracketsHint,
} from './line-shapes.js';
import { nearestWord } from './near-words.js';
import {
  decimalCommaHint, functionMethodMixHint, insertMissingHint, valueHint,
} from './value-hints.js';
import {
  arabicOf, didYouMean, endOf, hint, isCallName, isOwnName, LANGUAGE_WORDS, lineTokens, loneEqualsSpan, missingCommaHint,
  rightSpelling, SAME_SIGN_SENTENCE, signInNameHint, TAUGHT_WORDS,
} from './syntax-hints.js';

const METHOD_OF = new Map(ARABIC_LIST_METHODS.map(([arabic, english]) => [english, arabic]));
// Words the lessons warn of that are no spelling slip of a keyword: the word meant.
const NEAR_WORDS = new Map([['طباعة', 'اطبع'], ['true', 'True'], ['false', 'False']]);
const DIGITS = /^[0-9٠-٩]+$/;
const LANGUAGE_WORD_SET = new Set(LANGUAGE_WORDS);
const TABLE_SENTENCES = new Set(courseErrorSentences.map(([key]) => key));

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

// What the program last gave `operand` before line `lineIndex`, when it is a number kept as a
// text: a text of digits typed, or a name whose last value was one or an answer of `ادخل`.
function keptAsText(lines, lineIndex, operand) {
  if (isDigitText(operand)) return { example: `صحيح_لـ(${operand.text})` };
  if (!isOwnName(operand)) return null;
  for (let n = lineIndex - 1; n >= 0; n -= 1) {
    const own = lineTokens(lines[n]);
    if (own[0]?.text !== operand.text || own[1]?.text !== '=') continue;
    const value = own[2];
    const answer = value?.py === 'input' && own[3]?.text === '(';
    return answer || (isDigitText(value) && own.length === 3) ? { example: `صحيح_لـ(${operand.text})`, answer } : null;
  }
  return null;
}

// The first operand beside one of the line's `signs` (on the `side` given) that is a number
// kept as a text, as keptAsText tells it.
function numberKeptAsText(lines, lineIndex, signs, side) {
  const tokens = lineTokens(lines[lineIndex] ?? '');
  for (let i = 0; i < tokens.length; i += 1) {
    if (!signs.has(tokens[i].text)) continue;
    const kept = keptAsText(lines, lineIndex, tokens[side === 'left' ? i - 1 : i + 1]);
    if (kept) return kept;
  }
  return null;
}

// The tokens of the lines an unknown name stands on: the line the run stopped on, else every
// line that holds it.
function linesOfName(source, name, lineno) {
  const lines = source.split('\n');
  const holding = lineno === null ? lines : [lines[lineno - 1] ?? ''];
  return holding.filter((line) => line.includes(name)).map(lineTokens).filter((tokens) => tokens.some((t) => t.text === name));
}

// The mend a line of the unknown name tells whatever the name is near: `==` written for `=`,
// a sign inside a name given a value; null when none does.
function mendOfNameLine(name, uses) {
  for (const [first, second, third, fourth] of uses) {
    if (first?.text !== name) continue;
    if (second?.text === '==') return `لإعطاء قيمة لمتغير اكتب = وحدها: \`${name} = ...\`، فالعلامتان == للمقارنة`;
    if (second?.text === '.' && isOwnName(third) && fourth?.text === '=') return signInNameHint(`${name}.${third.text} =`).message;
  }
  return null;
}

// Whether the line is a condition holding the name where a text cannot stand: anywhere but
// after `==` or `!=`, where a text is compared.
const inCondition = (tokens, name) => ['if', 'elif', 'while'].includes(tokens[0]?.py)
  && tokens.some((t, i) => t.text === name && tokens[i - 1]?.text !== '==' && tokens[i - 1]?.text !== '!=');

const PYTHON_CONSTANTS = ['True', 'False', 'None'];
const LOOP_HEADS = new Set(['while', 'for']);
const GIVING = new Set(['=', '+=', '-=', '*=', '/=']);
const indentOf = (line) => /^[ \t]*/.exec(line)[0].length;

// A name the program gives a value only after the line that uses it: a loop's counter or sum
// first set inside the loop, or a line written before the one that sets it.
function givenLaterHint(name, lines, lineno) {
  if (lineno === null || lines[lineno - 1] === undefined) return null;
  const at = lineno - 1;
  const line = lines[at];
  const tokens = lineTokens(line);
  const givenAt = lines.findIndex((text) => {
    const [first, second] = lineTokens(text);
    return first?.text === name && GIVING.has(second?.text);
  });
  const selfGiven = givenAt === at && tokens.slice(2).some((t) => t.text === name) || (givenAt === at && tokens[1].text !== '=');
  if (givenAt < at && !selfGiven) return null;
  const loopAbove = tokens[0]?.py === 'while' || lines.slice(0, at).some((text) => {
    const [first] = lineTokens(text);
    return LOOP_HEADS.has(first?.py) && indentOf(text) < indentOf(line);
  });
  const times = tokens.some((t) => t.text === '*' || t.text === '*=');
  const start = tokens[0]?.py === 'while' || times ? 1 : 0;
  if (loopAbove && (selfGiven || tokens[0]?.py === 'while')) return `أعط \`${name}\` قيمة أولى قبل الحلقة، مثل \`${name} = ${start}\``;
  if (selfGiven) return `أعط \`${name}\` قيمة أولى قبل هذا السطر، مثل \`${name} = ${start}\``;
  return `\`${name}\` يأخذ قيمته في السطر ${givenAt + 1}، بعد هذا السطر: اكتب ذلك السطر قبله`;
}

// The hint for a name the program does not know, added to the table's sentence: what its line
// tells, the word or the name of the program it is a slip of, or the quotes of a text. A name
// called, or in a condition but after `==`, is no text. The run stopped on line `lineno` (null when not known).
export function unknownNameHint(name, source, lineno = null) {
  const meant = rightSpelling(name) ?? NEAR_WORDS.get(name) ?? null;
  if (meant) return didYouMean(meant);
  const lines = source.split('\n');
  const sorting = lineno === null ? null : functionMethodMixHint(name, lines[lineno - 1]);
  if (sorting) return sorting;
  if (/^[A-Za-z_]/.test(name)) {
    const constant = nearestWord(name, PYTHON_CONSTANTS);
    return constant ? didYouMean(constant) : null;
  }
  const given = givenNames(source);
  if (given.has(name)) return givenLaterHint(name, lines, lineno);
  if (LANGUAGE_WORD_SET.has(name)) return null;
  const uses = linesOfName(source, name, lineno);
  const mend = mendOfNameLine(name, uses);
  if (mend) return mend;
  const near = nearestWord(name, [...given], { article: true }) ?? nearestWord(name, TAUGHT_WORDS);
  if (near) return didYouMean(near);
  if (uses.some((tokens) => inCondition(tokens, name))) return `أعط \`${name}\` قيمة في سطر قبل الشرط`;
  if (uses.some((tokens) => tokens.some((t, i) => t.text === name && tokens[i + 1]?.text === '('))) return null;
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

const PLUS = new Set(['+']);
const COMPARED = new Set(['<', '>', '<=', '>=']);

// How a number kept as a text is told: an answer of `ادخل`, or digits between quotes.
const keptStart = (kept) => (kept.answer ? 'جواب `ادخل` نص دائما' : 'هذا الرقم مكتوب نصا بين علامتي الاقتباس');

// A text and a number joined by + where the text is a number kept as a text, on the side of
// the + that `side` names.
function numberAsTextHint(source, lineno, side) {
  const kept = lineno === null ? null : numberKeptAsText(source.split('\n'), lineno - 1, PLUS, side);
  if (kept === null) return null;
  const pair = side === 'left' ? 'نص وعدد' : 'عدد ونص';
  return hint(`لا يمكن جمع ${pair} بالعلامة +: ${keptStart(kept)}، فحوله إلى عدد بـ \`صحيح_لـ()\` قبل الجمع، مثل \`${kept.example}\``);
}

// A text compared with a number: never told to make both texts, which compares them letter by
// letter («9» after «18»); the text is made a number, an answer of `ادخل` named as such.
function textComparedHint(own, source, lineno) {
  const found = /^'([<>]=?)' not supported between instances of '(str|int|float)' and '(str|int|float)'$/.exec(own);
  if (!found || (found[2] === 'str') === (found[3] === 'str')) return null;
  const [, sign, left] = found;
  const kept = lineno === null ? null : numberKeptAsText(source.split('\n'), lineno - 1, COMPARED, left === 'str' ? 'left' : 'right');
  const start = `لا يمكن المقارنة بالعلامة ${sign} بين نص وعدد`;
  if (kept?.answer) return hint(`${start}: جواب \`ادخل\` نص دائما: حوله بـ \`صحيح_لـ()\` قبل المقارنة، مثل \`${kept.example}\``);
  if (kept) return hint(`${start}: ${keptStart(kept)}: حوله بـ \`صحيح_لـ()\` قبل المقارنة، مثل \`${kept.example}\``);
  return hint(`${start}: يجب أن تكون القيمتان عددين، فحول النص إلى عدد بـ \`صحيح_لـ()\` قبل المقارنة`);
}

// The text between the bracket at `open` and the one that closes it.
function insideBrackets(line, tokens, open) {
  let depth = 0;
  for (let i = open; i < tokens.length; i += 1) {
    if ('([{'.includes(tokens[i].text)) depth += 1;
    else if (')]}'.includes(tokens[i].text)) depth -= 1;
    if (depth === 0) return line.slice(endOf(tokens[open]), tokens[i].start).trim();
  }
  return null;
}

// `الفواكه(0)`: a list or a text called with round brackets where a position in square ones is meant.
function calledValueHint(own, line) {
  const kind = /^'(list|str)' object is not callable$/.exec(own)?.[1];
  if (kind === undefined) return null;
  const tokens = lineTokens(line ?? '');
  const at = tokens.findIndex((t, i) => isOwnName(t) && tokens[i + 1]?.text === '(');
  const inside = at === -1 ? null : insideBrackets(line, tokens, at + 1);
  if (!inside) return null;
  const what = kind === 'list' ? 'عنصر من القائمة' : 'حرف من النص';
  return hint(`لأخذ ${what} اكتب موقعه بين قوسين مربعين: \`${tokens[at].text}[${inside}]\``);
}

// `لكل ع في 5:`: a loop over a number, told to go over its range.
function loopOverNumberHint(own, line) {
  if (own !== "'int' object is not iterable") return null;
  const tokens = lineTokens(line ?? '');
  const within = tokens.findIndex((t) => t.py === 'in');
  const [count, colon] = [tokens[within + 1], tokens[within + 2]];
  if (tokens[0]?.py !== 'for' || within === -1 || count === undefined || colon?.text !== ':') return null;
  const fixed = `${line.slice(tokens[0].start, count.start)}نطاق(${count.text}):`;
  return hint(`لا تمر \`لكل\` على عدد: اكتب \`نطاق(${count.text})\`، مثل \`${fixed}\``);
}

// A character no program uses, the tables' own ones aside: named without its code, one of
// another keyboard told to be typed from the English one, one that is not seen told to go.
function invalidCharacterHint(own, line, offset) {
  if (own.startsWith('invalid non-printable character')) return hint('في هذا المكان حرف لا يرى: احذفه، واكتب بدله مسافة عادية إن لزمت');
  const sign = /^invalid character '(.+)' \(U\+[0-9A-Fa-f]+\)$/u.exec(own)?.[1];
  if (sign === undefined) return null;
  const head = headEndHint(sign, line);
  if (head) return head;
  if (QUESTION_MARKS.has(sign) && !questionOfWords(line, offset)) return hint(`العلامة ${sign} لا تستخدم في البرمجة هنا: احذفها`);
  if (TABLE_SENTENCES.has(own)) return null;
  if (/^[\x21-\x7e]$/.test(sign)) return hint(`العلامة ${sign} لا تستخدم في البرمجة هنا: احذفها`);
  return hint(`العلامة ${sign} لا تستخدم في البرمجة: احذفها، أو اكتب بدلها علامة من لوحة المفاتيح الإنجليزية`);
}

const QUESTION_MARKS = new Set(['؟', '?']);

// Whether the question mark at `offset` (counted from 1) ends a question whose quotes were left
// out: inside the brackets of `اطبع(` or `ادخل(`, or after words on the right of `=`.
function questionOfWords(line, offset) {
  const at = Math.max(0, (Number(offset) || 1) - 1);
  if (insidePrintOrInput(line, at)) return true;
  const tokens = lineTokens(String(line ?? '').slice(0, at));
  return tokens[1]?.text === '=' && tokens.length > 2 && tokens.slice(2).every((t) => t.kind === 'word' && isOwnName(t));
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
  if (FORGOT_COMMA.has(own)) return lineShapeHint(line, (name) => givenNames(source).has(name)) ?? missingCommaHint(line, offset);
  if (own.startsWith("invalid syntax. Maybe you meant '=='")) return hint(null, loneEqualsSpan(line));
  if (own.startsWith('expression cannot contain assignment')) return equalsInsideHint(line);
  if (own.startsWith('cannot assign to literal')) return quotedNameHint(line);
  if (own.startsWith('cannot assign to expression')) return signInNameHint(line);
  if (/^invalid (?:non-printable )?character/.test(own)) return invalidCharacterHint(own, line, offset);
  if (own === 'unexpected character after line continuation character') return backslashHint(line);
  if (own === "'(' was never closed") return reversedBracketsHint(line);
  if (own === "expected ':'") return elseHint(line);
  if (own === "unmatched ')'") return openingBracketHint(line);
  if (own === 'invalid decimal literal') return digitFirstHint(line);
  if (type === 'AttributeError') return valueHint(own, line, source);
  if (type === 'ValueError') return decimalCommaHint(own);
  if (type !== 'TypeError') return null;
  if (own === "unsupported operand type(s) for +: 'str' and 'int'") return numberAsTextHint(source, lineno, 'left');
  if (/^unsupported operand type\(s\) for \+: '(int|float)' and 'str'$/.test(own)) return numberAsTextHint(source, lineno, 'right');
  return valueHint(own, line, source) ?? textComparedHint(own, source, lineno) ?? calledValueHint(own, line) ?? loopOverNumberHint(own, line)
    ?? keywordOfPrintHint(own, line) ?? argumentCountHint(own) ?? insertMissingHint(own, line) ?? missingArgumentHint(own);
}
