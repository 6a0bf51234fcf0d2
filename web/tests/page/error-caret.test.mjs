// The caret of a syntax error stands under the faulty character as the terminal draws it:
// for a table of the course's errors, run through the Run button in both editor directions,
// the centre of the "^" lies within the drawn box of the character the report points at
// (past the line's end: where the next character would stand).
import assert from 'node:assert/strict';
import { CARET_ERRORS, caretFault, caretRunEnded, measureCaret, startCaretRun } from '../support/error-caret-cases.mjs';
import { sharedPage, test } from '../support/harness.mjs';
import { openRunnerPage } from '../support/runner-page.mjs';

// One page for both directions: the interpreter loads once.
let page;
sharedPage(async (t, session) => {
  page = await openRunnerPage(t, session);
  await page.waitForFunction(() => window._editorInstance && typeof window.brython_run === 'function');
});

for (const direction of ['rtl', 'ltr']) {
  test(`the caret's centre lies within the faulty character, editor ${direction}`, async () => {
    // The direction set through the toggle, as a learner sets it.
    if (await page.evaluate(() => window._editorInstance.getOption('direction')) !== direction) await page.click('#toggle-direction-btn');
    assert.equal(await page.evaluate(() => window._editorInstance.getOption('direction')), direction);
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
