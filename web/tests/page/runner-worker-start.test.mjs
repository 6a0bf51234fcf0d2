// What a Run meets at its press: a waiting worker that ended (terminated, or by an error thrown
// in it) is recorded on the console and replaced, and the Run runs; a worker that cannot be made
// refuses the Run, saying why; while the other compiled library file has not come, a program
// that imports only what every worker holds runs at once.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { openRunnerPage, run } from '../support/runner-page.mjs';

// Every worker the page makes, in window.__workers.
const KEEP_WORKERS = `window.__workers = [];
window.Worker = class KeptWorker extends window.Worker {
  constructor(...args) {
    super(...args);
    window.__workers.push(this);
  }
};`;

const shared = sharedPage((t, session) => openRunnerPage(t, session, { initScripts: [KEEP_WORKERS] }));

// Until the page waits to be granted the lock its loaded worker holds.
async function workerWatched(page) {
  for (;;) {
    const watched = await page.evaluate(async () => {
      const { held, pending } = await navigator.locks.query();
      return held.length === 1 && pending.some((lock) => lock.name === held[0].name);
    });
    if (watched) return;
    await new Promise((resolve) => { setTimeout(resolve, 100); });
  }
}

const engineLines = (page) => page.consoleMessages.filter((message) => message.type === 'error' && message.text.includes('[محرك التشغيل]'));

test('a waiting worker that ends is recorded and replaced: the next Run runs', async () => {
  const { page } = shared;
  const endings = [
    {
      name: 'terminated',
      end: () => window.__workers.at(-1).terminate(),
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
    // A Run ends; the worker made for the next one has loaded once it holds its lock, and the
    // page waits to be granted it.
    assert.equal((await run(page, 'print("before")')).stdout, 'before\n', name);
    await workerWatched(page);
    const workers = await page.evaluate(() => window.__workers.length);
    await page.evaluate(end);
    await page.waitForFunction((count) => window.__workers.length > count, workers);
    const result = await run(page, `print("after: ${name}")`);
    assert.equal(result.stdout, `after: ${name}\n`, `${name}: ${JSON.stringify(result).slice(0, 400)}`);
    const lines = engineLines(page);
    assert.match(lines.at(-1)?.text ?? '', recorded, `${name}: ${JSON.stringify(lines)}`);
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
