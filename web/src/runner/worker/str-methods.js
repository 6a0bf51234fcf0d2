// str methods that count characters as CPython does. The interpreter's center put the odd
// space on the other side ("ab".center(5) gave ' ab  ', not '  ab '), and center, ljust and
// rjust took a fill of any length; its partition, a replace of "" and a slice with a step
// split a character beyond the Basic Multilingual Plane (an emoji) in two; and its istitle was
// true of a text with no letter of two cases (Arabic, digits).
import { replaceFunction } from './builtin-print.js';

const textOf = (B, value) => String(B.builtins.str.$to_string(value));
const characters = (text) => [...text];

function wholeNumber(B, value) {
  const index = B.PyNumber_Index(value);
  return index?.__class__ === B.long_int ? Number(index.value) : Number(index);
}

function installPadding(B) {
  const _b_ = B.builtins;
  const { str } = _b_;
  // [the spaces before, the spaces after] a text of `length` padded to `width`.
  const sides = {
    center: (margin, width) => {
      const before = Math.floor(margin / 2) + (margin & width & 1);
      return [before, margin - before];
    },
    ljust: (margin) => [0, margin],
    rjust: (margin) => [margin, 0],
  };
  for (const [name, split] of Object.entries(sides)) {
    replaceFunction(str, name, function replacement() {
      const $ = B.args(name, 3, { self: null, width: null, fillchar: null }, ['self', 'width', 'fillchar'], arguments,
        { fillchar: ' ' }, null, null);
      const width = wholeNumber(B, $.width);
      if (!B.$isinstance($.fillchar, str)) {
        throw _b_.TypeError.$factory(`The fill character must be a unicode character, not ${B.class_name($.fillchar)}`);
      }
      const fill = textOf(B, $.fillchar);
      if (characters(fill).length !== 1) throw _b_.TypeError.$factory('The fill character must be exactly one character long');
      const text = textOf(B, $.self);
      const margin = width - characters(text).length;
      if (margin <= 0) return B.String(text);
      const [before, after] = split(margin, width);
      return B.String(fill.repeat(before) + text + fill.repeat(after));
    });
  }
}

function installPartition(B) {
  const _b_ = B.builtins;
  const { str } = _b_;
  for (const [name, fromEnd] of [['partition', false], ['rpartition', true]]) {
    replaceFunction(str, name, function replacement(self, sep) {
      B.check_nb_args_no_kw(`str.${name}`, 2, arguments);
      if (!B.$isinstance(sep, str)) throw _b_.TypeError.$factory(`must be str, not ${B.class_name(sep)}`);
      const text = textOf(B, self);
      const separator = textOf(B, sep);
      if (separator === '') throw _b_.ValueError.$factory('empty separator');
      const found = fromEnd ? text.lastIndexOf(separator) : text.indexOf(separator);
      let parts;
      if (found === -1) parts = fromEnd ? ['', '', text] : [text, '', ''];
      else parts = [text.slice(0, found), separator, text.slice(found + separator.length)];
      return B.fast_tuple(parts.map(B.String));
    });
  }
}

function installReplace(B) {
  const _b_ = B.builtins;
  const { str } = _b_;
  replaceFunction(str, 'replace', function replace() {
    const $ = B.args('replace', 4, { self: null, old: null, new: null, count: null }, ['self', 'old', 'new', 'count'], arguments,
      { count: -1 }, null, null);
    for (const [value, place] of [[$.old, 1], [$.new, 2]]) {
      if (!B.$isinstance(value, str)) throw _b_.TypeError.$factory(`replace() argument ${place} must be str, not ${B.class_name(value)}`);
    }
    const count = wholeNumber(B, $.count);
    const text = textOf(B, $.self);
    const old = textOf(B, $.old);
    const replacement = textOf(B, $.new);
    const limit = count < 0 ? Infinity : count;
    let pieces;
    if (old === '') {
      // The new text goes before each character and after the last, as far as the count.
      const chars = characters(text);
      pieces = ['', ...chars];
      if (limit < pieces.length) pieces = [...pieces.slice(0, limit), pieces.slice(limit).join('')];
      return B.String(limit === 0 ? text : pieces.join(replacement) + (limit > chars.length ? replacement : ''));
    }
    pieces = text.split(old);
    if (limit < pieces.length - 1) pieces = [...pieces.slice(0, limit), pieces.slice(limit).join(old)];
    return B.String(pieces.join(replacement));
  });
}

// A slice of a text that holds a character of two code units, counted in characters.
function installSlices(B) {
  const _b_ = B.builtins;
  const { str } = _b_;
  const original = str.$getitem_slice;
  replaceFunction(str, '$getitem_slice', function $getitem_slice(self, slice) {
    if (typeof self === 'string') return original.call(this, self, slice);
    const chars = characters(textOf(B, self));
    const { start, stop, step } = _b_.slice.$conv_for_seq(slice, chars.length);
    let result = '';
    for (let i = start; step > 0 ? i < stop : i > stop; i += step) result += chars[i];
    return B.String(result);
  });
}

// CPython's istitle: every cased run starts with its one upper or title case letter, and there
// is at least one cased letter.
function installIsTitle(B) {
  const { str } = B.builtins;
  replaceFunction(str, 'istitle', function istitle(self) {
    B.check_nb_args_no_kw('istitle', 1, arguments);
    let cased = false;
    let afterCased = false;
    for (const char of textOf(B, self)) {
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

export function installStrMethods(B) {
  installPadding(B);
  installPartition(B);
  installReplace(B);
  installSlices(B);
  installIsTitle(B);
}
