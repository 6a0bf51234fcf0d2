// A float formatted with a precision and no type (f"{x:.3}"), as CPython formats it: like "g"
// to that many significant digits, but with at least one digit after the point, and in
// exponent form from an exponent of the precision less one. The interpreter's own wrote
// f"{5.0:.2}" as "5.e+00", f"{-5.0:.2}" as "-5.e+01", f"{1e20:.3}" as "1.e+20e+04" and
// infinity as "INF", and rounded halves up. The digits are worked out on the double's exact
// value, halves to even.
import { replaceFunction } from './builtin-print.js';
import { groupDigits, jsNumber, scaledHalfEven } from './float-rounding.js';

// [the `precision` significant digits of |x| (a text), the decimal exponent of the first].
function significantDigits(x, precision) {
  if (x === 0) return ['0'.repeat(precision), 0];
  let exponent = Number(Math.abs(x).toExponential().split('e')[1]);
  for (;;) {
    const digits = scaledHalfEven(x, precision - 1 - exponent).toString();
    if (digits.length > precision) exponent += 1;
    else if (digits.length < precision) exponent -= 1;
    else return [digits, exponent];
  }
}

const withoutTrailingZeros = (text) => text.replace(/0+$/, '');

function generalText(x, fmt) {
  const precision = Math.max(1, Number(fmt.precision));
  const [digits, exponent] = significantDigits(x, precision);
  const keep = fmt.alternate ? (text) => text : withoutTrailingZeros;
  if (exponent < -4 || exponent >= precision - 1) {
    const rest = keep(digits.slice(1));
    const point = rest !== '' || fmt.alternate ? '.' : '';
    const power = `${exponent < 0 ? '-' : '+'}${String(Math.abs(exponent)).padStart(2, '0')}`;
    return `${digits[0]}${point}${rest}e${power}`;
  }
  const whole = exponent >= 0 ? digits.slice(0, exponent + 1) : '0';
  const fraction = exponent >= 0 ? digits.slice(exponent + 1) : `${'0'.repeat(-exponent - 1)}${digits}`;
  const grouped = fmt.comma ? groupDigits(whole, fmt.grouping_option ?? ',') : whole;
  return `${grouped}.${keep(fraction) || '0'}`;
}

export function installFloatGeneralFormat(B) {
  const { float } = B.builtins;
  const original = float.$format;
  replaceFunction(float, '$format', function $format(self, fmt) {
    if (fmt.type !== undefined || fmt.precision === undefined) return original.call(this, self, fmt);
    const value = jsNumber(B, self);
    const body = Number.isFinite(value) ? generalText(value, fmt) : Number.isNaN(value) ? 'nan' : 'inf';
    const plus = fmt.sign === '+' || fmt.sign === ' ' ? fmt.sign : '';
    fmt.align = fmt.align || '>';
    return B.format_width(`${value < 0 ? '-' : plus}${body}`, fmt);
  });
}
