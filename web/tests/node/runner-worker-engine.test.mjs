// The page side of the worker engine with a stand-in worker: the clock waits while the
// interpreter loads and while input() waits, only the current run's messages count, a stop
// terminates the worker, and the spare that a long run started takes over.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { waitForAnswer } from '../../src/runner/input-channel.js';
import { SPARE_AFTER_MS, createWorkerEngine } from '../../src/runner/worker-engine.js';
import { createFakeTime, flush } from './runner-fakes.mjs';

class StandInWorker extends EventTarget {
  constructor() {
    super();
    this.posted = [];
    this.terminated = false;
  }

  postMessage(message, transfer) {
    this.posted.push(message);
    if (transfer) this.transferred = transfer;
  }

  terminate() { this.terminated = true; }

  send(data) { this.dispatchEvent(Object.assign(new Event('message'), { data })); }
}

function setUp(answers = [], fetchSources = null) {
  const time = createFakeTime();
  const workers = [];
  const prompts = [];
  const engine = createWorkerEngine({
    fetchSources,
    createWorker: () => { const worker = new StandInWorker(); workers.push(worker); return worker; },
    prompt: (text) => { prompts.push(text); return answers.shift() ?? null; },
    setTimer: time.setTimer,
    clearTimer: time.clearTimer,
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

test('a run waits for the interpreter with the clock paused, then takes only its own messages', async () => {
  const { workers, engine, events, io, time } = setUp();
  const pending = engine.run('print(1)', io);
  await flush();
  const [worker] = workers;
  assert.equal(worker.posted[0].type, 'init');
  assert.ok(worker.posted[0].inputBuffer instanceof SharedArrayBuffer);
  assert.deepEqual(events, [['pause']]);
  worker.send({ type: 'ready' });
  await flush();
  const { run } = worker.posted[1];
  assert.deepEqual(worker.posted[1], { type: 'run', run, source: 'print(1)' });
  worker.send({ type: 'entry', run: run + 1, channel: 'log', text: 'not this run' });
  worker.send({ type: 'entry', run, channel: 'log', text: '1\n' });
  worker.send({ type: 'entry', run, channel: 'error', text: 'warn' });
  worker.send({ type: 'done', run, status: 'finished', moduleName: 'python_script_9' });
  assert.deepEqual(await pending, { status: 'finished', moduleName: 'python_script_9' });
  assert.deepEqual(events, [['pause'], ['resume'], ['log', '1\n'], ['error', 'warn']]);
  assert.equal(time.pending(), 0, 'the start timeout and the spare timer are cleared');
  time.advance(SPARE_AFTER_MS);
  assert.equal(workers.length, 1, 'a quick run starts no spare');
});

test('input() is answered through the prompt with the clock paused; a raised error passes its record', async () => {
  const { workers, engine, events, io, prompts } = setUp(['علي']);
  engine.warmUp();
  const [worker] = workers;
  worker.send({ type: 'ready' });
  const pending = engine.run('input()', io);
  await flush();
  const { run } = worker.posted[1];
  events.length = 0;
  worker.send({ type: 'input', run, prompt: 'name? ' });
  assert.deepEqual(prompts, ['name? ']);
  assert.deepEqual(events, [['pause'], ['resume']]);
  assert.equal(waitForAnswer(worker.posted[0].inputBuffer), 'علي');
  const record = { type: 'NameError', message: 'x' };
  worker.send({ type: 'done', run, status: 'raised', record });
  assert.deepEqual(await pending, { status: 'raised', record });
});

test('a stop terminates the worker and starts a fresh one; the old one is no longer heard', async () => {
  const { workers, engine, io } = setUp();
  engine.warmUp();
  workers[0].send({ type: 'ready' });
  let settled = false;
  engine.run('while True: pass', io).then(() => { settled = true; });
  await flush();
  const { run } = workers[0].posted[1];
  engine.stop();
  assert.equal(workers[0].terminated, true);
  assert.equal(workers.length, 2);
  workers[0].send({ type: 'done', run, status: 'finished', moduleName: 'late' });
  await flush();
  assert.equal(settled, false, 'the stopped run is the caller\'s business now');
  workers[1].send({ type: 'ready' });
  const next = engine.run('print(2)', io);
  await flush();
  const second = workers[1].posted[1];
  workers[1].send({ type: 'done', run: second.run, status: 'finished', moduleName: 'm' });
  assert.deepEqual(await next, { status: 'finished', moduleName: 'm' });
});

test('a long run starts a spare; after its stop the spare runs the next program at once', async () => {
  const { workers, engine, events, io, time } = setUp();
  engine.warmUp();
  workers[0].send({ type: 'ready' });
  engine.run('while True: pass', io);
  await flush();
  time.advance(SPARE_AFTER_MS - 1);
  assert.equal(workers.length, 1, 'no spare yet');
  time.advance(1);
  assert.equal(workers.length, 2, 'the spare loads while the run goes on');
  workers[1].send({ type: 'ready' });
  engine.stop();
  assert.equal(workers[0].terminated, true);
  assert.equal(workers[1].terminated, false);
  events.length = 0;
  const next = engine.run('print(3)', io);
  await flush();
  const posted = workers[1].posted.at(-1);
  assert.equal(posted.type, 'run', 'no wait for a fresh worker');
  assert.equal(workers.length, 2, 'no new spare for a run that has only begun');
  workers[1].send({ type: 'entry', run: posted.run, channel: 'log', text: '3\n' });
  workers[0].send({ type: 'entry', run: posted.run, channel: 'log', text: 'the stopped worker' });
  workers[1].send({ type: 'done', run: posted.run, status: 'finished', moduleName: 'm' });
  assert.deepEqual(await next, { status: 'finished', moduleName: 'm' });
  assert.deepEqual(events, [['pause'], ['resume'], ['log', '3\n']]);
});

test('a spare that cannot load is dropped; a stop then starts a fresh worker', async () => {
  const { workers, engine, io, time } = setUp();
  engine.warmUp();
  workers[0].send({ type: 'ready' });
  engine.run('while True: pass', io);
  await flush();
  time.advance(SPARE_AFTER_MS);
  workers[1].send({ type: 'failed', message: 'no interpreter' });
  assert.equal(workers[1].terminated, true);
  engine.stop();
  assert.equal(workers.length, 3, 'a fresh worker instead of the failed spare');
  const next = engine.run('print(4)', io);
  await flush();
  assert.equal(workers[2].posted.length, 1, 'the run waits for the fresh worker');
  workers[2].send({ type: 'ready' });
  await flush();
  const posted = workers[2].posted[1];
  workers[2].send({ type: 'done', run: posted.run, status: 'finished', moduleName: 'm' });
  assert.deepEqual(await next, { status: 'finished', moduleName: 'm' });
});

test("the page's copy of the interpreter's files goes to the worker with its init; without it the worker loads them", async () => {
  const files = [new ArrayBuffer(4), new ArrayBuffer(8)];
  const cases = [
    { name: 'fetched', fetchSources: async () => files, sources: files },
    { name: 'fetch failed', fetchSources: async () => { throw new Error('offline'); }, sources: undefined },
    { name: 'nothing fetched', fetchSources: async () => null, sources: undefined },
  ];
  for (const { name, fetchSources, sources } of cases) {
    const { workers, engine } = setUp([], fetchSources);
    engine.warmUp();
    assert.equal(workers[0].posted.length, 0, `${name}: the worker is made at once, its init waits for the files`);
    await flush();
    const [init] = workers[0].posted;
    assert.equal(init.type, 'init', name);
    assert.ok(init.inputBuffer instanceof SharedArrayBuffer, name);
    assert.equal(init.sources, sources, name);
    assert.equal(workers[0].transferred, sources, `${name}: the buffers are handed over, not copied`);
  }
});

test('a worker that cannot load the interpreter, or takes too long, makes the run unavailable; the next run tries again', async () => {
  const { workers, engine, io, time } = setUp();
  const first = engine.run('x', io);
  await flush();
  workers[0].send({ type: 'failed', message: 'RangeError: invalid language tag: C' });
  assert.deepEqual(await first, { status: 'unavailable' });
  assert.equal(workers[0].terminated, true);
  const second = engine.run('x', io);
  await flush();
  assert.equal(workers.length, 2);
  time.advance(30000);
  assert.deepEqual(await second, { status: 'unavailable' });
  assert.equal(workers[1].terminated, true);
});

test('the program\'s start is told as it is handed to the worker, not while the interpreter loads', async () => {
  const { workers, engine, events, io } = setUp();
  const order = [];
  const withStart = { ...io, started: () => order.push(['started', workers[0].posted.length]) };
  const pending = engine.run('print(1)', withStart);
  await flush();
  assert.deepEqual(order, [], 'not before the worker is ready');
  workers[0].send({ type: 'ready' });
  await flush();
  assert.deepEqual(order, [['started', 1]], 'told once, just before the run is posted');
  const { run } = workers[0].posted[1];
  workers[0].send({ type: 'done', run, status: 'finished', moduleName: 'm' });
  await pending;
  assert.deepEqual(events, [['pause'], ['resume']]);
});
