// window.brython_run without the page: the order of the four outcomes, the memory limit, the
// confirmation and the time limit on a fake clock, pauses for dialogs, and runs that must
// not overlap.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { createBrythonRun } from '../../src/runner/run-controller.js';
import {
  CONFIRM_QUESTION, ENGINE_UNAVAILABLE_MESSAGE, MEMORY_ERROR, MEMORY_STDERR, RUN_BUSY_MESSAGE,
  RUN_CONFIRM_MS, RUN_TIME_LIMIT_MS, STOP_REFUSED_MESSAGE, STOP_TIME_LIMIT_MESSAGE,
} from '../../src/runner/run-limits.js';
import { createFakeTime, createScriptedEngine, flush, standInFormatter } from './runner-fakes.mjs';

const LIMIT = 64 * 1024 * 1024;
// The page's figure at the run's start, then at its end: the run's growth is the difference.
const grows = (from, to) => {
  let reads = 0;
  return () => (reads++ === 0 ? from : to);
};

function setUp({ memory = 0, answers = [], formatter = standInFormatter } = {}) {
  const time = createFakeTime();
  const engine = createScriptedEngine();
  const questions = [];
  const run = createBrythonRun({
    engine,
    now: time.now,
    setTimer: time.setTimer,
    clearTimer: time.clearTimer,
    confirm: (text) => {
      questions.push({ text, at: time.now() });
      return answers.shift() ?? false;
    },
    readMemory: () => (typeof memory === 'function' ? memory() : memory),
    formatter: () => formatter,
    limits: () => ({ confirmMs: RUN_CONFIRM_MS, timeLimitMs: RUN_TIME_LIMIT_MS }),
  });
  return { time, engine, questions, run };
}

const finished = (io) => {
  io.log('a\n');
  io.log('b\n');
  return { status: 'finished', moduleName: 'python_script_7' };
};

describe('outcomes, tested in order', () => {
  const raised = { type: 'NameError', message: "name 'y' is not defined", lineno: null };
  const cases = [
    {
      name: 'a raised error fails, and is never tested for memory',
      memory: grows(0, LIMIT * 2),
      script: (io) => { io.log('out\n'); io.error('warned\n'); return { status: 'raised', record: raised }; },
      expect: {
        stdout: 'out\n',
        stderr: `report(NameError: name 'y' is not defined; 4; true)`,
        error: `report(NameError: name 'y' is not defined; 4; true)`,
        errorInfo: raised,
        errorOutput: 'ar(warned\n)',
      },
    },
    {
      name: 'a growth of exactly the limit is within it',
      memory: grows(0, LIMIT),
      script: finished,
      expect: { stdout: 'a\nb\n', stderr: '', result: { __name__: 'python_script_7' }, durationMs: 0 },
    },
    {
      name: 'one byte over the limit is over memory',
      memory: grows(0, LIMIT + 1),
      script: finished,
      expect: { stdout: 'a\nb\n', stderr: MEMORY_STDERR, error: MEMORY_ERROR, errorOutput: '' },
    },
    {
      // A stopped endless loop leaves the page's heap high; the next runs are not to blame.
      name: 'a heap already over the limit before the run, grown a little, is within it',
      memory: grows(LIMIT * 3, LIMIT * 3 + 1024),
      script: finished,
      expect: { stdout: 'a\nb\n', stderr: '', result: { __name__: 'python_script_7' }, durationMs: 0 },
    },
    {
      name: 'a high heap that grows by more than the limit is over memory',
      memory: grows(LIMIT * 3, LIMIT * 4 + 1),
      script: finished,
      expect: { stdout: 'a\nb\n', stderr: MEMORY_STDERR, error: MEMORY_ERROR, errorOutput: '' },
    },
    {
      name: 'a heap that shrinks over the run is within it',
      memory: grows(LIMIT * 3, 0),
      script: finished,
      expect: { stdout: 'a\nb\n', stderr: '', result: { __name__: 'python_script_7' }, durationMs: 0 },
    },
    {
      name: 'no memory figure is never over memory',
      memory: undefined,
      script: finished,
      expect: { stdout: 'a\nb\n', stderr: '', result: { __name__: 'python_script_7' }, durationMs: 0 },
    },
    {
      name: 'error entries give the finished outcome with their translated text',
      memory: 0,
      script: (io) => { io.log('o\n'); io.error('e1\n'); io.error('e2'); return { status: 'finished', moduleName: 'm' }; },
      expect: { stdout: 'o\n', stderr: 'ar(e1\ne2)', result: { __name__: 'm' }, durationMs: 0 },
    },
  ];
  for (const { name, memory, script, expect } of cases) {
    test(name, async () => {
      const { engine, run, time } = setUp({ memory });
      engine.script = script;
      assert.deepEqual(await run('src\n'), expect);
      assert.equal(time.pending(), 0, 'no timer left');
    });
  }

  test('without the formatter, the error text stays as written and the report is the plain one', async () => {
    const { engine, run } = setUp({ formatter: null });
    engine.script = (io) => { io.error('oops'); return { status: 'finished', moduleName: 'm' }; };
    assert.equal((await run('x')).stderr, 'oops');
    engine.script = () => ({ status: 'raised', record: { type: 'E', message: '' } });
    assert.equal((await run('x')).error, 'خطأ: غير معروف');
    engine.script = () => ({ status: 'raised', record: null });
    assert.equal((await run('x')).error, 'خطأ غير معروف');
  });

  test('an error while the result is built fails with that error', async () => {
    const formatter = { ...standInFormatter, translateMessage: () => { throw new TypeError('bad table'); } };
    const { engine, run } = setUp({ formatter });
    engine.script = (io) => { io.log('kept\n'); io.error('x'); return { status: 'finished', moduleName: 'm' }; };
    const result = await run('x');
    assert.equal(result.stdout, 'kept\n');
    assert.equal(result.errorInfo.type, 'TypeError');
    assert.equal(result.errorInfo.message, 'bad table');
    assert.equal(result.error, 'report(TypeError: bad table; 1; true)');
    assert.equal('result' in result, false);
  });

  test('durationMs counts from the call to the moment the result is built', async () => {
    const { engine, run, time } = setUp();
    engine.script = () => new Promise((resolve) => {
      time.setTimer(() => resolve({ status: 'finished', moduleName: 'm' }), 1234);
    });
    const pending = run('x');
    await flush();
    time.advance(1234);
    assert.equal((await pending).durationMs, 1234);
  });
});

