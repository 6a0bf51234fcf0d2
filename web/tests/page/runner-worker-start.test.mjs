// What a Run meets at its press: a waiting worker that ended (terminated, or by an error thrown
// in it) is recorded on the console and replaced, and the Run runs; a worker that cannot be made
// refuses the Run, saying why; while the other compiled library file has not come, a program
// that imports only what every worker holds runs at once.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { expectedReport, openRunnerPage, run } from '../support/runner-page.mjs';

// Every worker the page makes, in window.__workers, each marked loaded and started once it says
// so on its port; while window.__holdReady is set, the engine does not hear a worker's ready (to
// the engine it is still loading). The engine's end of a worker takes effect a moment later, as a
// loaded machine takes a moment to end a worker's thread: the worker that ran the last program
// still holds its lock while the next one loads. endNow() ends one at once.
const KEEP_WORKERS = `window.__workers = [];
const channelOf = new WeakMap();
window.MessageChannel = class KeptChannel extends window.MessageChannel {
  constructor() {
    super();
    channelOf.set(this.port2, this);
    this.port1.addEventListener('message', (event) => {
      if (!this.worker) return;
      if (event.data?.type === 'started') this.worker.started = true;
      if (event.data?.type !== 'ready') return;
      this.worker.loaded = true;
      if (window.__holdReady) event.stopImmediatePropagation();
    });
  }
};
window.Worker = class KeptWorker extends window.Worker {
  constructor(...args) {
    super(...args);
    window.__workers.push(this);
  }
  postMessage(message, transfer) {
    const channel = channelOf.get(transfer?.[0]);
    if (channel) channel.worker = this;
    return super.postMessage(message, transfer);
  }
  terminate() {
    setTimeout(() => super.terminate(), 300);
  }
  endNow() {
    super.terminate();
  }
};`;

const shared = sharedPage((t, session) => openRunnerPage(t, session, { initScripts: [KEEP_WORKERS] }));

const engineLines = (page) => page.consoleMessages.filter((message) => message.type === 'error' && message.text.includes('[محرك التشغيل]'));

test('a waiting worker that ends is recorded and replaced: the next Run runs', async () => {
  const { page } = shared;
  const endings = [
    {
      name: 'terminated',
      end: () => window.__workers.at(-1).endNow(),
      recorded: /terminated/,
    },
    {
      name: 'an error thrown in it',
      end: () => window.__workers.at(-1).dispatchEvent(new ErrorEvent('error', {
        message: 'Uncaught RangeError: thrown in the worker', filename: 'runner-worker.js', lineno: 12, colno: 5,
      })),
      recorded: /thrown in the worker \(runner-worker\.js:12:5\)/,
    },
  ];
  for (const { name, end, recorded } of endings) {
    // A Run ends; the worker made for the next one loads (the finished one may not have ended
    // yet).
    assert.equal((await run(page, 'print("before")')).stdout, 'before\n', name);
    await page.waitForFunction(() => window.__workers.at(-1).loaded === true);
    const workers = await page.evaluate(() => window.__workers.length);
    await page.evaluate(end);
    await page.waitForFunction((count) => window.__workers.length > count, workers);
    const result = await run(page, `print("after: ${name}")`);
    assert.equal(result.stdout, `after: ${name}\n`, `${name}: ${JSON.stringify(result).slice(0, 400)}`);
    const lines = engineLines(page);
    assert.match(lines.at(-1)?.text ?? '', recorded, `${name}: ${JSON.stringify(lines)}`);
  }
});

// How a worker ends: at once, or by an error thrown in it.
const ENDS = [
  { name: 'terminated', end: (worker) => worker.endNow() },
  {
    name: 'an error thrown in it',
    end: (worker) => worker.dispatchEvent(new ErrorEvent('error', { message: 'Uncaught RangeError: thrown in the worker' })),
  },
];

// Starts a Run in the page; its result comes with ranResult().
const startRun = (page, source) => page.evaluate((text) => {
  window.__running = window.brython_run(text).then((result) => JSON.parse(JSON.stringify(result)));
}, source);
const ranResult = (page) => page.evaluate(() => window.__running);

