// str's searches with CPython's start and end. The interpreter's rfind and rindex took the
// start from the place found ("Hello World".rfind("l", 2) gave 7, not 9), and its count,
// startswith and endswith did not treat a start beyond the end as CPython does.
import { replaceFunction } from './builtin-print.js';

const SURROGATE = /[\uD800-\uDFFF]/;

// The start and end as CPython adjusts them, in characters: counted from the end when
// negative, the end no further than the text.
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

// A text as JavaScript holds it, with the code unit where each character starts when some
// character takes two (the interpreter counts characters).
function located(B, value) {
  const text = String(B.builtins.str.$to_string(value));
  if (!SURROGATE.test(text)) return { text, length: text.length, unit: (i) => i, character: (i) => i };
  const starts = [0];
  for (const char of text) starts.push(starts[starts.length - 1] + char.length);
  return { text, length: starts.length - 1, unit: (i) => starts[i], character: (i) => starts.indexOf(i) };
}

// Each search over text.slice(start, end), in code units, for a start no later than the end.
const SEARCHES = {
  find: (text, sub, start, end) => {
    const found = text.indexOf(sub, start);
    return found === -1 || found + sub.length > end ? -1 : found;
  },
  rfind: (text, sub, start, end) => {
    if (end - start < sub.length) return -1;
    const found = text.lastIndexOf(sub, end - sub.length);
    return found < start ? -1 : found;
  },
  count: (text, sub, start, end) => {
    let count = 0;
    for (let found = text.indexOf(sub, start); found !== -1 && found + sub.length <= end; found = text.indexOf(sub, found + sub.length)) count += 1;
    return count;
  },
};
SEARCHES.index = SEARCHES.find;
SEARCHES.rindex = SEARCHES.rfind;

const MATCHES = {
  startswith: (text, part, start, end) => end - start >= part.length && text.startsWith(part, start),
  endswith: (text, part, start, end) => end - start >= part.length && text.slice(end - part.length, end) === part,
};

export function installStrSearch(B) {
  const _b_ = B.builtins;
  const { str } = _b_;
  for (const [name, search] of Object.entries(SEARCHES)) {
    replaceFunction(str, name, function replacement() {
      const $ = B.args(name, 4, { self: null, sub: null, start: null, end: null }, ['self', 'sub', 'start', 'end'], arguments,
        { start: _b_.None, end: _b_.None }, null, null);
      if (!B.$isinstance($.sub, str)) throw _b_.TypeError.$factory(`must be str, not ${B.class_name($.sub)}`);
      const { text, length, unit, character } = located(B, $.self);
      const sub = String(str.$to_string($.sub));
      const [start, end] = bounds(B, length, $.start, $.end);
      let result;
      if (name === 'count') {
        if (start > end) result = 0;
        else result = sub === '' ? end - start + 1 : search(text, sub, unit(start), unit(end));
      } else {
        const found = start > end ? -1 : search(text, sub, unit(start), unit(end));
        result = found === -1 ? -1 : character(found);
      }
      if (result === -1 && (name === 'index' || name === 'rindex')) throw _b_.ValueError.$factory('substring not found');
      return result;
    });
  }
  for (const [name, matches] of Object.entries(MATCHES)) {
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
      const { text, length, unit } = located(B, $.self);
      const [start, end] = bounds(B, length, $.start, $.end);
      if (start > end) return false;
      return parts.some((part) => matches(text, String(str.$to_string(part)), unit(start), unit(end)));
    });
  }
}
