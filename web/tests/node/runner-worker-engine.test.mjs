// The page side of the worker engine with a stand-in worker: the clock waits while the
// interpreter loads and while input() waits, only the run's own port is heard (never the
// worker's own channel), each program gets a worker of its own, a stop keeps what was
// written and terminates the worker, and the next worker takes over.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createAnswerReader } from '../../src/runner/worker/input-channel.js';
import { createOutputWriter } from '../../src/runner/worker/output-channel.js';
import { DRAIN_PAUSE_MS, SPARE_AFTER_MS, createWorkerEngine } from '../../src/runner/worker-engine.js';
import { UNAVAILABLE_REASONS, WORKER_ENDED_MESSAGE } from '../../src/runner/run-limits.js';
import { createFakeTime, flush } from './runner-fakes.mjs';

// A port pair that delivers at once, so the test decides the order of everything.
function createStandInChannel() {
  const make = () => Object.assign(new EventTarget(), { closed: false, close() { this.closed = true; } });
  const port1 = make();
  const port2 = make();
  const deliver = (to) => (data) => { if (!to.closed) to.dispatchEvent(Object.assign(new Event('message'), { data })); };
  port1.postMessage = deliver(port2);
  port2.postMessage = deliver(port1);
  return { port1, port2 };
}

class StandInWorker extends EventTarget {
  constructor() {
    super();
    this.posted = [];
    this.orders = []; // what the page sent over the port, but for the orders to preload
    this.preloads = []; // the modules named by each order to preload
    this.libraries = []; // and the library handed with it
    this.only = []; // and whether the worker is to import those and no others
    this.terminated = false;
  }

  postMessage(message, transfer) {
    this.posted.push(message);
    if (message.type === 'init') {
      [this.port, ...this.transferred] = transfer;
      this.init = message;
      this.port.addEventListener('message', (event) => {
        if (event.data?.type === 'preload') {
          this.preloads.push(event.data.hold ? 'hold' : event.data.modules);
          this.libraries.push(event.data.library);
          this.only.push(event.data.only === true);
        }
        else this.orders.push(event.data);
        // As the worker does, it says the program starts, unless the test holds that back.
        if (event.data?.type === 'run' && !this.holdStart) this.send({ type: 'started' });
      });
    }
  }

  terminate() { this.terminated = true; }

  // As the runner's code in the worker: over the port.
  send(data) { this.port.postMessage(data); }

  // As a program in the worker: on the worker's own channel.
  forge(data) { this.dispatchEvent(Object.assign(new Event('message'), { data })); }

  write(channel, text) {
    createOutputWriter(this.init.outputBuffer, () => assert.fail('no drain expected'))(channel, text);
  }
}

// Web Locks as the page has them: a request waits until the test says the holder has ended.
function createStandInLocks() {
  const waiting = new Map();
  return {
    request(name, granted) {
      waiting.set(name, granted);
      return Promise.resolve();
    },
    end: (name) => waiting.get(name)?.(),
  };
}

function setUp(answers = [], fetchSources = null, startLimit = () => 30000, fetchMoreLibrary = null, report = undefined, locks = null) {
  const time = createFakeTime();
  const workers = [];
  const prompts = [];
  const engine = createWorkerEngine({
    fetchSources,
    fetchMoreLibrary,
    createChannel: createStandInChannel,
    createWorker: () => { const worker = new StandInWorker(); workers.push(worker); return worker; },
    prompt: (text) => { prompts.push(text); return answers.shift() ?? null; },
    setTimer: time.setTimer,
    clearTimer: time.clearTimer,
    startLimit,
    report,
    locks,
  });
  const events = [];
  const io = {
    log: (text) => events.push(['log', text]),
    error: (text) => events.push(['error', text]),
    pause: () => events.push(['pause']),
    resume: () => events.push(['resume']),
  };
  return { time, workers, prompts, engine, events, io };
}

