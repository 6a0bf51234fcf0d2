// The live memory stop in the page, with the bridge stand-in playing the host: the runner
// tells the host when each program starts and when its run ends, the host's stop request
// ends the running program with the Arabic memory line in the terminal, the emergency copy
// is saved before and after the stop with the editor's text, the editor keeps its text, and
// the next Run prints as usual. Without a host the request stops nothing.
import assert from 'node:assert/strict';
import { after, before, bridgeCalls, openPage, startSession, test } from '../support/harness.mjs';
import { PATIENT_LIMITS } from '../support/runner-page.mjs';

const STOP_EVENT = 'zamlora-run-memory-limit';
const GROWING = 'اطبع("بدأ")\nس = []\nطالما صحيح:\n    س.إضافة([0] * 1000)';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

async function openApp(t, { bridge }) {
  const page = await openPage(t, session, {
    bridge,
    open: false,
    initScripts: [`window.__runnerTestLimits = ${JSON.stringify(PATIENT_LIMITS)};`, markWorkerStops],
  });
  await page.goto(session.url('/index.html'), { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction(() => Boolean(window._editorInstance));
  return page;
}

// Each terminated worker leaves a mark among the host calls, so their order shows; each
// worker's output buffer is kept too, so the test can wait until the program has printed.
function markWorkerStops() {
  const terminate = Worker.prototype.terminate;
  Worker.prototype.terminate = function markedTerminate() {
    window.__bridgeCalls?.push({ cmd: '(worker terminated)' });
    return terminate.call(this);
  };
  window.__outputBuffers = [];
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function recordingPost(message, ...rest) {
    if (message?.type === 'init') window.__outputBuffers.push(message.outputBuffer);
    return post.call(this, message, ...rest);
  };
}

const terminalLines = (page) => page.evaluate(() => [...document.getElementById('terminal-content').children]
  .map((el) => ({ kind: el.className, text: el.textContent })));

async function pressRun(page) {
  await page.click('#run-terminal-btn');
  await page.waitForFunction(() => !document.getElementById('run-terminal-btn').classList.contains('loading'), null, { timeout: 120000 });
}

const watchCalls = async (page) => (await bridgeCalls(page)).filter((c) => c.cmd === 'watch_run_memory');

test('the host\'s request ends the running program with the memory line, saved before and after; the next Run prints', async (t) => {
  const page = await openApp(t, { bridge: true });
  await page.evaluate((code) => window._editorInstance.setValue(code), GROWING);
  await page.click('#run-terminal-btn');
  await page.waitForFunction(() => window.__bridgeCalls.some((c) => c.cmd === 'watch_run_memory' && c.args.phase === 'start'), null, { timeout: 120000 });
  const [start] = await watchCalls(page);
  assert.match(start.args.run, /^\d+$/);
  // The stop must come after the program's first line, or there is nothing to keep.
  // (the log channel's length is the first word of the running worker's output buffer)
  await page.waitForFunction(() => window.__outputBuffers.some((buffer) => Atomics.load(new Int32Array(buffer, 0, 1), 0) > 0), null, { timeout: 120000 });

  const callsBefore = (await bridgeCalls(page)).length;
  await page.evaluate(([name, run]) => {
    window.dispatchEvent(new CustomEvent(name, { detail: { run, allowanceMiB: 256 } }));
  }, [STOP_EVENT, start.args.run]);
  await page.waitForFunction(() => !document.getElementById('run-terminal-btn').classList.contains('loading'), null, { timeout: 120000 });

  const lines = await terminalLines(page);
  assert.deepEqual(lines.at(-1), { kind: 'terminal-line error', text: 'خطأ: تجاوز التنفيذ حد الذاكرة 256MB وتم إيقافه.' }, JSON.stringify(lines));
  assert.ok(lines.some((line) => line.text.includes('بدأ')), 'the output printed before the stop is shown');
  assert.equal(await page.evaluate(() => window._editorInstance.getValue()), GROWING);

  await page.waitForFunction((n) => window.__bridgeCalls.slice(n).filter((c) => c.cmd === 'save_emergency_session').length >= 2, callsBefore);
  const after_ = (await bridgeCalls(page)).slice(callsBefore);
  const saves = after_.filter((c) => c.cmd === 'save_emergency_session');
  const end = after_.findIndex((c) => c.cmd === 'watch_run_memory' && c.args.phase === 'end');
  assert.deepEqual(after_.slice(0, 2).map((c) => c.cmd), ['save_emergency_session', '(worker terminated)'], 'saved before the program is stopped');
  assert.ok(after_.slice(2).some((c) => c.cmd === 'save_emergency_session'), 'and again after');
  assert.ok(end > 0, 'the run\'s end is told');
  assert.deepEqual(after_[end].args, { phase: 'end', run: start.args.run });
  for (const save of saves) {
    assert.ok(JSON.parse(save.args.data).files.some((file) => file.content === GROWING), 'the copy holds the editor\'s text');
  }

  await page.evaluate(() => window._editorInstance.setValue('اطبع("بعد")'));
  await pressRun(page);
  const next = await terminalLines(page);
  assert.equal(next[0].text, 'بعد', JSON.stringify(next));
  assert.match(next[1].text, /^تم التنفيذ في /);
  const watches = await watchCalls(page);
  assert.deepEqual(watches.slice(-2).map((c) => c.args.phase), ['start', 'end']);
  assert.notEqual(watches.at(-1).args.run, start.args.run, 'each run has its own number');
});

test('without a host the request stops nothing and the runner calls no host', async (t) => {
  const page = await openApp(t, { bridge: false });
  const result = await page.evaluate(async (name) => {
    const pending = window.brython_run('import time\nt = time.time()\nwhile time.time() - t < 0.5:\n    pass\nprint("done")');
    for (const run of ['1', '2', '3']) window.dispatchEvent(new CustomEvent(name, { detail: { run, allowanceMiB: 1 } }));
    return JSON.parse(JSON.stringify(await pending));
  }, STOP_EVENT);
  assert.equal(result.stdout, 'done\n', JSON.stringify(result));
  assert.equal('error' in result, false);
});

// The page's heap figure, played by a stand-in the test sets: high, as a stopped endless loop
// leaves it in a plain browser.
function standInHeap() {
  window.__heapBytes = 0;
  Object.defineProperty(performance, 'memory', { configurable: true, get: () => ({ usedJSHeapSize: window.__heapBytes }) });
}

test('a page heap left high before a run is not the run\'s doing; growth past the limit is, in Arabic', async (t) => {
  const page = await openPage(t, session, { open: false, initScripts: [standInHeap] });
  await page.goto(session.url('/index.html'), { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction(() => typeof window.brython_run === 'function');
  const run = (heapAtEnd) => page.evaluate(async (end) => {
    window.__heapBytes = 300 * 1024 * 1024;
    const pending = window.brython_run('print("x")');
    // The run reads the figure at its start at once; its end reads the figure set here.
    window.__heapBytes = end;
    return JSON.parse(JSON.stringify(await pending));
  }, heapAtEnd);
  const MiB = 1024 * 1024;
  const kept = await run(300 * MiB + MiB);
  assert.equal(kept.stdout, 'x\n', JSON.stringify(kept));
  assert.equal('error' in kept, false, JSON.stringify(kept));
  const grown = await run(300 * MiB + 65 * MiB);
  assert.equal(grown.error, 'تم تجاوز حد الذاكرة 64MB وإيقاف التنفيذ.', JSON.stringify(grown));
});
