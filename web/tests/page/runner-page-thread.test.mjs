// The runner's page-thread engine, used in a plain browser without Worker or
// SharedArrayBuffer: the same results, input() through the prompt, and the stops at the
// refused question and at the time limit, which a bare except in the program cannot swallow;
// each run on the interpreter's own streams, as __main__; what the streams wrote is shown up to
// a stop, and the interpreter's console lines are not output.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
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
  assert.equal(result.result.__name__, '__main__');
  assert.deepEqual(page.dialogs, [{ type: 'prompt', message: 'n? ' }]);
  const failed = await run(page, 'print(y)');
  assert.equal(failed.errorInfo.type, 'NameError');
  assert.equal(failed.error, await expectedReport(page, failed.errorInfo, 'print(y)'));
  assert.equal((await run(page, 'exit()')).stderr, '');
  // The program is __main__; the interpreter's own console line on the way (a method made of
  // an object) is not its output.
  const guarded = await run(page, 'import types\nclass C:\n    def __call__(self, *args):\n        return args\nif __name__ == "__main__":\n    print(__name__, types.MethodType(C(), 5)())');
  assert.deepEqual([guarded.stdout, guarded.result?.__name__], ['__main__ (5,)\n', '__main__'], JSON.stringify(guarded));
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
    source: 'import sys\nsys.stdout.write("start\\n")\nwhile True:\n    pass',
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
