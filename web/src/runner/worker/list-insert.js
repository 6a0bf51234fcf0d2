// list.insert with CPython's check of the position: the interpreter's own hands any value to
// JavaScript's splice, so names.insert("Khalid", 0), the likeliest slip with insert, put the 0
// first instead of raising TypeError.
import { replaceFunction } from './builtin-print.js';

// The bound of CPython's index, a C ssize_t.
const LARGEST_INDEX = 2n ** 63n - 1n;

export function installListInsert(B) {
  const _b_ = B.builtins;
  replaceFunction(_b_.list, 'insert', function insert() {
    const last = arguments[arguments.length - 1];
    if (last !== null && typeof last === 'object' && last.$kw) throw _b_.TypeError.$factory('list.insert() takes no keyword arguments');
    const $ = B.args('insert', 3, { self: null, index: null, object: null }, ['self', 'index', 'object'], arguments, {}, null, null);
    const index = B.PyNumber_Index($.index);
    let position = index;
    if (index?.__class__ === B.long_int) {
      if (index.value > LARGEST_INDEX || index.value < -LARGEST_INDEX - 1n) {
        throw _b_.OverflowError.$factory('Python int too large to convert to C ssize_t');
      }
      // splice takes a position beyond either end as that end, as CPython does.
      position = index.value < 0n ? -Infinity : Infinity;
    }
    const item = $.self.$is_js_array ? B.pyobj2jsobj($.object) : $.object;
    $.self.splice(Number(position), 0, item);
    return _b_.None;
  });
}