test('a run waits for the interpreter with the clock paused, then hears only its port; its worker then goes', async () => {
  const { workers, engine, events, io, time } = setUp();
  const pending = engine.run('print(1)', io);
  await flush();
  const [worker] = workers;
  assert.equal(worker.posted[0].type, 'init');
  assert.ok(worker.init.inputBuffer instanceof SharedArrayBuffer);
  assert.ok(worker.init.outputBuffer instanceof SharedArrayBuffer);
  assert.deepEqual(events, [['pause']]);
  worker.forge({ type: 'ready' });
  await flush();
  assert.deepEqual(worker.orders, [], 'a forged ready starts nothing');
  worker.send({ type: 'ready' });
  await flush();
  assert.deepEqual(worker.orders, [{ type: 'run', source: 'print(1)', modules: [] }]);
  worker.write('log', '1\n');
  worker.write('error', 'warn');
  let settled = false;
  pending.then(() => { settled = true; });
  for (const forged of [{ type: 'done', status: 'finished', moduleName: 'forged' }, { type: 'input', prompt: 'forged' }, { type: 'entry', channel: 'log', text: 'forged' }]) {
    for (const run of [0, 1, 2]) worker.forge({ ...forged, run });
  }
  await flush();
  assert.equal(settled, false, 'forged messages on the worker\'s own channel end nothing');
  worker.send({ type: 'done', status: 'finished', moduleName: 'python_script_9' });
  assert.deepEqual(await pending, { status: 'finished', moduleName: 'python_script_9' });
  assert.deepEqual(events, [['pause'], ['resume'], ['log', '1\n'], ['error', 'warn']]);
  assert.equal(worker.terminated, true, 'a worker runs one program');
  assert.equal(workers.length, 2, 'the next worker loads at once');
  assert.equal(time.pending(), 1, 'only the next worker\'s start timeout is left');
});

test('input(): the output so far is taken first, the prompt is shown with the clock paused, a long answer goes in parts', async () => {
  const answer = 'ع'.repeat(600 * 1024);
  const { workers, engine, events, io, prompts } = setUp([answer]);
  engine.warmUp();
  const [worker] = workers;
  await flush();
  worker.send({ type: 'ready' });
  const pending = engine.run('input()', io);
  await flush();
  events.length = 0;
  worker.write('log', 'before the question\n');
  let parts = 0;
  const read = createAnswerReader(worker.init.inputBuffer, () => { parts += 1; worker.send({ type: 'input-more' }); });
  worker.send({ type: 'input', prompt: 'name? ' });
  assert.deepEqual(prompts, ['name? ']);
  assert.deepEqual(events, [['log', 'before the question\n'], ['pause'], ['resume']]);
  assert.equal(read(), answer);
  assert.equal(parts, 1);
  const record = { type: 'NameError', message: 'x' };
  worker.send({ type: 'done', status: 'raised', record });
  assert.deepEqual(await pending, { status: 'raised', record });
});

test('a stop keeps what was written, terminates the worker and starts a fresh one; the old one is no longer heard', async () => {
  const { workers, engine, events, io } = setUp();
  engine.warmUp();
  await flush();
  workers[0].send({ type: 'ready' });
  let settled = false;
  engine.run('while True: print(1)', io).then(() => { settled = true; });
  await flush();
  workers[0].write('log', 'written just before the stop\n');
  events.length = 0;
  engine.stop();
  assert.deepEqual(events, [['log', 'written just before the stop\n']]);
  assert.equal(workers[0].terminated, true);
  assert.equal(workers.length, 2);
  workers[0].send({ type: 'done', status: 'finished', moduleName: 'late' });
  await flush();
  assert.equal(settled, false, 'the stopped run is the caller\'s business now');
  workers[1].send({ type: 'ready' });
  const next = engine.run('print(2)', io);
  await flush();
  workers[1].send({ type: 'done', status: 'finished', moduleName: 'm' });
  assert.deepEqual(await next, { status: 'finished', moduleName: 'm' });
});