test('given the text the learner sees, the report is made over it and its columns; the record stays as raised', async () => {
  const { engine, run } = setUp();
  const raised = { type: 'NameError', message: 'm', lineno: 1, offset: 3 };
  engine.script = () => ({ status: 'raised', record: raised });
  const shown = { source: 'اطبع(ص)', record: (record) => ({ ...record, message: `${record.message}@${record.offset + 2}` }) };
  const result = await run('print(y)', { shown });
  assert.equal(result.error, 'report(NameError: m@5; 7; true)');
  assert.equal(result.stderr, result.error);
  assert.deepEqual(result.errorInfo, raised);
  // Without it, over the source that ran.
  assert.equal((await run('print(y)')).error, 'report(NameError: m; 8; true)');
});

describe('the confirmation and the time limit', () => {
  // A run that goes on until the engine is stopped.
  const endless = (io, engine) => new Promise(() => { engine.io = io; });

  test('refused at 5 seconds: stopped with the refusal message, the entries so far kept', async () => {
    const { engine, run, time, questions } = setUp({ answers: [false] });
    engine.script = (io) => { io.log('before\n'); return new Promise(() => {}); };
    const pending = run('while True: pass');
    await flush();
    time.advance(RUN_CONFIRM_MS - 1);
    assert.equal(questions.length, 0);
    time.advance(1);
    const result = await pending;
    assert.deepEqual(questions, [{ text: CONFIRM_QUESTION, at: RUN_CONFIRM_MS }]);
    assert.equal(engine.stops, 1);
    assert.equal(result.stdout, 'before\n');
    assert.equal(result.errorInfo.type, 'Error');
    assert.equal(result.errorInfo.message, STOP_REFUSED_MESSAGE);
    assert.equal(result.error, `report(Error: ${STOP_REFUSED_MESSAGE}; 16; true)`);
    assert.equal(result.stderr, result.error);
    assert.equal(time.pending(), 0);
  });

  test('accepted: stopped at 60 seconds with the time-limit message; entries after the stop are dropped', async () => {
    const { engine, run, time, questions } = setUp({ answers: [true] });
    engine.script = endless;
    const pending = run('loop');
    await flush();
    time.advance(RUN_TIME_LIMIT_MS - 1);
    assert.equal(questions.length, 1);
    assert.equal(engine.stops, 0);
    time.advance(1);
    engine.io.log('late\n');
    const result = await pending;
    assert.equal(engine.stops, 1);
    assert.equal(result.stdout, '');
    assert.equal(result.errorInfo.message, STOP_TIME_LIMIT_MESSAGE);
    assert.equal(time.pending(), 0);
  });

  test('the time spent on the question is not counted', async () => {
    const { engine, time } = setUp();
    let resolveRun;
    engine.script = () => new Promise((resolve) => { resolveRun = resolve; });
    const answers = [];
    const runWithSlowAnswer = createBrythonRun({
      engine,
      now: time.now,
      setTimer: time.setTimer,
      clearTimer: time.clearTimer,
      confirm: () => { time.block(30000); answers.push(time.now()); return true; },
      readMemory: () => 0,
      formatter: () => null,
      limits: () => ({ confirmMs: RUN_CONFIRM_MS, timeLimitMs: RUN_TIME_LIMIT_MS }),
    });
    const pending = runWithSlowAnswer('x');
    await flush();
    time.advance(5000);
    assert.deepEqual(answers, [35000]);
    time.advance(RUN_TIME_LIMIT_MS - 5000 - 1); // 30 s of the question do not count
    resolveRun({ status: 'finished', moduleName: 'm' });
    const result = await pending;
    assert.equal(result.stderr, '');
    assert.equal(time.pending(), 0);
  });

  test('pauses while the learner answers input() hold both clocks', async () => {
    const { engine, run, time, questions } = setUp({ answers: [true] });
    engine.script = endless;
    const pending = run('input()');
    await flush();
    time.advance(4000);
    engine.io.pause();
    time.advance(100000); // a dialog waits: no timer may act
    assert.equal(questions.length, 0);
    engine.io.resume();
    time.advance(999);
    assert.equal(questions.length, 0);
    time.advance(1);
    assert.equal(questions.length, 1);
    time.advance(RUN_TIME_LIMIT_MS - RUN_CONFIRM_MS);
    const result = await pending;
    assert.equal(result.errorInfo.message, STOP_TIME_LIMIT_MESSAGE);
  });

  test('prompts the learner cancelled count as run time: a program asking again at once comes to its question', async () => {
    const { engine, run, time, questions } = setUp({ answers: [false] });
    engine.script = endless;
    const pending = run('while True: input()');
    await flush();
    let seenStop = false;
    for (let i = 0; i < 10 && !seenStop; i += 1) {
      engine.io.pause();
      time.block(600); // the prompt waits; cancelled
      engine.io.resume(true);
      seenStop = engine.io.checkpoint();
    }
    assert.deepEqual(questions, [{ text: CONFIRM_QUESTION, at: 5400 }]);
    assert.equal(seenStop, true, 'the answer to the refused question stops the run before the program goes on');
    assert.equal((await pending).errorInfo.message, STOP_REFUSED_MESSAGE);
  });

  test('a program that ends within 5 seconds is never asked about, and no timer acts later', async () => {
    const { engine, run, time, questions } = setUp();
    engine.script = () => new Promise((resolve) => {
      time.setTimer(() => resolve({ status: 'finished', moduleName: 'm' }), 4999);
    });
    const pending = run('x');
    await flush();
    time.advance(4999);
    await pending;
    assert.equal(time.pending(), 0);
    time.advance(RUN_TIME_LIMIT_MS * 2);
    assert.equal(questions.length, 0);
    assert.equal(engine.stops, 0);
  });

  test('an engine that holds the thread is stopped at a checkpoint, and sees the stop from then on', async () => {
    const { engine, run, time, questions } = setUp({ answers: [true] });
    const seen = [];
    engine.script = (io) => {
      for (let i = 0; i < 100; i += 1) {
        time.block(1000);
        seen.push(io.checkpoint());
        if (seen.at(-1)) break;
      }
      return { status: 'raised', record: { type: 'JavascriptError', message: 'stopped' } };
    };
    const result = await run('x');
    assert.equal(questions.length, 1);
    assert.equal(questions[0].at, 5000);
    assert.equal(seen.indexOf(true), 59);
    assert.equal(result.errorInfo.message, STOP_TIME_LIMIT_MESSAGE);
    assert.equal(time.pending(), 0);
  });
});

