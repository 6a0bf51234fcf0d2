// The runner's page-thread engine, used in a plain browser without Worker or
// SharedArrayBuffer: the same results, input() through the prompt, and the stops at the
// refused question and at the time limit, which a bare except in the program cannot swallow;
// each run on the interpreter's own streams.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sharedPage } from '../support/harness.mjs';
import {
  QUESTION_LIMITS, TEST_LIMITS, expectedReport, openRunnerPage, run,
  answerWith,
} from '../support/runner-page.mjs';

let page;
sharedPage(async (t, session) => { page = await openRunnerPage(t, session, { removeWorker: true }); });


test('runs on the page thread with the same results', async () => {
  assert.deepEqual(await page.evaluate(() => [typeof Worker, typeof SharedArrayBuffer]), ['undefined', 'undefined']);
  await answerWith(page, async (dialog) => (dialog.type() === 'prompt' ? dialog.accept('42') : dialog.dismiss()));
  const result = await run(page, 'n = input("n? ")\nprint(int(n) + 1)\nimport sys\nsys.stdout.write("tail")');
  assert.equal(result.stdout, '43\ntail');
  assert.equal(result.stderr, '');
  assert.match(result.result.__name__, /^python_script_/);
  assert.deepEqual(page.dialogs, [{ type: 'prompt', message: 'n? ' }]);
  const failed = await run(page, 'print(y)');
  assert.equal(failed.errorInfo.type, 'NameError');
  assert.equal(failed.error, await expectedReport(page, failed.errorInfo, 'print(y)'));
  assert.equal((await run(page, 'exit()')).stderr, '');
  // The page's console is whole again after a run.
  assert.equal(await page.evaluate(() => console.log.toString().includes('[native code]')), true);
  // One interpreter serves every run here: a program's redirected streams end with it.
  await run(page, 'import sys, io\nsys.stdout = None\nsys.stderr = io.StringIO()');
  const next = await run(page, 'import sys\nprint("heard")\nprint("also", file=sys.stderr)');
  assert.deepEqual([next.stdout, next.stderr], ['heard\n', await page.evaluate(() => window.ErrorFormatter.translateMessage('also\n'))]);
});

const stops = [
  {
    name: 'refused at the question',
    answer: 'dismiss',
    message: 'أوقف المستخدم التنفيذ بعد 5 ثوان.',
    source: 'print("start")\nwhile True:\n    pass',
  },
  {
    name: 'at the time limit, through a bare except',
    answer: 'accept',
    message: 'تجاوز التنفيذ حد 60 ثانية وتم إيقافه.',
    source: 'caught = 0\nprint("start")\nwhile True:\n    try:\n        while True:\n            pass\n    except:\n        caught += 1\n        print("swallowed")',
  },
];
for (const { name, answer, message, source } of stops) {
  test(`stopped ${name}`, async () => {
    await answerWith(page, async (dialog) => dialog[answer](), answer === 'accept' ? TEST_LIMITS : QUESTION_LIMITS);
    const started = Date.now();
    const result = await run(page, source);
    assert.equal(result.errorInfo.type, 'Error');
    assert.equal(result.errorInfo.message, message);
    assert.equal(result.error, await expectedReport(page, result.errorInfo, source));
    assert.equal(result.stdout, 'start\n');
    assert.deepEqual(page.dialogs.map((d) => d.type), ['confirm']);
    if (answer === 'accept') assert.ok(Date.now() - started >= TEST_LIMITS.timeLimitMs);
    // The stop does not linger into the next run.
    assert.equal((await run(page, 'try:\n    pass\nexcept:\n    pass\nprint("after")')).stdout, 'after\n');
  });
}
