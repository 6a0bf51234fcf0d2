// The runner's small parts: the network sandbox, the language-tag repair
// that lets the interpreter start in a worker, the input() channel, the output buffer,
// runInBrython, the one reading of a run's result, and the wait for the output to be shown
// before a prompt.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  INPUT_CAPACITY_BYTES, createAnswerReader, createInputBuffer, resetAnswer, writeAnswer, writeNextPart,
} from '../../src/runner/worker/input-channel.js';
import { ensureLanguageTag } from '../../src/runner/worker/language-tag.js';
import { installNetworkSandbox } from '../../src/runner/worker/network-sandbox.js';
import {
  OUTPUT_CAPACITY_UNITS, createOutputBuffer, createOutputWriter, releaseWriter, takeOutput,
} from '../../src/runner/worker/output-channel.js';
import { runLimits, workerStartLimit } from '../../src/runner/run-limits.js';
import { afterOutputShown } from '../../src/runner/output-shown.js';
import { runInBrython } from '../../src/runner/run-in-brython.js';
import { describeRun } from '../../src/runner/run-result.js';

describe('installNetworkSandbox', () => {
  test('the request object, the socket and script import throw their Arabic message, called or constructed', () => {
    const scope = { XMLHttpRequest: class {}, WebSocket: class {}, importScripts() {}, fetch: () => 'fetched' };
    installNetworkSandbox(scope);
    const cases = [
      ['XMLHttpRequest', 'الشبكة محظورة في وضع التشغيل الآمن.'],
      ['WebSocket', 'WebSocket محظور في وضع التشغيل الآمن.'],
      ['importScripts', 'تحميل مكتبات إضافية محظور.'],
    ];
    for (const [name, message] of cases) {
      assert.throws(() => new scope[name]('x'), { message }, name);
      assert.throws(() => scope[name]('x'), { message }, name);
      assert.throws(() => { scope[name] = class {}; }, TypeError, `${name} cannot be put back`);
    }
    assert.equal(scope.fetch(), 'fetched');
  });

  test('in the worker every way out throws too, the cache storage included', () => {
    const scope = {
      XMLHttpRequest: class {}, WebSocket: class {}, importScripts() {}, fetch: () => 'fetched',
      EventSource: class {}, WebTransport: class {}, Worker: class {}, SharedWorker: class {}, caches: {},
    };
    installNetworkSandbox(scope, { worker: true });
    for (const name of ['XMLHttpRequest', 'fetch', 'EventSource', 'WebTransport', 'Worker', 'SharedWorker']) {
      assert.throws(() => scope[name]('x'), { message: 'الشبكة محظورة في وضع التشغيل الآمن.' }, name);
      assert.throws(() => new scope[name]('x'), Error, name);
    }
    assert.throws(() => scope.caches.open('c'), { message: 'الشبكة محظورة في وضع التشغيل الآمن.' });
    assert.throws(() => { scope.fetch = () => 'again'; }, TypeError, 'fetch cannot be put back');
  });
});

describe('ensureLanguageTag', () => {
  test('"C" and other invalid tags become "ar"; a valid tag stays', () => {
    for (const [given, expected] of [['C', 'ar'], ['', 'ar'], [undefined, 'ar'], ['C.UTF-8', 'ar'], ['en-US', 'en-US'], ['ar', 'ar']]) {
      const nav = Object.create({ get language() { return given; } });
      ensureLanguageTag(nav);
      assert.equal(nav.language, expected, String(given));
      assert.doesNotThrow(() => new Intl.DateTimeFormat(nav.language, { timeZoneName: 'short' }));
    }
  });
});

describe('the input() channel', () => {
  test('an answer, an empty answer and a cancelled dialog', () => {
    const buffer = createInputBuffer();
    const waitForAnswer = createAnswerReader(buffer, () => assert.fail('one part is enough'));
    for (const [answer, expected] of [['علي 42', 'علي 42'], ['', ''], [null, null]]) {
      resetAnswer(buffer);
      assert.equal(writeAnswer(buffer, answer), null);
      assert.equal(waitForAnswer(), expected);
    }
  });

  test('an answer longer than the buffer arrives whole, part by part, split inside a letter', () => {
    const buffer = createInputBuffer();
    // 1 Mi Arabic letters are 2 MiB of UTF-8; the odd first byte puts a part's end inside a letter.
    const answer = `x${'ع'.repeat(1024 * 1024)}`;
    let left = null;
    const waitForAnswer = createAnswerReader(buffer, () => { left = writeNextPart(buffer, left); });
    resetAnswer(buffer);
    left = writeAnswer(buffer, answer);
    assert.ok(left.length > INPUT_CAPACITY_BYTES, 'three parts');
    assert.equal(waitForAnswer(), answer);
    assert.equal(left, null);
  });
});

