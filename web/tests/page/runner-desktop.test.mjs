// The runner beside the host bridge (the desktop program): learner code in the worker cannot
// reach the bridge, and without a worker no program runs at all.
import assert from 'node:assert/strict';
import { after, before, bridgeCalls, startSession, test } from '../support/harness.mjs';
import { openRunnerPage, run } from '../support/runner-page.mjs';

// The runner's own calls (the memory watch around each run) are not the learner's.
const learnerReachableCalls = async (page) => (await bridgeCalls(page)).filter((call) => call.cmd !== 'watch_run_memory');

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('learner code cannot reach window.hostBridge', async (t) => {
  const page = await openRunnerPage(t, session, { bridge: true });
  const source = [
    'found = []',
    'try:',
    '    from browser import window',
    '    found.append(window.hostBridge)',
    'except Exception:',
    '    pass',
    'from browser import self as scope',
    'found.append(hasattr(scope, "hostBridge"))',
    'import javascript',
    'found.append(javascript.this())',
    'print(found)',
  ].join('\n');
  const result = await run(page, source);
  assert.equal(result.stdout, '[False, None]\n');
  const before_ = (await learnerReachableCalls(page)).length;
  await run(page, 'from browser import self as scope\ntry:\n    scope.hostBridge.core.invoke("show_window")\nexcept Exception:\n    print("no bridge")');
  assert.equal((await learnerReachableCalls(page)).length, before_);
});

test('with the bridge and no worker, runs fail with a clear Arabic error', async (t) => {
  const page = await openRunnerPage(t, session, { bridge: true, removeWorker: true });
  const result = await run(page, 'import javascript\nprint("ran")');
  assert.equal(result.errorInfo.type, 'Error');
  assert.equal(result.errorInfo.message, 'تعذر بدء محرك التشغيل المعزول، لذلك لم يشغل البرنامج. السبب: لا تتيح هذه الصفحة عاملا معزولا يشغل البرنامج.');
  assert.equal(result.stdout, '');
  assert.equal('result' in result, false);
  const onPage = await page.evaluate(() => ({
    runtime: typeof window.__BRYTHON__,
    scripts: [...document.scripts].map((s) => s.src).filter((src) => src.includes('brython')),
  }));
  assert.deepEqual(onPage, { runtime: 'undefined', scripts: [] }, 'nothing can run on the page thread: it holds no interpreter');
});
