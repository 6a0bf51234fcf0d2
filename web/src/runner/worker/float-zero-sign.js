// A zero formatted with a format spec keeps its sign, as in CPython: the interpreter's own
// format wrote -0.0 as "0.0" (f"{-0.0:.1f}", ".2e", "g", "%") and asked "+" of a value above
// zero only, so +0.0 lost its "+". Here the digits are the interpreter's for 0.0, and the sign
// and the padding are put around them.
import { replaceFunction } from './builtin-print.js';
import { jsNumber } from './float-rounding.js';

export function installFloatZeroSign(B) {
  const { float } = B.builtins;
  const original = float.$format;
  replaceFunction(float, '$format', function $format(self, fmt) {
    const value = jsNumber(B, self);
    if (value !== 0) return original.call(this, self, fmt);
    const unsigned = Object.assign(Object.create(Object.getPrototypeOf(fmt)), fmt, { sign: undefined, width: undefined, z: undefined });
    const digits = original.call(this, B.fast_float(0), unsigned);
    // z: a negative zero loses its sign.
    const plus = fmt.sign === '+' || fmt.sign === ' ' ? fmt.sign : '';
    const sign = Object.is(value, -0) && !fmt.z ? '-' : plus;
    fmt.align = fmt.align || '>';
    return B.format_width(`${sign}${digits}`, fmt);
  });
}