test('a long run starts the next worker; after its stop that one runs the next program at once', async () => {
  const { workers, engine, events, io, time } = setUp();
  engine.warmUp();
  await flush();
  workers[0].send({ type: 'ready' });
  engine.run('while True: pass', io);
  await flush();
  time.advance(SPARE_AFTER_MS - 1);
  assert.equal(workers.length, 1, 'no spare yet');
  time.advance(1);
  assert.equal(workers.length, 2, 'the spare loads while the run goes on');
  await flush();
  workers[1].send({ type: 'ready' });
  engine.stop();
  assert.equal(workers[0].terminated, true);
  assert.equal(workers[1].terminated, false);
  events.length = 0;
  const next = engine.run('print(3)', io);
  await flush();
  assert.deepEqual(workers[1].orders, [{ type: 'run', source: 'print(3)', modules: [] }], 'no wait for a fresh worker');
  workers[1].write('log', '3\n');
  workers[1].send({ type: 'done', status: 'finished', moduleName: 'm' });
  assert.deepEqual(await next, { status: 'finished', moduleName: 'm' });
  assert.deepEqual(events, [['pause'], ['resume'], ['log', '3\n']]);
});

test('a spare that cannot load is dropped; a stop then starts a fresh worker', async () => {
  const { workers, engine, io, time } = setUp();
  engine.warmUp();
  await flush();
  workers[0].send({ type: 'ready' });
  engine.run('while True: pass', io);
  await flush();
  time.advance(SPARE_AFTER_MS);
  await flush();
  workers[1].send({ type: 'failed', message: 'no interpreter' });
  assert.equal(workers[1].terminated, true);
  engine.stop();
  assert.equal(workers.length, 3, 'a fresh worker instead of the failed spare');
  const next = engine.run('print(4)', io);
  await flush();
  assert.deepEqual(workers[2].orders, [], 'the run waits for the fresh worker');
  workers[2].send({ type: 'ready' });
  await flush();
  workers[2].send({ type: 'done', status: 'finished', moduleName: 'm' });
  assert.deepEqual(await next, { status: 'finished', moduleName: 'm' });
});

test('the page fetches the interpreter\'s files once and hands every worker the same ones, uncopied; without them the worker loads them', async () => {
  const files = [new Blob(['abcd']), new Blob(['12345678'])];
  let fetches = 0;
  const cases = [
    { name: 'fetched', fetchSources: async () => { fetches += 1; return files; }, handed: true },
    { name: 'fetch failed', fetchSources: async () => { throw new Error('offline'); }, handed: false },
    { name: 'nothing fetched', fetchSources: async () => null, handed: false },
  ];
  for (const { name, fetchSources, handed } of cases) {
    const { workers, engine, io } = setUp([], fetchSources);
    engine.warmUp();
    assert.equal(workers[0].posted.length, 0, `${name}: the worker is made at once, its init waits for the files`);
    await flush();
    workers[0].send({ type: 'ready' });
    const pending = engine.run('x', io);
    await flush();
    workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
    await pending;
    await flush();
    assert.equal(workers.length, 2, name);
    for (const worker of workers) {
      assert.equal(worker.init.type, 'init', name);
      assert.deepEqual(worker.transferred, [], `${name}: only the port is transferred`);
      if (!handed) {
        assert.equal(worker.init.sources, undefined, name);
        continue;
      }
      assert.equal(worker.init.sources.length, files.length, name);
      worker.init.sources.forEach((file, at) => assert.equal(file, files[at], `${name}: the page's own Blob, not a copy`));
    }
  }
  assert.equal(fetches, 1, 'fetched once for both workers');
});

test('a worker that cannot load the interpreter, or takes too long, makes the run unavailable; the next run tries again', async () => {
  const { workers, engine, io, time } = setUp();
  const first = engine.run('x', io);
  await flush();
  workers[0].send({ type: 'failed', message: 'RangeError: invalid language tag: C' });
  assert.deepEqual(await first, { status: 'unavailable', reason: UNAVAILABLE_REASONS.notLoaded });
  assert.equal(workers[0].terminated, true);
  const second = engine.run('x', io);
  await flush();
  assert.equal(workers.length, 2);
  time.advance(30000);
  assert.deepEqual(await second, { status: 'unavailable', reason: 'لم يكتمل تحميل المفسر خلال 30 ثانية.' });
  assert.equal(workers[1].terminated, true);
});