describe('the output buffer', () => {
  test('both channels in order; a full buffer is drained by the page; the page reads just before a stop', () => {
    const buffer = createOutputBuffer();
    const drained = [];
    const write = createOutputWriter(buffer, () => {
      const taken = takeOutput(buffer);
      drained.push(taken.log.length);
      releaseWriter(buffer);
    });
    // A surrogate pair, NUL and a text longer than two whole buffers.
    const long = 'ab\u{1F600}\0'.repeat(OUTPUT_CAPACITY_UNITS / 2) + 'end';
    write('log', 'first\n');
    write('error', 'oops');
    write('log', long);
    const rest = takeOutput(buffer, { empty: false });
    assert.equal(drained.length, 2);
    assert.equal(rest.error, '', 'the error channel went with the first drain');
    assert.equal(drained.reduce((sum, n) => sum + n, 0) + rest.log.length, 'first\n'.length + long.length);
    assert.deepEqual(takeOutput(buffer, { empty: false }), rest, 'a look that does not empty changes nothing');
  });

  test('a write that does not fit waits for the page, so a look just before a stop finds whole writes', () => {
    const buffer = createOutputBuffer();
    const looks = [];
    const write = createOutputWriter(buffer, () => {
      looks.push(takeOutput(buffer, { empty: false }).log);
      takeOutput(buffer);
      releaseWriter(buffer);
    });
    const line = 'line 12345\n';
    const lines = Math.floor(OUTPUT_CAPACITY_UNITS / line.length);
    for (let i = 0; i <= lines; i += 1) write('log', line);
    assert.equal(looks.length, 1);
    assert.equal(looks[0], line.repeat(lines), 'the line that did not fit is not cut');
    assert.equal(takeOutput(buffer).log, line);
  });

  test('a length spoiled by the program is bounded by the buffer', () => {
    const buffer = createOutputBuffer();
    new Int32Array(buffer)[0] = 0x7fffffff;
    new Int32Array(buffer)[1] = -5;
    const taken = takeOutput(buffer);
    assert.equal(taken.log.length, OUTPUT_CAPACITY_UNITS);
    assert.equal(taken.error, '');
  });
});

describe('runLimits and runInBrython', () => {
  test('the test setting shortens the limits; anything else leaves them', () => {
    assert.deepEqual(runLimits({}), { confirmMs: 5000, timeLimitMs: 60000 });
    assert.deepEqual(runLimits({ __runnerTestLimits: { confirmMs: 100, timeLimitMs: -1 } }), { confirmMs: 100, timeLimitMs: 60000 });
    assert.deepEqual([{}, { __runnerTestLimits: { workerStartMs: 600000 } }, { __runnerTestLimits: { workerStartMs: -1 } }].map(workerStartLimit),
      [30000, 600000, 30000]);
  });

  test('missing runner rejects with the Arabic text; a JSON answer is parsed; a record passes', async () => {
    await assert.rejects(runInBrython('x', null), { message: 'محرك Brython غير جاهز بعد.' });
    const record = { stdout: 'a', stderr: '' };
    assert.deepEqual(await runInBrython('x', () => JSON.stringify(record)), record);
    assert.deepEqual(await runInBrython('x', async () => record), record);
    await assert.rejects(runInBrython('x', () => '{not json'), SyntaxError);
    await assert.rejects(runInBrython('x', () => { throw new Error('thrown'); }), { message: 'thrown' });
  });
});

