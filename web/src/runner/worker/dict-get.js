// dict.get without an exception on a miss: the interpreter's own get looks the key up through
// __getitem__'s code and catches the KeyError it raises, which records the frame stack on
// every miss. This one follows the same lookup and returns the default instead; the rare
// cases it does not cover (keyword arguments, a first non-text key in a dict of text keys)
// go to the original, so keys whose __hash__ and __eq__ are Python code are asked exactly as
// before.
import { replaceFunction } from './builtin-print.js';

export function installDictGet(B) {
  const _b_ = B.builtins;
  const { dict } = _b_;
  const original = dict.get;
  const objectHash = _b_.object.__hash__;

  function get(self, key, fallback) {
    const count = arguments.length;
    if (count < 2 || count > 3 || (count === 3 && fallback !== null && typeof fallback === 'object' && fallback.$kw)
      || (key !== null && typeof key === 'object' && key.$kw)
      || self === null || typeof self !== 'object' || !(self.__class__ === dict || B.$isinstance(self, dict))) {
      return original.apply(this, arguments);
    }
    const missing = count === 3 ? fallback : _b_.None;
    if (self.$all_str) {
      if (typeof key === 'string') return Object.prototype.hasOwnProperty.call(self.$strings, key) ? self.$strings[key] : missing;
      // A key of another type is compared with text keys only once the dict is converted.
      if (B.$getattr(B.get_class(key), '__hash__') === objectHash) return missing;
      return original.apply(this, arguments);
    }
    if (self.$jsobj) {
      if (self.$exclude && self.$exclude(key)) return missing;
      return Object.prototype.hasOwnProperty.call(self.$jsobj, key) ? self.$jsobj[key] : missing;
    }
    const lookup = dict.$lookup_by_key(self, key);
    return lookup.found ? lookup.value : missing;
  }
  replaceFunction(dict, 'get', get);
}
