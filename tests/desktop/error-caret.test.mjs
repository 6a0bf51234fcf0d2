// The caret of a syntax error in the real window: for the course's table of errors, run
// through the Run button in both editor directions, the centre of the "^" lies within the box
// WebKit draws for the faulty character on the terminal's code line (past the line's end:
// where the next character would stand).
import assert from 'node:assert/strict';
import { CARET_ERRORS, caretFault, caretRunEnded, measureCaret, startCaretRun } from '../../web/tests/support/error-caret-cases.mjs';
import { after, before, openProgram, startDesktop, test, waitFor } from './support.mjs';

let desktop;
before(async () => { desktop = await startDesktop(); });
after(async () => { await desktop?.close(); });

const READY = '!!window._editorInstance && typeof window.brython_run === "function"';

async function clickElement(session, selector) {
  const found = await session.call('POST', '/element', { using: 'css selector', value: selector });
  await session.call('POST', `/element/${Object.values(found)[0]}/click`, {});
}

// One program of the table through the Run button, and its report as measured in the page.
async function runAndMeasure(session, [, code, fault]) {
  await session.execute(`(${startCaretRun})(arguments[0]);`, code);
  await waitFor(() => session.execute(`return (${caretRunEnded})();`), { what: 'the run to end', timeout: 120000 });
  return session.executeAsync(`const done = arguments[arguments.length - 1];
    (${measureCaret})(arguments[0]).then(done, (error) => done({ report: [String(error)] }));`, { code, fault });
}

for (const direction of ['rtl', 'ltr']) {
  test(`the caret's centre lies within the faulty character in the real window, editor ${direction}`, async (t) => {
    const { session } = await openProgram(desktop, t, { ready: READY, timeout: 120000 });
    if (direction === 'ltr') await clickElement(session, '#toggle-direction-btn');
    assert.equal(await session.execute('return document.getElementById("center-area").classList.contains("ltr-mode")'), direction === 'ltr');
    const faults = [];
    for (const error of CARET_ERRORS) {
      const found = caretFault(error, await runAndMeasure(session, error));
      if (found) faults.push(found);
    }
    assert.deepEqual(faults, []);
  });
}