test('a longer start limit lets a worker load for longer; past it the run is unavailable', async () => {
  const { workers, engine, io, time } = setUp([], null, () => 120000);
  const run = engine.run('x', io);
  await flush();
  time.advance(30000);
  await flush();
  assert.equal(workers[0].terminated, false, 'still loading within its limit');
  time.advance(90000);
  assert.deepEqual(await run, { status: 'unavailable', reason: 'لم يكتمل تحميل المفسر خلال 120 ثانية.' });
  assert.equal(workers[0].terminated, true);
});

// The program is handed over only while the page is free; in the desktop program's view a
// question opened before it arrived would hold it back, so the clock waits for the worker's word.
test('the clock and the program\'s start wait for the worker to say the program starts, not only for the interpreter', async () => {
  const { workers, engine, events, io, time } = setUp();
  const withStart = { ...io, started: () => events.push(['started']) };
  const pending = engine.run('print(1)', withStart);
  await flush();
  workers[0].holdStart = true;
  workers[0].send({ type: 'ready' });
  await flush();
  assert.equal(workers[0].orders.length, 1, 'the program is handed over');
  time.advance(SPARE_AFTER_MS);
  assert.deepEqual(events, [['pause']], 'handed but not started: no clock, no watch, no spare');
  assert.equal(workers.length, 1);
  workers[0].send({ type: 'started' });
  workers[0].send({ type: 'started' });
  assert.deepEqual(events, [['pause'], ['resume'], ['started']], 'told once');
  workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await pending;
});

test('a worker that never starts the program it was handed ends the run with the reason', async () => {
  const reports = [];
  const { workers, engine, io, time } = setUp([], null, () => 30000, null, (...parts) => reports.push(parts.join(' ')));
  const pending = engine.run('print(1)', io);
  await flush();
  workers[0].holdStart = true;
  workers[0].send({ type: 'ready' });
  await flush();
  time.advance(30000);
  assert.deepEqual(await pending, { status: 'unavailable', reason: UNAVAILABLE_REASONS.notStarted });
  assert.equal(workers[0].terminated, true);
  assert.equal(reports.length, 1);
});

test('a run stopped while its worker loads is never handed over; the next run takes that worker once it is ready', async () => {
  const { workers, engine, io } = setUp();
  let firstEnded = false;
  engine.run('one', io).then(() => { firstEnded = true; });
  await flush();
  engine.stop();
  const second = engine.run('two', io);
  await flush();
  workers[0].send({ type: 'ready' });
  await flush();
  assert.equal(workers.length, 1);
  assert.deepEqual(workers[0].orders, [{ type: 'run', source: 'two', modules: [] }]);
  workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
  assert.deepEqual(await second, { status: 'finished', moduleName: 'm' });
  assert.equal(firstEnded, false);
});

// Starts a run on a ready worker; io records resume's argument and may stop at a checkpoint.
async function runningEngine(options = {}) {
  const parts = setUp(options.answers ?? []);
  const { workers, events, io } = parts;
  const made = options.beforePrompt || options.now
    ? createWorkerEngine({
      createChannel: createStandInChannel,
      createWorker: () => { const worker = new StandInWorker(); workers.push(worker); return worker; },
      prompt: (text) => { parts.prompts.push(text); return options.answers?.shift() ?? null; },
      setTimer: parts.time.setTimer,
      clearTimer: parts.time.clearTimer,
      beforePrompt: options.beforePrompt,
      now: options.now,
    })
    : parts.engine;
  io.resume = (counted) => events.push(['resume', counted]);
  io.beforePrompt = () => events.push(['beforePrompt']);
  io.showPrinted = () => events.push(['showPrinted']);
  io.checkpoint = () => options.stopAtCheckpoint ?? false;
  made.warmUp();
  await flush();
  workers[0].send({ type: 'ready' });
  made.run('program', io);
  await flush();
  events.length = 0;
  return { ...parts, engine: made, worker: workers[0] };
}

const answerState = (worker) => Atomics.load(new Int32Array(worker.init.inputBuffer, 0, 4), 0);

