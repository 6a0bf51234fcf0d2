// CPython's recursion limit, 1000: the interpreter's own is 900, so a recursion 950 deep that
// CPython runs ended in a RecursionError. Its frames take a few of JavaScript's each, which
// the worker's stack holds twice over at that depth.
const CPYTHON_RECURSION_LIMIT = 1000;

export function installRecursionLimit(B) {
  B.recursion_limit = CPYTHON_RECURSION_LIMIT;
}
