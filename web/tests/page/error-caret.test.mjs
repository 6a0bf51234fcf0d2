// The caret of a syntax error stands under the faulty character as the terminal draws it:
// for a table of the course's errors, run through the Run button in both editor directions,
// the centre of the "^" lies within the drawn box of the character the report points at
// (past the line's end: where the next character would stand).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { CARET_ERRORS, caretFault, caretRunEnded, measureCaret, startCaretRun } from '../support/error-caret-cases.mjs';
import { startSession } from '../support/harness.mjs';
import { openRunnerPage } from '../support/runner-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

for (const direction of ['rtl', 'ltr']) {
  test(`the caret's centre lies within the faulty character, editor ${direction}`, async (t) => {
    const page = await openRunnerPage(t, session);
    await page.waitForFunction(() => window._editorInstance && typeof window.brython_run === 'function');
    if (direction === 'ltr') await page.click('#toggle-direction-btn');
    const faults = [];
    for (const error of CARET_ERRORS) {
      const [, code, fault] = error;
      await page.evaluate(startCaretRun, code);
      await page.waitForFunction(caretRunEnded, null, { timeout: 120000 });
      const found = caretFault(error, await page.evaluate(measureCaret, { code, fault }));
      if (found) faults.push(found);
    }
    assert.deepEqual(faults, []);
  });
}
