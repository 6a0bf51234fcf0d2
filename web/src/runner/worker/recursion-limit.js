// Recursion as CPython meets it. The limit is CPython's 1000: the interpreter's own was 900,
// so a recursion 950 deep that CPython runs ended in a RecursionError. A Python call takes a
// few of JavaScript's frames, more for one with * and ** arguments or a nested repr, and the
// worker's stack can run out before the limit: that is a RecursionError too, which the
// program's `except RecursionError` catches, where the interpreter made it an English
// "JavascriptError: Maximum call stack size exceeded".
import { replaceFunction } from './builtin-print.js';

const CPYTHON_RECURSION_LIMIT = 1000;
const RECURSION_MESSAGE = 'maximum recursion depth exceeded';

// A JavaScript stack overflow: Chromium's and WebKit's RangeError ("Maximum call stack size
// exceeded", WebKit's with a full stop), or what the interpreter knows of other engines.
const isStackOverflow = (B, error) => error !== null && typeof error === 'object' && !error.__class__
  && ((error.name === 'RangeError' && /call stack/i.test(String(error.message))) || B.is_recursion_error(error));

export function installRecursionLimit(B) {
  const { RecursionError } = B.builtins;
  B.recursion_limit = CPYTHON_RECURSION_LIMIT;
  const original = B.set_exc;
  replaceFunction(B, 'set_exc', function set_exc(error, ...rest) {
    if (isStackOverflow(B, error)) {
      error.__class__ = RecursionError;
      error.args = B.fast_tuple([RECURSION_MESSAGE]);
      error.message = RECURSION_MESSAGE;
    }
    return original.call(this, error, ...rest);
  });
}
