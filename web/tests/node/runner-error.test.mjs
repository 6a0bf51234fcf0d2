// The record of a failed run and its plain report, from errors shaped as the interpreter
// throws them, and the plain copy that crosses from the worker.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { extractRunErrorInfo, formatRunError, plainErrorRecord } from '../../src/runner/errors/run-error.js';

// The interpreter's None and its classes, as far as the record reads them.
const None = { __class__: { __name__: 'NoneType' } };
const pyClass = (name) => ({ __name__: name });
const tuple = (...items) => Object.assign([...items], { __class__: pyClass('tuple') });

describe('extractRunErrorInfo', () => {
  test('an empty value gives null', () => {
    for (const value of [undefined, null, false, 0, '']) assert.equal(extractRunErrorInfo(value, 'x'), null);
  });

  test('a syntax error takes its location from the details tuple, its message from msg', () => {
    const error = {
      __class__: pyClass('SyntaxError'),
      msg: 'invalid syntax',
      args: tuple('other text', tuple('<string>', 2, 3, 'a b\n', 2, 4)),
      __traceback__: None,
    };
    const record = extractRunErrorInfo(error, 'x = 1\na b\n');
    assert.deepEqual({ ...record, rawError: undefined }, {
      type: 'SyntaxError', message: 'invalid syntax', lineno: 2, offset: 3, end_lineno: 2, end_offset: 4,
      text: 'a b\n', traceback: null, rawError: undefined,
    });
    assert.equal(record.rawError, error);
  });

  test('a run-time error with one argument: class name, message, no location', () => {
    const traceback = { tb: 1 };
    const error = { __class__: pyClass('ZeroDivisionError'), args: tuple('division by zero'), __traceback__: traceback };
    const record = extractRunErrorInfo(error, '1/0');
    assert.equal(record.type, 'ZeroDivisionError');
    assert.equal(record.message, 'division by zero');
    assert.deepEqual([record.lineno, record.offset, record.end_lineno, record.end_offset, record.text], [null, null, null, null, '']);
    assert.equal(record.traceback, traceback);
  });

  test('a line number with no text takes the source line, when the source has it', () => {
    const source = 'a\nb\nc';
    assert.equal(extractRunErrorInfo({ name: 'E', lineno: 2 }, source).text, 'b');
    assert.equal(extractRunErrorInfo({ name: 'E', lineno: 4 }, source).text, '');
    assert.equal(extractRunErrorInfo({ name: 'E', lineno: 2, text: None }, source).text, 'b');
    assert.equal(extractRunErrorInfo({ name: 'E', lineno: 2 }, '').text, '');
  });

  test('a wrapped error of the page is read from $js_exc; rawError stays the outer error', () => {
    const inner = new TypeError('x is undefined');
    const outer = { __class__: pyClass('JavascriptError'), $js_exc: inner, args: tuple('outer') };
    const record = extractRunErrorInfo(outer, '');
    assert.equal(record.type, 'TypeError');
    assert.equal(record.message, 'x is undefined');
    assert.equal(record.rawError, outer);
  });

  test('fields that are defined are copied as they stand, None included; an empty class name is "خطأ"', () => {
    const record = extractRunErrorInfo({ __class__: pyClass(''), lineno: None, offset: null }, 'x');
    assert.equal(record.type, 'خطأ');
    assert.equal(record.lineno, None);
    assert.equal(record.offset, null);
    assert.equal(extractRunErrorInfo('thrown text', 'x').type, 'خطأ');
    assert.equal(extractRunErrorInfo(new RangeError('r'), 'x').type, 'RangeError');
  });

  test('args given as a plain object are read as its values; a broken args is ignored', () => {
    const record = extractRunErrorInfo({ name: 'E', args: { a: 'from object', b: ['f', 5, 6] } }, '');
    assert.equal(record.message, 'from object');
    assert.deepEqual([record.lineno, record.offset], [5, 6]);
    const hostile = { name: 'E', message: 'kept', get args() { return { get a() { throw new Error('boom'); } }; } };
    assert.equal(extractRunErrorInfo(hostile, '').message, 'kept');
  });
});

describe('formatRunError', () => {
  test('absent record, no formatter, and the formatter with the direction flag true', () => {
    assert.equal(formatRunError(null, 'x', null), 'خطأ غير معروف');
    assert.equal(formatRunError({ message: 'boom' }, 'x', null), 'خطأ: boom');
    assert.equal(formatRunError({ message: '' }, 'x', null), 'خطأ: غير معروف');
    const calls = [];
    const formatter = { formatPythonError: (...args) => { calls.push(args); return 'R'; } };
    const record = { type: 'E', message: 'm' };
    assert.equal(formatRunError(record, 'src', formatter), 'R');
    assert.deepEqual(calls, [[record, 'src', true]]);
  });
});

describe('plainErrorRecord', () => {
  test('keeps no live object: None becomes null, the raised error its name and message', () => {
    const live = extractRunErrorInfo({
      __class__: pyClass('SyntaxError'), msg: 'bad', lineno: 1, offset: None, end_offset: 3, text: None,
      __traceback__: { frames: 2 },
    }, '');
    const plain = plainErrorRecord(live, (tb) => ({ lines: [tb.frames] }));
    assert.deepEqual(plain, {
      type: 'SyntaxError', message: 'bad', lineno: 1, offset: null, end_lineno: null, end_offset: 3,
      text: null, traceback: { lines: [2] }, rawError: { name: 'SyntaxError', message: 'bad' },
    });
    assert.doesNotThrow(() => structuredClone(plain));
    assert.equal(plainErrorRecord(null), null);
    assert.equal(plainErrorRecord({ ...live, traceback: {} }, () => { throw new Error('x'); }).traceback, null);
  });
});