test('a full output buffer is taken at once, and the worker waits a moment before it may go on', async () => {
  const { worker, events, time } = await runningEngine({ now: () => 0 });
  const words = new Int32Array(worker.init.outputBuffer, 0, 3);
  worker.write('log', 'x'.repeat(1000));
  Atomics.store(words, 2, 1); // the worker's writer waits for the page
  worker.send({ type: 'drain' });
  assert.deepEqual(events, [['log', 'x'.repeat(1000)]]);
  time.advance(DRAIN_PAUSE_MS - 1);
  assert.equal(Atomics.load(words, 2), 1, 'still waiting');
  time.advance(1);
  assert.equal(Atomics.load(words, 2), 0, 'released');
});

test('a take that took long holds the worker three times as long', async () => {
  const readings = [0, 100]; // the page took 100 ms to take the text in
  const { worker, time } = await runningEngine({ now: () => readings.shift() ?? 100 });
  const words = new Int32Array(worker.init.outputBuffer, 0, 3);
  worker.write('log', 'y');
  Atomics.store(words, 2, 1);
  worker.send({ type: 'drain' });
  time.advance(3 * 100 - 1);
  assert.equal(Atomics.load(words, 2), 1);
  time.advance(1);
  assert.equal(Atomics.load(words, 2), 0);
});

test('a program that sleeps has what it wrote taken and shown at once, the clock going on; it may go on as soon as the page has', async () => {
  const { worker, events } = await runningEngine({ now: () => 0 });
  const words = new Int32Array(worker.init.outputBuffer, 0, 3);
  worker.write('log', '3\n');
  Atomics.store(words, 2, 1); // the worker's wait asks the page to take it
  worker.send({ type: 'sleep' });
  assert.deepEqual(events, [['log', '3\n'], ['showPrinted']], 'no pause of the clock');
  assert.equal(Atomics.load(words, 2), 0, 'released at once');
});

test('a cancelled prompt resumes the clock counting its time, an answered one not; a stop at the checkpoint leaves the worker unanswered', async () => {
  const answered = await runningEngine({ answers: ['نعم', null] });
  answered.worker.send({ type: 'input', prompt: 'a' });
  answered.worker.send({ type: 'input', prompt: 'b' });
  assert.deepEqual(answered.events, [['pause'], ['beforePrompt'], ['resume', false], ['pause'], ['beforePrompt'], ['resume', true]]);
  assert.equal(answerState(answered.worker), 1);

  const stopped = await runningEngine({ stopAtCheckpoint: true });
  stopped.worker.send({ type: 'input', prompt: 'c' });
  assert.deepEqual(stopped.prompts, ['c']);
  assert.equal(answerState(stopped.worker), 0, 'no answer after the stop');
});

test('the prompt opens once the page has drawn the output before it; a run stopped meanwhile asks nothing', async () => {
  const waiting = [];
  const { worker, engine, prompts, events } = await runningEngine({ beforePrompt: (go) => waiting.push(go) });
  worker.write('log', 'قبل السؤال\n');
  worker.send({ type: 'input', prompt: 'ما اسمك؟' });
  assert.deepEqual(events, [['log', 'قبل السؤال\n'], ['pause'], ['beforePrompt']]);
  assert.deepEqual(prompts, []);
  waiting.shift()();
  assert.deepEqual(prompts, ['ما اسمك؟']);

  worker.send({ type: 'input', prompt: 'ثانية' });
  engine.stop();
  waiting.shift()();
  assert.deepEqual(prompts, ['ما اسمك؟']);
});

test('once a program has imported, a loaded worker is told to import the usual modules only while no program runs or waits for it', async () => {
  const { workers, engine, io, time } = setUp();
  engine.warmUp();
  await flush();
  workers[0].send({ type: 'ready' });
  assert.equal(workers[0].preloads.length, 0, 'no program of the page has imported yet');
  engine.run('x = 1\n  from random import choice\nwhile True: pass', io);
  await flush();
  time.advance(SPARE_AFTER_MS);
  await flush();
  workers[1].send({ type: 'ready' });
  assert.equal(workers[1].preloads.length, 0, 'a spare beside a run only waits');
  workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await flush();
  assert.equal(workers[1].preloads.length, 1, 'told once the run has ended');
  // A program that waits for a worker still loading gets it as it is.
  const running = engine.run('print(1)', io);
  await flush();
  workers[1].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await running;
  const waiting = engine.run('print(2)', io);
  await flush();
  workers[2].send({ type: 'ready' });
  await flush();
  assert.equal(workers[2].preloads.length, 0);
  assert.deepEqual(workers[2].orders, [{ type: 'run', source: 'print(2)', modules: [] }]);
  workers[2].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await waiting;
  assert.equal(workers[1].preloads.length, 1, 'told once only');
});

