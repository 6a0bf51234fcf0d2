// An int formatted as CPython formats it. The interpreter's own format wrote an int above
// 2 ** 53 as "[object Object]" (f"{2**70:,}" gave "[ob,jec,t O,bje,ct]"), grouped with commas
// when asked for underscores, put the padding of "=" and "0" before a "0x" prefix and took
// what CPython refuses ("+c", ",x", a precision). Here the digits come from the value as a
// BigInt; the float types still go to float's format.
import { replaceFunction } from './builtin-print.js';

const FLOAT_TYPES = 'eEfFgG%';
const BASES = { b: 2, o: 8, x: 16, X: 16 };
const PREFIXES = { b: '0b', o: '0o', x: '0x', X: '0X' };
const codePoints = (text) => [...text].length;

function asBigInt(B, self) {
  let value = self;
  if (typeof value === 'boolean') return value ? 1n : 0n;
  if (value?.$brython_value !== undefined) value = value.$brython_value;
  return value?.__class__ === B.long_int ? value.value : BigInt(value);
}

// CPython's refusals, in its words.
function check(B, fmt) {
  const fail = (message) => { throw B.builtins.ValueError.$factory(message); };
  const type = fmt.type;
  if (type !== undefined && !'bcdoxXn'.includes(type)) fail(`Unknown format code '${type}' for object of type 'int'`);
  if (fmt.z) fail('Negative zero coercion (z) not allowed in integer format specifier');
  if (fmt.precision !== undefined) fail('Precision not allowed in integer format specifier');
  if (fmt.comma) {
    const grouping = fmt.grouping_option ?? ',';
    const allowed = grouping === '_' ? [undefined, 'd', 'b', 'o', 'x', 'X'] : [undefined, 'd'];
    if (!allowed.includes(type)) fail(`Cannot specify '${grouping}' with '${type}'.`);
  }
  if (type === 'c') {
    if (fmt.sign !== undefined) fail("Sign not allowed with integer format specifier 'c'");
    if (fmt.alternate) fail("Alternate form (#) not allowed with integer format specifier 'c'");
  }
}

// digits grouped by `size` from the right; with zero padding, grown with zeros to `width`
// (never starting with a separator).
function group(digits, separator, size, width = 0) {
  const groupOf = (text) => {
    const parts = [];
    for (let end = text.length; end > 0; end -= size) parts.unshift(text.slice(Math.max(0, end - size), end));
    return parts.join(separator);
  };
  let padded = digits;
  while (groupOf(padded).length < width) padded = `0${padded}`;
  return groupOf(padded);
}

function formatWhole(B, value, fmt) {
  const type = fmt.type ?? 'd';
  const width = fmt.width === undefined ? 0 : Number(fmt.width);
  const align = fmt.align ?? '>';
  const fill = fmt.fill ?? ' ';
  if (type === 'c') {
    if (value < 0n || value > 0x10ffffn) throw B.builtins.OverflowError.$factory('%c arg not in range(0x110000)');
    return B.format_width(String.fromCodePoint(Number(value)), { ...fmt, align });
  }
  const negative = value < 0n;
  const sign = negative ? '-' : (fmt.sign === '+' || fmt.sign === ' ' ? fmt.sign : '');
  const prefix = fmt.alternate ? PREFIXES[type] ?? '' : '';
  let digits = (negative ? -value : value).toString(BASES[type] ?? 10);
  if (type === 'X') digits = digits.toUpperCase();
  if (fmt.comma) {
    const zeroPadded = fill === '0' && align === '=';
    const separator = fmt.grouping_option ?? ',';
    digits = group(digits, separator, BASES[type] ? 4 : 3, zeroPadded ? width - sign.length - prefix.length : 0);
  }
  const missing = width - codePoints(sign + prefix + digits);
  if (missing <= 0) return sign + prefix + digits;
  const padding = (count) => fill.repeat(count);
  switch (align) {
    case '<': return sign + prefix + digits + padding(missing);
    case '^': return padding(Math.floor(missing / 2)) + sign + prefix + digits + padding(missing - Math.floor(missing / 2));
    case '=': return sign + prefix + padding(missing) + digits;
    default: return padding(missing) + sign + prefix + digits;
  }
}

export function installIntFormat(B) {
  const _b_ = B.builtins;
  for (const owner of [_b_.int, B.long_int]) {
    const original = owner.__format__;
    replaceFunction(owner, '__format__', function __format__(self, spec) {
      if (typeof spec !== 'string' && !B.$isinstance(spec, _b_.str)) return original.apply(this, arguments);
      const text = String(_b_.str.$to_string(spec));
      if (text === '') return _b_.str.$factory(self);
      const fmt = new B.parse_format_spec(text, self);
      const value = asBigInt(B, self);
      if (fmt.type !== undefined && FLOAT_TYPES.includes(fmt.type)) {
        const number = Number(value);
        if (!Number.isFinite(number)) throw _b_.OverflowError.$factory('int too large to convert to float');
        return _b_.float.__format__(B.fast_float(number), text);
      }
      check(B, fmt);
      return formatWhole(B, value, fmt);
    });
  }
}
