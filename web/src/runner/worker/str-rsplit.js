// str.rsplit on whitespace (no separator, or None), as CPython splits: the interpreter's own
// read the missing separator as undefined and ended the program with a JavaScript error, so
// "a b".rsplit(maxsplit=1) and even "a b".rsplit() failed. With a separator it stays as it was.
import { replaceFunction } from './builtin-print.js';
import { WHITE_SPACE as SPACE, splitLimit } from './list-results.js';

// Words of text from the right, at most limit splits.
function splitFromRight(text, limit) {
  const words = [];
  let end = text.length;
  while (end > 0) {
    while (end > 0 && SPACE.test(text[end - 1])) end -= 1;
    if (end === 0) break;
    if (words.length === limit) {
      words.push(text.slice(0, end));
      break;
    }
    let start = end;
    while (start > 0 && !SPACE.test(text[start - 1])) start -= 1;
    words.push(text.slice(start, end));
    end = start;
  }
  return words.reverse();
}

export function installStrRsplit(B) {
  const _b_ = B.builtins;
  const original = _b_.str.rsplit;
  replaceFunction(_b_.str, 'rsplit', function rsplit(...args) {
    const $ = B.args('rsplit', 3, { self: null, sep: null, maxsplit: null }, ['self', 'sep', 'maxsplit'], args,
      { sep: _b_.None, maxsplit: -1 }, null, null);
    // The arguments as read: the interpreter's reading takes the keywords out of what it read.
    if ($.sep !== _b_.None) return original.call(this, $.self, $.sep, $.maxsplit);
    const words = splitFromRight(String(_b_.str.$to_string($.self)), splitLimit(B, $.maxsplit));
    return B.$list(words.map((word) => B.String(word)));
  });
}