test('a pressed program\'s library modules, and no others, are named to the worker that waits for it', async () => {
  const { workers, engine, io } = setUp();
  engine.warmUp();
  engine.expect('استورد random\nمن math استورد sqrt');
  await flush();
  assert.equal(workers[0].preloads.length, 0, 'a worker still loading is told once it is ready');
  workers[0].send({ type: 'ready' });
  assert.deepEqual(workers[0].preloads, [['random', 'math']]);
  assert.deepEqual(workers[0].only, [true]);
  engine.expect('import random, math');
  assert.equal(workers[0].preloads.length, 1, 'nothing new, nothing told');
  engine.expect('import logging, random');
  // A press lands while the worker imports what earlier programs imported: it imports nothing
  // more, so the run order waits for one module at most.
  engine.expect('print(1)');
  assert.deepEqual(workers[0].preloads.slice(1), [['logging', 'random'], []]);
  assert.deepEqual(workers[0].only, [true, true, true]);
  const running = engine.run('import logging, random', io);
  await flush();
  workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await running;
  workers[1].send({ type: 'ready' });
  assert.deepEqual(workers[1].preloads, [['logging', 'random', 'math']], 'the next worker is told what the programs imported, the latest first');
  assert.deepEqual(workers[1].only, [false], 'until the next press');
});

test('once a program has imported, the program written next is read and its modules named first to the waiting worker', async () => {
  const { workers, engine, io } = setUp();
  engine.warmUp();
  await flush();
  workers[0].send({ type: 'ready' });
  let reads = 0;
  const written = (text) => () => { reads += 1; return text; };
  engine.consider(written('import random'));
  assert.equal(reads, 0, 'nothing is read before a program of the page has imported');
  assert.equal(workers[0].preloads.length, 0);
  const first = engine.run('import math', io);
  await flush();
  workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await first;
  workers[1].send({ type: 'ready' });
  engine.consider(written('import logging\nimport math'));
  engine.consider(written('print(1)'));
  engine.consider(written('from logging import getLogger'));
  assert.equal(reads, 3);
  assert.deepEqual(workers[1].preloads, [['math'], ['logging', 'math']], 'told once for each new list, a program without imports changes none');
  assert.deepEqual(workers[1].only, [false, false], 'the others stay after them');
  // Written while a program runs: the next worker is told once the run has ended.
  const second = engine.run('import logging', io);
  await flush();
  engine.consider(written('import heapq'));
  assert.equal(workers[1].preloads.length, 2, 'the running program\'s worker is told nothing');
  workers[1].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await second;
  workers[2].send({ type: 'ready' });
  assert.deepEqual(workers[2].preloads, [['heapq', 'logging', 'math']]);
});

// A Run whose modules the worker holds is not slowed by a 20 MB fetch beside it.
test('the rest of the compiled library is fetched once a worker asks for it, once, and handed to every waiting worker as it is', async () => {
  const more = new Blob(['more']);
  let fetches = 0;
  const { workers, engine, io } = setUp([], null, () => 30000, async () => { fetches += 1; return more; });
  engine.warmUp();
  await flush();
  workers[0].send({ type: 'ready' });
  engine.expect('import random');
  await flush();
  assert.equal(fetches, 0, 'nothing fetched while no worker asks');
  engine.expect('import logging');
  workers[0].send({ type: 'library-wanted' });
  workers[0].send({ type: 'library-wanted' });
  await flush();
  assert.equal(fetches, 1);
  assert.deepEqual(workers[0].preloads, [['random'], ['logging'], ['logging']], 'told again once the file came');
  assert.deepEqual(workers[0].libraries, [undefined, undefined, more]);
  const running = engine.run('import logging', io);
  await flush();
  assert.equal(workers[0].orders[0].library, more, 'and with the run');
  workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await running;
  workers[1].send({ type: 'ready' });
  assert.equal(workers[1].libraries[0], more, 'the same Blob for the next worker');
  assert.equal(fetches, 1);
});