describe('describeRun', () => {
  const record = { type: 'NameError', message: 'x', lineno: 1 };
  // Each outcome as the runner makes it, and results with fields missing.
  const cases = [
    {
      name: 'failed: the report and its record; the error stream beside it, not the report in stderr',
      result: { stdout: 'a\n', stderr: 'تقرير', error: 'تقرير', errorInfo: record, errorOutput: 'كتب\n' },
      reading: { printed: 'a\n', errorStream: 'كتب\n', report: 'تقرير', record, clean: false, omitted: null },
    },
    {
      name: 'failed with no record of its own',
      result: { stdout: '', stderr: 'r', error: 'r', errorInfo: null, errorOutput: '' },
      reading: { printed: '', errorStream: '', report: 'r', record: null, clean: false, omitted: null },
    },
    {
      name: 'over memory: the failure text, no record',
      result: { stdout: 'a', stderr: 'ذاكرة', error: 'Memory limit exceeded', errorOutput: '' },
      reading: { printed: 'a', errorStream: '', report: 'Memory limit exceeded', record: null, clean: false, omitted: null },
    },
    {
      name: 'finished with error text: not clean, no report',
      result: { stdout: 'o\n', stderr: ' خطأ \n', result: {}, durationMs: 1 },
      reading: { printed: 'o\n', errorStream: ' خطأ \n', report: null, record: null, clean: false, omitted: null },
    },
    {
      name: 'finished: clean; white space alone on the error stream stays clean',
      result: { stdout: 'o\n', stderr: ' \n', result: {}, durationMs: 1 },
      reading: { printed: 'o\n', errorStream: ' \n', report: null, record: null, clean: true, omitted: null },
    },
    {
      name: 'an empty error text is no failure',
      result: { stdout: 'o', stderr: '', error: '' },
      reading: { printed: 'o', errorStream: '', report: null, record: null, clean: true, omitted: null },
    },
    {
      name: 'nothing at all',
      result: undefined,
      reading: { printed: '', errorStream: '', report: null, record: null, clean: true, omitted: null },
    },
    {
      name: 'a long output that lost its middle: where, and how many lines',
      result: { stdout: 'a\nz\n', stderr: '', omitted: { at: 2, lines: 7 } },
      reading: { printed: 'a\nz\n', errorStream: '', report: null, record: null, clean: true, omitted: { at: 2, lines: 7 } },
    },
    {
      name: 'an omission outside the output is none',
      result: { stdout: 'a', stderr: '', omitted: { at: 9, lines: 1 } },
      reading: { printed: 'a', errorStream: '', report: null, record: null, clean: true, omitted: null },
    },
  ];
  for (const { name, result, reading } of cases) {
    test(name, () => {
      assert.deepEqual(describeRun(result), reading);
    });
  }
});

describe('afterOutputShown', () => {
  // A page whose frames and tasks run when the test says.
  function standInPage(visibilityState = 'visible') {
    const frames = [];
    const tasks = [];
    const listeners = new Set();
    const document = {
      visibilityState,
      addEventListener: (type, fn) => { if (type === 'visibilitychange') listeners.add(fn); },
      removeEventListener: (type, fn) => { if (type === 'visibilitychange') listeners.delete(fn); },
    };
    const scope = {
      document,
      requestAnimationFrame: (fn) => frames.push(fn),
      setTimeout: (fn) => tasks.push(fn),
    };
    const drawFrame = () => frames.splice(0).forEach((fn) => fn(0));
    const runTasks = () => tasks.splice(0).forEach((fn) => fn());
    const hide = () => {
      document.visibilityState = 'hidden';
      [...listeners].forEach((fn) => fn());
    };
    return { scope, drawFrame, runTasks, hide, listeners };
  }

  test('goes only once the frame after the one with the output has begun, however long that takes', () => {
    const page = standInPage();
    let gone = 0;
    afterOutputShown(page.scope, () => { gone += 1; });
    page.runTasks();
    assert.equal(gone, 0, 'no timer stands in for a frame');
    page.drawFrame();
    page.runTasks();
    assert.equal(gone, 0, 'the frame with the output may not be on screen yet');
    page.drawFrame();
    page.runTasks();
    assert.equal(gone, 1);
    assert.equal(page.listeners.size, 0);
  });

  test('a hidden page goes at once; a page hidden while it waits goes then, once', () => {
    const hidden = standInPage('hidden');
    let gone = 0;
    afterOutputShown(hidden.scope, () => { gone += 1; });
    assert.equal(gone, 1);
    const page = standInPage();
    let later = 0;
    afterOutputShown(page.scope, () => { later += 1; });
    page.drawFrame();
    page.hide();
    assert.equal(later, 1);
    page.drawFrame();
    page.runTasks();
    assert.equal(later, 1);
    const noFrames = standInPage();
    delete noFrames.scope.requestAnimationFrame;
    let bare = 0;
    afterOutputShown(noFrames.scope, () => { bare += 1; });
    assert.equal(bare, 1);
  });
});
