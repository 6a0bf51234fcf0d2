// Every message the error tables are made for, as the interpreter words it, reads as Arabic in
// the report: no Latin word outside code. The tables' own keys, with their pieces filled, and
// the longer wordings the interpreter gives around them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createErrorFormatter } from '../../src/runner/errors/error-formatter.js';
import { courseErrorSentences, errorMessageTable } from '../../src/runner/errors/error-tables.js';
import { proseOf } from '../support/course-error-reports.mjs';

const formatter = createErrorFormatter({ createMeasureContext: () => null });
const messageLine = (type, message) => formatter.formatPythonError({ type, message }).split('\n').at(-1);

// A key is a message when it has more than one word; single words (keywords, built-in and
// special names, class names) are pieces of other messages.
const keys = [...errorMessageTable, ...courseErrorSentences].map(([key]) => key).filter((key) => /[\s']/.test(key));

// The interpreter's wordings that hold a key and say more: the argument counts, the
// comparisons of two kinds, what the browser cannot do.
const wordings = [
  ['TypeError', 'append() takes exactly 2 arguments (3 given)'],
  ['TypeError', 'append() takes exactly 2 arguments (1 given)'],
  ['TypeError', 'len() takes exactly 1 argument (2 given)'],
  ['TypeError', 'range expected 1 arguments, got 0'],
  ['TypeError', 'max expected 1 arguments, got 0'],
  ['TypeError', 'sort() takes 1 positional argument but 2 were given'],
  ['TypeError', 'دالة() takes 1 positional argument but 2 were given'],
  ['TypeError', 'int() takes from 0 to 2 positional arguments but 3 were given'],
  ['TypeError', "insert() missing 1 required positional argument: 'item'"],
  ['TypeError', "remove() missing 1 required positional argument: 'x'"],
  ['TypeError', "can't multiply sequence by non-int of type 'float'"],
  ['TypeError', "'<' not supported between instances of 'str' and 'int'"],
  ['TypeError', "'>=' not supported between instances of 'list' and 'int'"],
  ['TypeError', "bad operand type for unary -: 'str'"],
  ['TypeError', "int() argument must be a string, a bytes-like object or a real number, not 'list'"],
  ['TypeError', "type str doesn't define __round__ method"],
  ['TypeError', "print() got an unexpected keyword argument 'أ'"],
  ['ValueError', "invalid literal for int() with base 10: 'كم عمرك؟ '"],
  ['ValueError', "could not convert string to float: 'abc'"],
  ['ValueError', "'أسود' is not in list"],
  ['SyntaxError', 'invalid syntax. Is this intended to be part of the string?'],
  ['SyntaxError', "invalid character '؟' (U+061F)"],
  ['NotImplementedError', 'Blocking functions like time.sleep() are not supported in the browser. Use functions in module browser.timer instead.'],
];

test('every message of the tables reads as Arabic outside its code', () => {
  for (const key of keys) {
    const line = messageLine('TypeError', key.replaceAll('{}', '3'));
    assert.doesNotMatch(proseOf(line), /[A-Za-z]/, `${key}: ${line}`);
  }
});

test('the interpreter\'s longer wordings read as Arabic outside their code', () => {
  for (const [type, message] of wordings) {
    const line = messageLine(type, message);
    assert.doesNotMatch(proseOf(line), /[A-Za-z]/, `${message}: ${line}`);
    assert.ok(!/هو ليس|ليس في قائمة/.test(line), `${message}: no word-by-word Arabic: ${line}`);
  }
});