// The worker knows which modules it holds compiled: it asks for the rest only when the program
// imports one that is not among them, and the clock waits until it starts.
test('once a program has needed the other library file, a second worker waits behind the next one, imports ahead while no program runs, and runs the Run after it', async () => {
  const more = new Blob(['more']);
  const { workers, engine, io } = setUp([], null, () => 30000, async () => more);
  engine.warmUp();
  await flush();
  workers[0].send({ type: 'ready' });
  engine.expect('import random');
  await flush();
  assert.equal(workers.length, 1, 'one waiting worker while no program needs the file');
  engine.expect('import logging');
  workers[0].send({ type: 'library-wanted' });
  await flush();
  assert.equal(workers.length, 2, 'a second one once the file came');
  workers[1].send({ type: 'ready' });
  assert.deepEqual(workers[1].preloads, [['logging', 'random']]);
  assert.equal(workers[1].libraries[0], more);
  const first = engine.run('import logging', io);
  await flush();
  assert.equal(workers[0].orders[0].type, 'run');
  assert.deepEqual(workers[1].preloads.at(-1), 'hold', 'it holds while the program runs');
  workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await first;
  assert.deepEqual(workers[1].preloads.at(-1), ['logging', 'random'], 'and imports again after it');
  assert.equal(workers.length, 3, 'the next one behind it is started');
  const second = engine.run('print(1)', io);
  await flush();
  assert.equal(workers[1].orders[0].type, 'run', 'the second worker runs the Run after');
  assert.equal(workers[2].orders.length, 0);
  workers[1].send({ type: 'done', status: 'finished', moduleName: 'm' });
  await second;
});

test('the first program that imports is handed at once; a worker that wants the rest of the library is handed it once it came', async () => {
  const more = new Blob(['more']);
  for (const { name, arrives, wants } of [
    { name: 'fetched', arrives: more, wants: true },
    { name: 'fetch failed', arrives: null, wants: true },
    { name: 'not wanted', arrives: more, wants: false },
  ]) {
    let arrive;
    const { workers, engine, events, io, time } = setUp([], null, () => 30000, () => new Promise((resolve) => { arrive = () => resolve(arrives); }));
    engine.warmUp();
    await flush();
    workers[0].send({ type: 'ready' });
    workers[0].holdStart = true;
    const running = engine.run('from logging import getLogger', io);
    await flush();
    assert.deepEqual(workers[0].orders, [{ type: 'run', source: 'from logging import getLogger', modules: ['logging'] }], `${name}: handed at once`);
    if (wants) {
      workers[0].send({ type: 'library-wanted' });
      await flush();
      assert.equal(workers[0].orders.length, 1, `${name}: the file is awaited`);
      time.advance(60000);
      assert.equal(workers[0].terminated, false, `${name}: the fetch's time is not the worker's delay`);
      arrive();
      await flush();
      assert.deepEqual(workers[0].orders[1], { type: 'library', library: arrives }, name);
    }
    assert.deepEqual(events, [['pause']], `${name}: the clock waits`);
    workers[0].send({ type: 'started' });
    assert.deepEqual(events, [['pause'], ['resume']], name);
    workers[0].send({ type: 'done', status: 'finished', moduleName: 'm' });
    await running;
    arrive?.();
  }
});

