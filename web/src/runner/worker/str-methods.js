// str methods whose results differed from CPython's. The interpreter's rfind and rindex took
// the start from the place found ("Hello World".rfind("l", 2) gave 7, not 9), its count,
// startswith and endswith did not treat a start beyond the end as CPython does, istitle was
// true of a text with no letter of two cases (Arabic, digits), and center, ljust and rjust took
// a fill of any length. Texts with characters beyond the Basic Multilingual Plane, which the
// interpreter keeps in another form, still go to its own searches.
import { replaceFunction } from './builtin-print.js';

const SURROGATE = /[\uD800-\uDFFF]/;

// The start and end as CPython adjusts them: counted from the end when negative, the end no
// further than the text; a start beyond the end finds nothing.
function bounds(B, length, start, end) {
  const _b_ = B.builtins;
  const position = (value, fallback) => {
    if (value === _b_.None || value === null || value === undefined) return fallback;
    if (!B.$isinstance(value, _b_.int) && B.$getattr(value, '__index__', null) === null) {
      throw _b_.TypeError.$factory('slice indices must be integers or None or have an __index__ method');
    }
    const index = B.PyNumber_Index(value);
    const number = index?.__class__ === B.long_int ? Number(index.value) : Number(index);
    return number < 0 ? Math.max(0, number + length) : number;
  };
  return [position(start, 0), Math.min(position(end, length), length)];
}

// The text of a str or of a str subclass, or null for one the interpreter keeps in its other
// form.
function plain(B, value) {
  const text = B.builtins.str.$to_string(value);
  return typeof text === 'string' && !SURROGATE.test(text) ? text : null;
}

function findLast(text, sub, start, end) {
  if (end - start < sub.length) return -1;
  const found = text.lastIndexOf(sub, end - sub.length);
  return found < start ? -1 : found;
}

function findFirst(text, sub, start, end) {
  if (end - start < sub.length) return -1;
  const found = text.indexOf(sub, start);
  return found === -1 || found + sub.length > end ? -1 : found;
}

function countIn(text, sub, start, end) {
  if (end - start < sub.length) return 0;
  if (sub === '') return end - start + 1;
  let count = 0;
  for (let found = text.indexOf(sub, start); found !== -1 && found + sub.length <= end; found = text.indexOf(sub, found + sub.length)) count += 1;
  return count;
}

const matchesAt = {
  startswith: (text, part, start, end) => end - start >= part.length && text.startsWith(part, start),
  endswith: (text, part, start, end) => end - start >= part.length && text.slice(end - part.length, end) === part,
};

function installSearches(B) {
  const _b_ = B.builtins;
  const { str } = _b_;
  const searches = { find: findFirst, index: findFirst, rfind: findLast, rindex: findLast, count: countIn };
  for (const [name, search] of Object.entries(searches)) {
    const original = str[name];
    replaceFunction(str, name, function replacement() {
      const $ = B.args(name, 4, { self: null, sub: null, start: null, end: null }, ['self', 'sub', 'start', 'end'], arguments,
        { start: _b_.None, end: _b_.None }, null, null);
      if (!B.$isinstance($.sub, str)) throw _b_.TypeError.$factory(`must be str, not ${B.class_name($.sub)}`);
      const text = plain(B, $.self);
      const sub = plain(B, $.sub);
      if (text === null || sub === null) return original.apply(this, arguments);
      const [start, end] = bounds(B, text.length, $.start, $.end);
      const result = search(text, sub, start, end);
      if (result === -1 && (name === 'index' || name === 'rindex')) throw _b_.ValueError.$factory('substring not found');
      return result;
    });
  }
  for (const [name, matches] of Object.entries(matchesAt)) {
    const original = str[name];
    replaceFunction(str, name, function replacement() {
      const $ = B.args(name, 4, { self: null, part: null, start: null, end: null }, ['self', 'part', 'start', 'end'], arguments,
        { start: _b_.None, end: _b_.None }, null, null);
      const parts = B.$isinstance($.part, _b_.tuple) ? $.part : [$.part];
      for (const part of parts) {
        if (!B.$isinstance(part, str)) {
          throw _b_.TypeError.$factory(parts === $.part
            ? `tuple for ${name} must only contain str, not ${B.class_name(part)}`
            : `${name} first arg must be str or a tuple of str, not ${B.class_name(part)}`);
        }
      }
      const text = plain(B, $.self);
      const texts = parts.map((part) => plain(B, part));
      if (text === null || texts.includes(null)) return original.apply(this, arguments);
      const [start, end] = bounds(B, text.length, $.start, $.end);
      return texts.some((part) => matches(text, part, start, end));
    });
  }
}

// CPython's istitle: every cased run starts with its one upper or title case letter, and there
// is at least one cased letter.
function installIsTitle(B) {
  const { str } = B.builtins;
  replaceFunction(str, 'istitle', function istitle(self) {
    B.check_nb_args_no_kw('istitle', 1, arguments);
    let cased = false;
    let afterCased = false;
    for (const char of String(str.$to_string(self))) {
      const upper = char !== char.toLowerCase();
      const lower = !upper && char !== char.toUpperCase();
      if (upper && afterCased) return false;
      if (lower && !afterCased) return false;
      afterCased = upper || lower;
      cased ||= afterCased;
    }
    return cased;
  });
}

function installFillCheck(B) {
  const _b_ = B.builtins;
  const { str } = _b_;
  for (const name of ['center', 'ljust', 'rjust']) {
    const original = str[name];
    replaceFunction(str, name, function replacement() {
      const $ = B.args(name, 3, { self: null, width: null, fillchar: null }, ['self', 'width', 'fillchar'], arguments,
        { fillchar: ' ' }, null, null);
      if (!B.$isinstance($.fillchar, str)) {
        throw _b_.TypeError.$factory(`The fill character must be a unicode character, not ${B.class_name($.fillchar)}`);
      }
      if ([...String(str.$to_string($.fillchar))].length !== 1) {
        throw _b_.TypeError.$factory('The fill character must be exactly one character long');
      }
      return original.call(this, $.self, $.width, $.fillchar);
    });
  }
}

export function installStrMethods(B) {
  installSearches(B);
  installIsTitle(B);
  installFillCheck(B);
}