describe('a long output', () => {
  test('keeps its first and last lines, the result telling where the rest was left out', async () => {
    const { engine, run } = setUp();
    engine.script = (io) => {
      for (let i = 0; i < 100000; i += 1) io.log(`${i}\n`);
      for (let i = 0; i < 100000; i += 1) io.error('e\n');
      return { status: 'finished', moduleName: 'm' };
    };
    const result = await run('x');
    const lines = result.stdout.split('\n');
    assert.equal(lines.length, 1000 + 20000 + 1);
    assert.equal(lines[999], '999');
    assert.equal(lines[1000], '80000');
    assert.deepEqual(result.omitted, { at: lines.slice(0, 1000).join('\n').length + 1, lines: 79000 });
    assert.ok(result.stderr.length < 3000, 'the error stream is bounded too');
    assert.match(result.stderr, /حذف جزء من وسط مجرى الأخطاء/);
  });

  test('onPrompt gets what was printed so far as a prompt opens, and as the program begins to wait', async () => {
    const { engine, run } = setUp();
    const shown = [];
    engine.script = (io) => {
      io.log('قبل السؤال\n');
      io.beforePrompt();
      io.log('قبل الانتظار\n');
      io.showPrinted();
      return { status: 'finished', moduleName: 'm' };
    };
    const result = await run('x', { onPrompt: (soFar) => shown.push(soFar) });
    assert.deepEqual(shown, [{ stdout: 'قبل السؤال\n' }, { stdout: 'قبل السؤال\nقبل الانتظار\n' }]);
    assert.equal(result.omitted, undefined);
  });
});

