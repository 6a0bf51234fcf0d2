// dict.popitem of an empty dict raises CPython's KeyError: the interpreter's own gave the text
// with its quotes inside, so it printed with two pairs ("'popitem(): dictionary is empty'").
import { replaceFunction } from './builtin-print.js';

export function installDictPopitem(B) {
  const { dict, KeyError } = B.builtins;
  const original = dict.popitem;
  replaceFunction(dict, 'popitem', function popitem(self) {
    if (arguments.length === 1 && B.$isinstance(self, dict) && dict.__len__(self) === 0) {
      throw KeyError.$factory('popitem(): dictionary is empty');
    }
    return original.apply(this, arguments);
  });
}
