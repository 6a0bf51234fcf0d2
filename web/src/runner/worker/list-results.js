// Results the interpreter builds as bare JavaScript arrays, made Python lists. Such an array
// is the interpreter's type for a JavaScript object: it prints its texts without quotes
// (dict_keys([a]), [k, v]) and is not a list to isinstance. str.split with a limit returned
// one, and the dict views and bytearray.copy build one. split is also given CPython's
// whitespace (U+001C to U+001F and U+0085 are white space, U+FEFF is not) and its end: " a"
// split to [' a'] before.
import { replaceFunction } from './builtin-print.js';

export const WHITE_SPACE = /[\t-\r\x1c-\x20\x85\xa0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]/;

// maxsplit as a JavaScript number: negative for no limit, as CPython takes it.
export function splitLimit(B, maxsplit) {
  const index = B.PyNumber_Index(maxsplit);
  const value = index?.__class__ === B.long_int ? Number(index.value) : Number(index);
  return value < 0 ? Infinity : value;
}

function splitOnWhiteSpace(text, limit) {
  const pieces = [];
  let pos = 0;
  for (;;) {
    while (pos < text.length && WHITE_SPACE.test(text[pos])) pos += 1;
    if (pos >= text.length) return pieces;
    if (pieces.length >= limit) {
      pieces.push(text.slice(pos));
      return pieces;
    }
    const start = pos;
    while (pos < text.length && !WHITE_SPACE.test(text[pos])) pos += 1;
    pieces.push(text.slice(start, pos));
  }
}

function splitOnText(text, separator, limit) {
  const pieces = [];
  let start = 0;
  let found = text.indexOf(separator);
  while (found !== -1 && pieces.length < limit) {
    pieces.push(text.slice(start, found));
    start = found + separator.length;
    found = text.indexOf(separator, start);
  }
  pieces.push(text.slice(start));
  return pieces;
}

function installSplit(B) {
  const _b_ = B.builtins;
  const { str } = _b_;
  replaceFunction(str, 'split', function split() {
    const $ = B.args('split', 3, { self: null, sep: null, maxsplit: null }, ['self', 'sep', 'maxsplit'], arguments,
      { sep: _b_.None, maxsplit: -1 }, null, null);
    const text = String(str.$to_string($.self));
    if ($.sep !== _b_.None && !B.$isinstance($.sep, str)) throw _b_.TypeError.$factory(`must be str or None, not ${B.class_name($.sep)}`);
    const separator = $.sep === _b_.None ? null : String(str.$to_string($.sep));
    if (separator === '') throw _b_.ValueError.$factory('empty separator');
    const limit = splitLimit(B, $.maxsplit);
    const pieces = separator === null ? splitOnWhiteSpace(text, limit) : splitOnText(text, separator, limit);
    return B.$list(pieces.map(B.String));
  });
}

function installViewReprs(B) {
  const _b_ = B.builtins;
  const { dict } = _b_;
  const sample = dict.$factory();
  const views = [
    [dict.keys(sample).__class__, 'dict_keys', (items) => items],
    [dict.values(sample).__class__, 'dict_values', (items) => items],
    [dict.items(sample).__class__, 'dict_items', (items) => items.map(B.fast_tuple)],
  ];
  for (const [view, name, shown] of views) {
    replaceFunction(view, '__repr__', function __repr__(self) {
      return `${name}(${_b_.repr(B.$list(shown(Array.from(self.make_iter()))))})`;
    });
  }
}

function installBytearrayCopy(B) {
  const { bytearray } = B.builtins;
  replaceFunction(bytearray, 'copy', function copy(self) {
    B.check_nb_args_no_kw('copy', 1, arguments);
    return bytearray.$factory(self);
  });
}

export function installListResults(B) {
  installSplit(B);
  installViewReprs(B);
  installBytearrayCopy(B);
}
