// Sentences for run-time errors about a value of the wrong kind, each with the lessons' mend
// in the learner's own words, read from the failing line and the program: a tuple where a
// list was meant, a range written with square brackets or given a fraction, the two values of
// `إدراج` swapped or one of them left out, `صحيح` called for `صحيح_لـ`, a list and a number
// joined by +, a decimal comma in a text to convert, the sort function and method mixed up.
import { ARABIC_LIST_METHODS } from '../../language/keyword-table.js';
import {
  arabicOf, didYouMean, endOf, hint, isCallName, isOwnName, lineTokens,
} from './syntax-hints.js';

const METHOD_OF = new Map(ARABIC_LIST_METHODS.map(([arabic, english]) => [english, arabic]));
const METHOD_PY = new Map(ARABIC_LIST_METHODS);
// The longest code a sentence spells out again.
const ECHOED_CHARS = 200;
const LIST_BRACKETS = 'القائمة تكتب بين قوسين مربعين `[ ]`';

const withExample = (sentence, code) => (code === null || code.length > ECHOED_CHARS ? sentence : `${sentence}، مثل \`${code}\``);

// The values between the bracket at `open` and the one that closes it, split at their commas:
// each value's text, trimmed; null when the bracket does not close on the line.
function callValues(line, tokens, open) {
  const values = [];
  let depth = 0;
  let from = endOf(tokens[open]);
  for (let i = open; i < tokens.length; i += 1) {
    const { text } = tokens[i];
    if ('([{'.includes(text)) depth += 1;
    else if (')]}'.includes(text)) depth -= 1;
    if (depth === 1 && text === ',') {
      values.push(line.slice(from, tokens[i].start).trim());
      from = endOf(tokens[i]);
    }
    if (depth === 0) {
      values.push(line.slice(from, tokens[i].start).trim());
      return values.filter((value, n) => value !== '' || n > 0);
    }
  }
  return null;
}

// The first `owner.method(` of the line: the owner's token index and the bracket's; null when none.
function methodCall(tokens, method) {
  const named = (token) => token !== undefined && (METHOD_PY.get(token.text) ?? token.text) === method;
  const at = tokens.findIndex((t, i) => t.text === '.' && named(tokens[i + 1]) && tokens[i + 2]?.text === '(');
  return at > 0 && isOwnName(tokens[at - 1]) ? { owner: tokens[at - 1].text, open: at + 2 } : null;
}

// The line that last gives `name` a value in round brackets, as a list in square ones.
function asList(source, name) {
  for (const line of String(source ?? '').split('\n').reverse()) {
    const tokens = lineTokens(line);
    if (tokens[0]?.text !== name || tokens[1]?.text !== '=' || tokens[2]?.text !== '(' || tokens.at(-1).text !== ')') continue;
    return `${name} = [${line.slice(endOf(tokens[2]), tokens.at(-1).start)}]`;
  }
  return null;
}

// A tuple used as a list: its method, or an item changed.
function tupleHint(own, line, source) {
  const method = /^'tuple' object has no attribute '([^']+)'$/.exec(own)?.[1];
  const changed = own === "'tuple' object does not support item assignment";
  if (method === undefined && !changed) return null;
  const tokens = lineTokens(line ?? '');
  const name = changed ? tokens.find(isOwnName) : tokens.find((t, i) => isOwnName(t) && tokens[i + 1]?.text === '.');
  const fixed = name === undefined ? null : asList(source, name.text);
  const what = changed ? 'لا يتغير عنصر فيها' : `لا تتغير، فليس لها \`${METHOD_OF.get(method) ?? method}\``;
  return hint(withExample(`القيمة بين قوسين دائريين ( ) ${what}: ${LIST_BRACKETS}`, fixed));
}

// `نطاق[1, 6]`: a function or type written with square brackets.
function squareBracketsHint(own, line) {
  const type = /^type '([^']+)' is not subscriptable$/.exec(own)?.[1];
  if (type === undefined) return null;
  const tokens = lineTokens(line ?? '');
  const at = tokens.findIndex((t, i) => t.py === type && tokens[i + 1]?.text === '[');
  const word = arabicOf(type);
  const sentence = `\`${word}\` تكتب بقوسين دائريين ( )، لا مربعين [ ]`;
  if (at === -1) return hint(sentence);
  const close = tokens.findIndex((t, i) => i > at && t.text === ']');
  const inside = close === -1 ? null : line.slice(endOf(tokens[at + 1]), tokens[close].start);
  return hint(inside === null || inside.length > ECHOED_CHARS ? sentence : `${sentence}: \`${word}(${inside})\``);
}

const KINDS = { float: 'عددا عشريا', str: 'نصا' };

// A value that is not a whole number where one is needed: a range given a fraction or a text,
// or `إدراج` given its value first and its position second.
function wholeNumberHint(own, line) {
  const kind = /^'(float|str)' object cannot be interpreted as an integer$/.exec(own)?.[1];
  if (kind === undefined) return null;
  const text = String(line ?? '');
  const tokens = lineTokens(text);
  const insert = methodCall(tokens, 'insert');
  const values = insert === null ? null : callValues(text, tokens, insert.open);
  if (values?.length === 2) {
    const swapped = `${insert.owner}.${METHOD_OF.get('insert')}(${values[1]}, ${values[0]})`;
    const sentence = '`إدراج` تأخذ الموقع أولا ثم القيمة';
    return hint(swapped.length > ECHOED_CHARS ? sentence : `${sentence}: \`${swapped}\``);
  }
  const range = tokens.findIndex((t, i) => t.py === 'range' && tokens[i + 1]?.text === '(');
  const inside = range === -1 ? null : callValues(text, tokens, range + 1);
  if (inside === null) return null;
  const [first, ...rest] = inside;
  const example = first === undefined ? null : `${arabicOf('range')}(${[`${arabicOf('int')}(${first})`, ...rest].join(', ')})`;
  return hint(withExample(`\`${arabicOf('range')}\` تأخذ أعدادا صحيحة، لا ${KINDS[kind]}: حول القيمة بـ \`${arabicOf('int')}()\``, example));
}

