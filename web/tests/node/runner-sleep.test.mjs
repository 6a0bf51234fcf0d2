// time.sleep() as the runner gives it, on the real interpreter: the lengths and errors CPython
// 3.11 gives, the wait the worker makes, the refusal where nothing may wait; and the worker's
// wait itself, which hands what was written to the page first.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { createErrorFormatter } from '../../src/runner/errors/error-formatter.js';
import { prepareInterpreter, runProgram } from '../../src/runner/worker/interpreter-run.js';
import {
  createOutputBuffer, createOutputPause, createOutputWriter, releaseWriter, takeOutput,
} from '../../src/runner/worker/output-channel.js';
import { loadBrython } from '../../../scripts/brython-node.mjs';

// wait: the worker's, or null (the page's thread). Answers what the program printed and how
// it ended.
function interpreter(wait) {
  const { B } = loadBrython();
  const written = { log: '' };
  prepareInterpreter(B, { log: (text) => { written.log += text; }, error: (text) => { written.log += text; } }, { wait });
  return (source) => {
    written.log = '';
    const ended = runProgram(B, source);
    return { ended, log: written.log };
  };
}

const TRY_EACH = (values) => `import time
from fractions import Fraction
class Index:
    def __index__(self):
        return 2
for label, value in [${values}]:
    try:
        time.sleep(value)
        print(label, "ok")
    except Exception as error:
        print(label, type(error).__name__, error)
`;
// [label, value, CPython 3.11's line, the milliseconds waited]
const LENGTHS = [
  ['half', '0.5', 'half ok', 500],
  ['two', '2', 'two ok', 2000],
  ['true', 'True', 'true ok', 1000],
  ['zero', '0', 'zero ok', 0],
  ['index', 'Index()', 'index ok', 2000],
];
const REFUSED_LENGTHS = [
  ['negative', '-1', 'negative ValueError sleep length must be non-negative'],
  ['negative_float', '-0.5', 'negative_float ValueError sleep length must be non-negative'],
  ['nan', 'float("nan")', 'nan ValueError Invalid value NaN (not a number)'],
  ['text', '"1"', "text TypeError 'str' object cannot be interpreted as an integer"],
  ['none', 'None', "none TypeError 'NoneType' object cannot be interpreted as an integer"],
  ['fraction', 'Fraction(1, 2)', "fraction TypeError 'Fraction' object cannot be interpreted as an integer"],
  ['huge_float', '1e10', 'huge_float OverflowError timestamp out of range for platform time_t'],
  ['huge_int', '10**10', 'huge_int OverflowError timestamp too large to convert to C _PyTime_t'],
];
const valuesOf = (rows) => rows.map(([label, value]) => `("${label}", ${value})`).join(', ');

describe('time.sleep', () => {
  test('in a worker it waits the seconds given; a length CPython refuses raises what CPython raises', () => {
    const waits = [];
    const run = interpreter((ms) => waits.push(ms));
    const { ended, log } = run(TRY_EACH(valuesOf([...LENGTHS, ...REFUSED_LENGTHS])));
    assert.equal(ended.status, 'finished', JSON.stringify(ended.record));
    assert.equal(log, [...LENGTHS, ...REFUSED_LENGTHS].map((row) => `${row[2]}\n`).join(''));
    assert.deepEqual(waits, LENGTHS.map((row) => row[3]));
    // Uncaught, a negative length ends the program with CPython's ValueError.
    const negative = run('import time\ntime.sleep(-2)');
    assert.deepEqual([negative.ended.record.type, negative.ended.record.message], ['ValueError', 'sleep length must be non-negative']);
  });

  test('where nothing may wait it is refused, after the same checks', () => {
    const run = interpreter(null);
    const refused = run('import time\nprint("before")\ntime.sleep(1)\nprint("after")');
    assert.equal(refused.log, 'before\n');
    assert.equal(refused.ended.record.type, 'NotImplementedError');
    assert.match(refused.ended.record.message, /time\.sleep\(\) are not supported/);
    const report = createErrorFormatter({ createMeasureContext: () => null }).formatPythonError(refused.ended.record, 'استورد time\nاطبع("before")\ntime.sleep(1)', true);
    assert.equal(report.split('\n').at(-1), 'غير مطبق: الدالة `time.sleep()` لا تعمل في هذا البرنامج: لا يمكن إيقاف التنفيذ للانتظار');
    const negative = run(TRY_EACH(valuesOf(REFUSED_LENGTHS.slice(0, 1))));
    assert.equal(negative.log, `${REFUSED_LENGTHS[0][2]}\n`);
  });
});

describe('the worker\'s wait', () => {
  test('what was written is handed to the page first; the wait lasts its time however soon the page takes it', () => {
    const buffer = createOutputBuffer();
    const write = createOutputWriter(buffer, () => assert.fail('no drain expected'));
    const shown = [];
    const pause = createOutputPause(buffer, () => {
      shown.push(takeOutput(buffer).log);
      releaseWriter(buffer);
    });
    write('log', 'قبل\n');
    const started = performance.now();
    pause(40);
    assert.ok(performance.now() - started >= 40, 'waited its time');
    assert.deepEqual(shown, ['قبل\n']);
    // Nothing written since: the page is not asked again.
    pause(0);
    assert.deepEqual(shown, ['قبل\n']);
    write('log', 'بعد\n');
    assert.equal(takeOutput(buffer).log, 'بعد\n');
  });
});