// What ends a worker is recorded with its message and where it came from; a loaded worker that
// waited is replaced at once, so the next Run runs; one that cannot be made says why.
test('a worker that ends is recorded; a waiting one is replaced before the next run, which runs', async () => {
  const endings = [
    { name: 'an error thrown in it', end: (worker) => worker.dispatchEvent(Object.assign(new Event('error'), { message: 'Uncaught RangeError: boom', filename: 'blob:w', lineno: 3, colno: 7 })), recorded: /boom \(blob:w:3:7\)/ },
    { name: 'terminated: its lock is granted', end: (worker, locks) => locks.end(worker.init.lock), recorded: /terminated/ },
  ];
  for (const { name, end, recorded } of endings) {
    const reports = [];
    const locks = createStandInLocks();
    const { workers, engine, io } = setUp([], null, () => 30000, null, (...parts) => reports.push(parts.join(' ')), locks);
    engine.warmUp();
    await flush();
    workers[0].send({ type: 'holding' });
    workers[0].send({ type: 'ready' });
    await flush();
    end(workers[0], locks);
    assert.equal(reports.length, 1, name);
    assert.match(reports[0], recorded, name);
    assert.equal(workers[0].terminated, true, name);
    assert.equal(workers.length, 2, `${name}: replaced at once`);
    await flush();
    workers[1].send({ type: 'ready' });
    const running = engine.run('print(1)', io);
    await flush();
    assert.equal(workers[1].orders.length, 1, name);
    workers[1].send({ type: 'done', status: 'finished', moduleName: 'm' });
    assert.deepEqual(await running, { status: 'finished', moduleName: 'm' }, name);
  }
  // One still loading that ends while a Run waits for it: the Run takes a fresh one.
  {
    const { workers, engine, io } = setUp([], null, () => 30000, null, () => {});
    engine.warmUp();
    const running = engine.run('print(1)', io);
    await flush();
    workers[0].dispatchEvent(Object.assign(new Event('error'), { message: 'boom' }));
    await flush();
    assert.equal(workers.length, 2, 'a fresh worker for the Run');
    workers[1].send({ type: 'ready' });
    await flush();
    workers[1].send({ type: 'done', status: 'finished', moduleName: 'm' });
    assert.deepEqual(await running, { status: 'finished', moduleName: 'm' });
  }
  // Still loading, it holds its lock: one whose lock is granted before its ready has ended, and
  // the Run waiting for it takes a fresh one; when that one ends too, the Run is refused at once.
  {
    const locks = createStandInLocks();
    const { workers, engine, io } = setUp([], null, () => 30000, null, () => {}, locks);
    const running = engine.run('print(1)', io);
    for (const worker of [0, 1]) {
      await flush();
      workers[worker].send({ type: 'holding' });
      await flush();
      locks.end(workers[worker].init.lock);
    }
    // No timer moved: told as soon as the second one ended.
    assert.deepEqual(await running, { status: 'unavailable', reason: UNAVAILABLE_REASONS.ended });
  }
  // One that dies while it runs a program, by an error or its lock granted, fails that run,
  // saying so in Arabic, and is not replaced twice.
  const midRunEndings = [
    (worker) => worker.dispatchEvent(Object.assign(new Event('error'), { message: 'out of memory' })),
    (worker, locks) => locks.end(worker.init.lock),
  ];
  for (const end of midRunEndings) {
    const locks = createStandInLocks();
    const { workers, engine, io } = setUp([], null, () => 30000, null, () => {}, locks);
    const running = engine.run('print(1)', io);
    await flush();
    workers[0].send({ type: 'holding' });
    workers[0].send({ type: 'ready' });
    await flush();
    end(workers[0], locks);
    const ended = await running;
    assert.equal(ended.status, 'failed');
    assert.equal(ended.error.message, WORKER_ENDED_MESSAGE);
    assert.equal(workers.length, 2);
  }
});

test('a worker that cannot be made: the run is refused with the reason, which is recorded', async () => {
  const reports = [];
  const time = createFakeTime();
  const engine = createWorkerEngine({
    createChannel: createStandInChannel,
    createWorker: () => { throw new Error('SecurityError: workers are off'); },
    prompt: () => null,
    setTimer: time.setTimer,
    clearTimer: time.clearTimer,
    report: (...parts) => reports.push(parts.join(' ')),
  });
  const io = { pause() {}, resume() {}, log() {}, error() {} };
  assert.deepEqual(await engine.run('print(1)', io), { status: 'unavailable', reason: UNAVAILABLE_REASONS.notCreated });
  assert.match(reports.join('\n'), /workers are off/);
});