// `ل.إدراج(5)`: the position or the value of an insert left out.
export function insertMissingHint(own, line) {
  if (!/^insert\(\) missing \d+ required positional arguments?/.test(own)) return null;
  const text = String(line ?? '');
  const tokens = lineTokens(text);
  const insert = methodCall(tokens, 'insert');
  const [value] = (insert === null ? null : callValues(text, tokens, insert.open)) ?? [];
  const example = insert === null ? null : `${insert.owner}.${METHOD_OF.get('insert')}(0, ${value || '...'})`;
  return hint(withExample('`إدراج` تأخذ قيمتين: الموقع ثم القيمة', example));
}

// `صحيح("5")`: the word for True called where the conversion to a whole number is meant.
function trueCalledHint(own, line) {
  if (own !== "'bool' object is not callable") return null;
  const text = String(line ?? '');
  const tokens = lineTokens(text);
  const at = tokens.findIndex((t, i) => t.text === arabicOf('True') && tokens[i + 1]?.text === '(');
  if (at === -1) return null;
  const [inside] = callValues(text, tokens, at + 1) ?? [];
  const meant = inside === undefined || inside.length > ECHOED_CHARS ? `${arabicOf('int')}(...)` : `${arabicOf('int')}(${inside})`;
  return hint(`\`${arabicOf('True')}\` قيمة منطقية ولا تستدعى. ${didYouMean(meant)}`);
}

// A list and a number joined by +: the number was meant to go into the list.
function listPlusNumberHint(own, line) {
  const found = /^unsupported operand type\(s\) for \+: '(list|int|float)' and '(list|int|float)'$/.exec(own);
  if (!found || (found[1] === 'list') === (found[2] === 'list')) return null;
  const tokens = lineTokens(line ?? '');
  const plus = tokens.findIndex((t, i) => t.text === '+' && isOwnName(tokens[found[1] === 'list' ? i - 1 : i + 1]));
  const [list, number] = found[1] === 'list' ? [tokens[plus - 1], tokens[plus + 1]] : [tokens[plus + 1], tokens[plus - 1]];
  const example = plus === -1 || number?.kind !== 'number' ? null : `${list.text}.${METHOD_OF.get('append')}(${number.text})`;
  const start = 'لا يمكن جمع قائمة وعدد بالعلامة +: لإضافة العدد إلى القائمة';
  return hint(example === null ? `${start} استخدم \`إضافة\`` : `${start} اكتب \`${example}\``);
}

// `عشري("2,5")`: a decimal comma in a text to convert.
export function decimalCommaHint(own) {
  const text = /^could not convert string to float: '([0-9]+)[,،]([0-9]+)'$/.exec(own);
  return text ? hint(`في العدد العشري نقطة لا فاصلة: اكتب \`"${text[1]}.${text[2]}"\``) : null;
}

// A function and a list method mixed up, with the learner's list: the sort pair (`الأرقام.رتب()`
// and `ترتيب(الأرقام)`), and a function written after the list and a point (`الأرقام.طول()`).
// Null for any other name.
export function functionMethodMixHint(name, line) {
  const text = String(line ?? '');
  const tokens = lineTokens(text);
  const asMethod = tokens.findIndex((t, i) => t.text === name && isCallName(t) && tokens[i - 1]?.text === '.' && isOwnName(tokens[i - 2]));
  const asFunction = METHOD_PY.get(name) === 'sort'
    ? tokens.findIndex((t, i) => t.text === name && tokens[i + 1]?.text === '(' && tokens[i - 1]?.text !== '.') : -1;
  const list = asMethod !== -1 ? tokens[asMethod - 2].text : asFunction !== -1 && callValues(text, tokens, asFunction + 1)?.[0];
  if (!list || list.length > ECHOED_CHARS) return null;
  const called = asMethod !== -1 ? tokens[asMethod] : { py: 'sorted' };
  const sorting = called.py === 'sorted' ? ` أو \`${list}.${METHOD_OF.get('sort')}()\`` : '';
  return `هل تقصد \`${arabicOf(called.py)}(${list})\`${sorting}؟`;
}

// The interpreter names a list method by its Python name (`'append'`); the learner wrote the
// Arabic one on the line, which the report names instead.
export function ownAttributeName(message, own, line) {
  const method = /has no attribute '([^']+)'$/.exec(own)?.[1];
  const arabic = METHOD_OF.get(method);
  return arabic !== undefined && String(line ?? '').includes(`.${arabic}`) ? message.replace(`'${method}'`, `'${arabic}'`) : message;
}

// The hint for a run-time error of a value's kind on the learner's line, or null.
export function valueHint(own, line, source) {
  return tupleHint(own, line, source) ?? squareBracketsHint(own, line) ?? wholeNumberHint(own, line)
    ?? trueCalledHint(own, line) ?? listPlusNumberHint(own, line);
}
