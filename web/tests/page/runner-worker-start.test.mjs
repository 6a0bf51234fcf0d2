// What a Run meets at its press: a waiting worker that ended (terminated, or by an error thrown
// in it) is recorded on the console and replaced, and the Run runs; a worker that cannot be made
// refuses the Run, saying why; while the other compiled library file has not come, a program
// that imports only what every worker holds runs at once.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { openRunnerPage, run } from '../support/runner-page.mjs';

// Every worker the page makes, in window.__workers, each marked loaded once it says so on its
// port. The engine's end of a worker takes effect a moment later, as a loaded machine takes a
// moment to end a worker's thread: the worker that ran the last program still holds its lock
// while the next one loads. endNow() ends one at once.
const KEEP_WORKERS = `window.__workers = [];
const portOf = new WeakMap();
window.MessageChannel = class KeptChannel extends window.MessageChannel {
  constructor() {
    super();
    portOf.set(this.port2, this.port1);
  }
};
window.Worker = class KeptWorker extends window.Worker {
  constructor(...args) {
    super(...args);
    window.__workers.push(this);
  }
  postMessage(message, transfer) {
    portOf.get(transfer?.[0])?.addEventListener('message', (event) => {
      if (event.data?.type === 'ready') this.loaded = true;
    });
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