describe('one run at a time', () => {
  test('a second call while a run is under way is refused and changes nothing', async () => {
    const { engine, run, time } = setUp();
    let resolveRun;
    engine.script = (io) => { io.log('first\n'); return new Promise((resolve) => { resolveRun = resolve; }); };
    const first = run('one');
    await flush();
    const second = await run('two');
    assert.equal(second.errorInfo.message, RUN_BUSY_MESSAGE);
    assert.equal(second.stdout, '');
    assert.deepEqual(engine.runs, ['one']);
    assert.equal(engine.stops, 0);
    resolveRun({ status: 'finished', moduleName: 'm' });
    assert.equal((await first).stdout, 'first\n');
    engine.script = () => ({ status: 'finished', moduleName: 'n' });
    assert.equal((await run('three')).result.__name__, 'n');
    assert.equal(time.pending(), 0);
  });

  test('busy from the start of a run until its result, a stopped run too; only the run under way can be stopped', async () => {
    const { engine, run } = setUp();
    engine.script = () => new Promise(() => {});
    assert.equal(run.busy(), false);
    const first = run('one');
    assert.equal(run.busy(), true); // before the caller's first wait
    assert.equal(run.isRunning(1), true);
    assert.equal(run.stopRun(2, 'stale'), false);
    assert.equal(run.stopRun(1, 'stopped'), true);
    assert.equal(run.isRunning(1), false);
    assert.equal(run.stopRun(1, 'again'), false);
    assert.equal(run.busy(), true); // until its result is made
    assert.equal((await first).errorInfo.message, 'stopped');
    assert.equal(run.busy(), false);
    assert.equal(engine.stops, 1);
    engine.script = () => ({ status: 'finished', moduleName: 'm' });
    const second = run('two');
    assert.equal(run.isRunning(2), true);
    await second;
    assert.equal(run.isRunning(2), false);
    assert.equal(run.stopRun(2, 'late'), false);
  });

  test('an engine that cannot run programs fails every run with the Arabic message and its reason', async () => {
    const { engine, run } = setUp();
    engine.script = () => ({ status: 'unavailable' });
    const result = await run('print(1)');
    assert.equal(result.errorInfo.message, ENGINE_UNAVAILABLE_MESSAGE);
    assert.equal(result.errorInfo.type, 'Error');
    engine.script = () => ({ status: 'unavailable', reason: 'تعذر تحميل المفسر في العامل.' });
    assert.equal((await run('print(1)')).errorInfo.message, `${ENGINE_UNAVAILABLE_MESSAGE} السبب: تعذر تحميل المفسر في العامل.`, 'with the reason the engine gives');
  });

  test('an engine that throws fails the run with that error and frees the runner', async () => {
    const { engine, run } = setUp();
    engine.script = () => { throw new RangeError('engine broke'); };
    assert.equal((await run('x')).errorInfo.message, 'engine broke');
    engine.script = () => ({ status: 'finished', moduleName: 'm' });
    assert.ok((await run('x')).result);
  });
});
