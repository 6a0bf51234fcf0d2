// The live memory stop, page side, without a page: the runner tells the host when each run's
// program starts and when the run ends, and the host's stop request ends the run under way as
// a stop with the Arabic memory message, between two emergency saves; a request for a run
// that has ended stops nothing, and the next run goes on as usual.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { MEMORY_STOP_EVENT, createHostMemoryWatch, listenForMemoryStops } from '../../src/runner/memory-stop.js';
import { createBrythonRun } from '../../src/runner/run-controller.js';
import { RUN_CONFIRM_MS, RUN_TIME_LIMIT_MS, memoryStopMessage } from '../../src/runner/run-limits.js';
import { createFakeTime, createScriptedEngine, flush, standInFormatter } from './runner-fakes.mjs';

function setUp() {
  const time = createFakeTime();
  const engine = createScriptedEngine();
  const log = []; // what the host and the emergency save saw, in order
  const run = createBrythonRun({
    engine,
    now: time.now,
    setTimer: time.setTimer,
    clearTimer: time.clearTimer,
    confirm: () => true,
    readMemory: () => 0,
    formatter: () => standInFormatter,
    limits: () => ({ confirmMs: RUN_CONFIRM_MS, timeLimitMs: RUN_TIME_LIMIT_MS }),
    memoryWatch: createHostMemoryWatch((cmd, args) => { log.push([cmd, args]); return Promise.resolve(null); }),
  });
  const target = new EventTarget();
  listenForMemoryStops({ target, brythonRun: run, save: () => log.push(['save', engine.stops]) });
  const askToStop = (detail) => target.dispatchEvent(Object.assign(new Event(MEMORY_STOP_EVENT), { detail }));
  return { time, engine, log, run, askToStop };
}

// A program that the engine hands over at once and that runs until it is stopped.
const endless = (io, engine) => { io.started(); engine.io = io; return new Promise(() => {}); };

describe('the host\'s watch of each run', () => {
  test('starts when the program is handed over and ends with the run, by the run\'s number', async () => {
    const { engine, log, run } = setUp();
    engine.script = (io) => { io.log('x\n'); assert.equal(log.length, 0, 'not before the program starts'); io.started(); io.started(); return { status: 'finished', moduleName: 'm' }; };
    assert.equal((await run('print(1)')).stdout, 'x\n');
    engine.script = (io) => { io.started(); return { status: 'raised', record: { type: 'E', message: 'm' } }; };
    await run('raise E');
    assert.deepEqual(log, [
      ['watch_run_memory', { phase: 'start', run: '1' }], ['watch_run_memory', { phase: 'end', run: '1' }],
      ['watch_run_memory', { phase: 'start', run: '2' }], ['watch_run_memory', { phase: 'end', run: '2' }],
    ]);
  });

  test('a run whose program never started (no engine, or stopped while loading) is not watched', async () => {
    const { engine, log, run, time } = setUp();
    engine.script = () => ({ status: 'unavailable' });
    await run('x');
    engine.script = () => new Promise(() => {});
    const pending = run('y');
    await flush();
    time.advance(RUN_TIME_LIMIT_MS);
    await pending;
    assert.deepEqual(log, []);
  });

  test('a host that refuses or throws changes nothing for the run', async () => {
    for (const invoke of [() => Promise.reject('command watch_run_memory not found'), () => { throw new Error('gone'); }]) {
      const engine = createScriptedEngine();
      const time = createFakeTime();
      const warnings = [];
      const originalWarn = console.warn;
      console.warn = (...args) => warnings.push(args);
      try {
        const run = createBrythonRun({
          engine, now: time.now, setTimer: time.setTimer, clearTimer: time.clearTimer, confirm: () => true,
          readMemory: () => 0, formatter: () => null,
          limits: () => ({ confirmMs: RUN_CONFIRM_MS, timeLimitMs: RUN_TIME_LIMIT_MS }),
          memoryWatch: createHostMemoryWatch(invoke),
        });
        engine.script = (io) => { io.started(); io.log('ok\n'); return { status: 'finished', moduleName: 'm' }; };
        const result = await run('print("ok")');
        await flush();
        assert.equal(result.stdout, 'ok\n');
        assert.equal(result.stderr, '');
        assert.equal(warnings.length, 2, 'start and end each warn once');
      } finally {
        console.warn = originalWarn;
      }
    }
  });
});

describe('the host\'s request to stop', () => {
  test('ends the run under way as a stop with the memory message, saved before and after', async () => {
    const { engine, log, run, askToStop, time } = setUp();
    engine.script = (io, control) => { io.log('grew\n'); return endless(io, control); };
    const pending = run('x = []\nwhile True: x.append([0] * 10**6)');
    await flush();
    log.length = 0;
    askToStop({ run: '1', allowanceMiB: 1024 });
    const result = await pending;
    const message = 'تجاوز التنفيذ حد الذاكرة 1024MB وتم إيقافه.';
    assert.equal(memoryStopMessage(1024), message);
    assert.deepEqual(log.slice(0, 2), [['save', 0], ['save', 1]], 'one save before the worker goes, one after');
    assert.deepEqual(log.slice(2), [['watch_run_memory', { phase: 'end', run: '1' }]]);
    assert.equal(engine.stops, 1);
    assert.equal(result.stdout, 'grew\n');
    assert.equal(result.errorInfo.type, 'Error');
    assert.equal(result.errorInfo.message, message);
    assert.equal(result.error, `report(Error: ${message}; ${'x = []\nwhile True: x.append([0] * 10**6)'.length}; true)`);
    assert.equal('result' in result, false);
    assert.equal(time.pending(), 0, 'the clock is cleared');

    engine.script = (io) => { io.started(); io.log('again\n'); return { status: 'finished', moduleName: 'm' }; };
    const next = await run('print("again")');
    assert.equal(next.stdout, 'again\n');
    assert.equal(next.stderr, '');
  });

  test('a request for another run, or with no run, stops nothing and saves nothing', async () => {
    const { engine, log, run, askToStop } = setUp();
    engine.script = (io) => { io.started(); return { status: 'finished', moduleName: 'm' }; };
    await run('print(1)');
    engine.script = endless;
    const pending = run('while True: pass');
    await flush();
    log.length = 0;
    for (const detail of [{ run: '1', allowanceMiB: 64 }, { run: '3' }, {}, null, { run: 'two' }]) askToStop(detail);
    assert.deepEqual(log, []);
    assert.equal(engine.stops, 0);
    askToStop({ run: '2' });
    const result = await pending;
    assert.equal(result.errorInfo.message, 'تجاوز التنفيذ حد الذاكرة وتم إيقافه.', 'no allowance named');
    askToStop({ run: '2' });
    assert.equal(engine.stops, 1, 'an ended run is not stopped again');
  });

  test('a stop already under way keeps its own message, and nothing more is saved', async () => {
    const { engine, log, run, askToStop, time } = setUp();
    engine.script = endless;
    const pending = run('while True: pass');
    await flush();
    time.advance(RUN_TIME_LIMIT_MS);
    askToStop({ run: '1', allowanceMiB: 8 });
    const result = await pending;
    assert.equal(result.errorInfo.message, 'تجاوز التنفيذ حد 60 ثانية وتم إيقافه.');
    assert.equal(engine.stops, 1);
    assert.equal(log.filter(([kind]) => kind === 'save').length, 0);
  });
});
