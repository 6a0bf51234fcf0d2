// round(x, n) and a float formatted with no digits after the point, as CPython gives them. The
// interpreter's round scales x by 10 ** n in binary, so round(2.675, 2) gave 2.68 where the
// double's exact value, 2.67499999…, rounds to 2.67; and its format with precision 0 rounds
// halves up and drops the "%", the sign, the "#" point and the grouping
// (format(0.256, ".0%") gave "26"). Both are worked out here on the double's exact value.
import { replaceFunction } from './builtin-print.js';

// CPython's bounds: past these every digit of a double is kept, or none is.
const MOST_DIGITS = 323;
const FEWEST_DIGITS = -308;

// [mantissa, exponent] of a finite double, |x| = mantissa * 2 ** exponent exactly.
function exactParts(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, Math.abs(x));
  const bits = view.getBigUint64(0);
  const biased = Number(bits >> 52n);
  const fraction = bits & ((1n << 52n) - 1n);
  return biased === 0 ? [fraction, -1074] : [fraction | (1n << 52n), biased - 1075];
}

// |x| * 10 ** digits rounded to a whole number, halves to even: a BigInt.
export function scaledHalfEven(x, digits) {
  const [mantissa, exponent] = exactParts(x);
  let numerator = exponent > 0 ? mantissa << BigInt(exponent) : mantissa;
  let denominator = exponent < 0 ? 1n << BigInt(-exponent) : 1n;
  if (digits >= 0) numerator *= 10n ** BigInt(digits);
  else denominator *= 10n ** BigInt(-digits);
  let whole = numerator / denominator;
  const twiceRest = 2n * (numerator % denominator);
  if (twiceRest > denominator || (twiceRest === denominator && (whole & 1n) === 1n)) whole += 1n;
  return whole;
}

const isNegative = (x) => x < 0 || Object.is(x, -0);
export const jsNumber = (B, value) => {
  const own = value?.$brython_value ?? value;
  return typeof own === 'number' ? own : own?.value;
};

function installRound(B) {
  const { float } = B.builtins;
  const original = float.$round;
  replaceFunction(float, '$round', function $round(x, ndigits) {
    const value = jsNumber(B, x);
    if (ndigits === B.builtins.None || typeof value !== 'number' || !Number.isFinite(value)) return original.call(this, x, ndigits);
    const digits = ndigits?.__class__ === B.long_int ? Number(ndigits.value) : Number(ndigits);
    if (digits > MOST_DIGITS) return B.fast_float(value);
    const magnitude = digits < FEWEST_DIGITS ? 0 : Number(`${scaledHalfEven(value, digits)}e${-digits}`);
    if (!Number.isFinite(magnitude)) throw B.builtins.OverflowError.$factory('rounded value too large to represent');
    return B.fast_float(isNegative(value) ? -magnitude : magnitude);
  });
}

export const groupDigits = (digits, separator) => digits.replace(/\B(?=(\d{3})+$)/g, separator);

function installWholeFormat(B) {
  const { float } = B.builtins;
  const original = float.$format;
  replaceFunction(float, '$format', function $format(self, fmt) {
    if (fmt.precision === undefined || Number(fmt.precision) !== 0) return original.call(this, self, fmt);
    // CPython takes precision 0 as 1 for the general formats.
    if ('gGn'.includes(fmt.type ?? '-')) {
      fmt.precision = 1;
      return original.call(this, self, fmt);
    }
    if (!'fF%'.includes(fmt.type ?? '-')) return original.call(this, self, fmt);
    const value = jsNumber(B, self) * (fmt.type === '%' ? 100 : 1);
    if (!Number.isFinite(value)) return original.call(this, self, fmt);
    const whole = scaledHalfEven(value, 0);
    const digits = fmt.comma ? groupDigits(whole.toString(), fmt.grouping_option ?? ',') : whole.toString();
    const plus = fmt.sign === '+' || fmt.sign === ' ' ? fmt.sign : '';
    // z: a negative value that rounds to zero loses its sign.
    const sign = isNegative(value) && !(fmt.z && whole === 0n) ? '-' : plus;
    fmt.align = fmt.align || '>';
    return B.format_width(`${sign}${digits}${fmt.alternate ? '.' : ''}${fmt.type === '%' ? '%' : ''}`, fmt);
  });
}

export function installFloatRounding(B) {
  installRound(B);
  installWholeFormat(B);
}
