// repr (and so str) of an int with the interpreter's results, without its cost: its own works
// out 10 ** sys.get_int_max_str_digits() as a BigInt on every call, about 17 µs a number, so
// a printed list of 100,000 numbers took seconds. Here the bound is worked out once a limit.
import { replaceFunction } from './builtin-print.js';

export function installIntRepr(B) {
  const _b_ = B.builtins;
  const longInt = B.long_int;
  let boundDigits = null; // the limit `bound` was worked out for
  let bound = 0n;

  // The interpreter's own check: only a value at or above the bound is refused.
  const checkDigits = (value) => {
    const digits = B.int_max_str_digits;
    if (digits == 0) return;
    if (digits !== boundDigits) {
      bound = 10n ** BigInt(digits);
      boundDigits = digits;
    }
    if (value >= bound) throw _b_.ValueError.$factory(`Exceeds the limit (${digits}) for integer string conversion`);
  };

  replaceFunction(_b_.int, '__repr__', function __repr__(self) {
    B.builtins_repr_check(_b_.int, arguments);
    let value = self;
    if (typeof self === 'boolean') value = self ? 1 : 0;
    else if (self.$brython_value !== undefined) value = self.$brython_value;
    const x = value.__class__ === longInt ? value.value : value;
    checkDigits(x);
    return x.toString();
  });
  replaceFunction(longInt, '__repr__', function __repr__(self) {
    B.builtins_repr_check(longInt, arguments);
    checkDigits(self.value);
    return self.value.toString();
  });
}
