// list.insert with CPython's check of the position: the interpreter's own hands any value to
// JavaScript's splice, so names.insert("Khalid", 0), the likeliest slip with insert, put the 0
// first instead of raising TypeError.
import { replaceFunction } from './builtin-print.js';

// The bound of CPython's index, a C ssize_t.
const LARGEST_INDEX = 2n ** 63n - 1n;

export function installListInsert(B) {
  const _b_ = B.builtins;
  // The interpreter's names of the arguments, which its messages of a wrong call give.
  replaceFunction(_b_.list, 'insert', function insert() {
    const $ = B.args('insert', 3, { self: null, i: null, item: null }, ['self', 'i', 'item'], arguments, {}, null, null);
    const index = B.PyNumber_Index($.i);
    let position = index;
    if (index?.__class__ === B.long_int) {
      if (index.value > LARGEST_INDEX || index.value < -LARGEST_INDEX - 1n) {
        throw _b_.OverflowError.$factory('Python int too large to convert to C ssize_t');
      }
      // splice takes a position beyond either end as that end, as CPython does.
      position = index.value < 0n ? -Infinity : Infinity;
    }
    $.self.splice(Number(position), 0, $.self.$is_js_array ? B.pyobj2jsobj($.item) : $.item);
    return _b_.None;
  });
}