// The Run is told in Arabic as soon as its worker is gone; what the program printed is kept.
test('a worker that ends while it runs the program: the Run is told so in Arabic at once', async () => {
  const { page } = shared;
  const source = 'print("going")\nwhile True:\n    pass';
  for (const { name, end } of ENDS) {
    const started = await page.evaluate(() => window.__workers.filter((worker) => worker.started).length);
    await startRun(page, source);
    await page.waitForFunction((count) => window.__workers.filter((worker) => worker.started).length > count, started);
    await page.evaluate(`(${end})(window.__workers.findLast((worker) => worker.started))`);
    const result = await ranResult(page);
    assert.equal(result.errorInfo?.message, 'توقف العامل الذي يشغل البرنامج قبل أن ينتهي البرنامج.', `${name}: ${JSON.stringify(result).slice(0, 400)}`);
    assert.equal(result.stdout, 'going\n', name);
    assert.equal(result.error, await expectedReport(page, result.errorInfo, source), name);
    assert.doesNotMatch(result.error, /[A-Za-z]/, name);
    assert.equal((await run(page, `print("after: ${name}")`)).stdout, `after: ${name}\n`, name);
  }
});

// A worker that ends while it loads is not waited for until its load's limit: the Run takes a
// fresh one, and when that one ends too it is refused at once, saying why in Arabic.
test('a worker that ends before it has loaded: the Run tries a fresh one, then is told so in Arabic at once', async () => {
  const { page } = shared;
  for (const { name, end } of ENDS) {
    await page.waitForFunction(() => window.__workers.at(-1).loaded === true);
    await page.evaluate(() => { window.__holdReady = true; });
    assert.equal((await run(page, 'print("before")')).stdout, 'before\n', name);
    await startRun(page, 'print("held")');
    let made = await page.evaluate(() => window.__workers.length);
    // The Run's worker ends, then the fresh one it takes: each once its ready has come, so it
    // holds its lock, while to the engine it is still loading.
    for (let ended = 0; ended < 2; ended += 1, made += 1) {
      await page.waitForFunction((count) => window.__workers.length === count && window.__workers.at(-1).loaded === true, made);
      await page.evaluate(`(${end})(window.__workers.at(-1))`);
    }
    const result = await ranResult(page);
    assert.equal(
      result.errorInfo?.message,
      'تعذر بدء محرك التشغيل المعزول، لذلك لم يشغل البرنامج. السبب: توقف العامل قبل أن يكتمل تحميل المفسر.',
      `${name}: ${JSON.stringify(result).slice(0, 400)}`,
    );
    await page.evaluate(() => { window.__holdReady = false; });
    assert.equal((await run(page, `print("after: ${name}")`)).stdout, `after: ${name}\n`, name);
  }
});

test('a worker that cannot be made: the Run is refused, saying why in Arabic, and the cause is recorded', async (t) => {
  const page = await openRunnerPage(t, shared.session, {
    initScripts: ['window.Worker = function NoWorker() { throw new Error("workers are switched off here"); };'],
  });
  const result = await run(page, 'print(1)');
  assert.equal(result.errorInfo?.message, 'تعذر بدء محرك التشغيل المعزول، لذلك لم يشغل البرنامج. السبب: تعذر إنشاء العامل الذي يشغل البرنامج.', JSON.stringify(result));
  assert.match(engineLines(page).map((line) => line.text).join('\n'), /workers are switched off here/);
});

// The file of the other compiled modules never comes: a program importing random (in the file
// every worker holds) runs all the same, its first Run and the next.
test('with the other library file held back, a program importing random runs and prints', async (t) => {
  const page = await openRunnerPage(t, shared.session, {
    initScripts: [`const fetchFile = window.fetch;
window.fetch = function heldBack(input, ...rest) {
  if (String(input?.url ?? input).includes('brython_compiled_more.txt')) return new Promise(() => {});
  return fetchFile.call(this, input, ...rest);
};`],
  });
  for (const program of ['import random\nprint(random.randint(3, 3))', 'from random import choice\nimport math\nprint(choice([4]), math.floor(2.5))']) {
    const result = await run(page, program);
    assert.equal(result.stdout, program.includes('choice') ? '4 2\n' : '3\n', JSON.stringify(result).slice(0, 400));
  }
});
