// time.sleep() through the Run button, with the page's clock owned by the test: what the
// program printed before it is on screen during the wait, and the run's clock goes on while it
// sleeps, so the 5-second question and the 60-second limit come during a sleep and stop it;
// a short sleep ends and the program goes on. The worker's own time is the machine's.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { answerWith, openRunnerPage } from '../support/runner-page.mjs';

// The page's own limits; the worker may take minutes to load on a loaded machine.
const LIMITS = { confirmMs: 5000, timeLimitMs: 60000, workerStartMs: 600000 };
const RUN_BUTTON_DELAY_MS = 500;
const REFUSED = 'أوقف المستخدم التنفيذ بعد 5 ثوان.';
const TIME_LIMIT = 'تجاوز التنفيذ حد 60 ثانية وتم إيقافه.';

let page;
sharedPage(async (t, session) => {
  page = await openRunnerPage(t, session, { limits: LIMITS, pausedClock: true });
  await page.waitForFunction(() => Boolean(window._editorInstance));
});

const terminalText = () => page.evaluate(() => document.getElementById('terminal-content').textContent);
const running = () => page.evaluate(() => window.brython_run.busy());

// Sets the program and presses Run; the button's delay passes on the page's clock.
async function pressRun(code) {
  await page.evaluate((text) => window._editorInstance.setValue(text), code);
  await page.click('#run-terminal-btn');
  await page.clock.runFor(RUN_BUTTON_DELAY_MS);
}

// Until the run is under way and the terminal shows text while it is.
async function whileRunningShown(text) {
  await page.waitForFunction((wanted) => window.brython_run.busy()
    && document.getElementById('terminal-content').textContent.includes(wanted), text);
}

const LONG_SLEEP = 'اطبع("قبل")\nاستورد time\ntime.sleep(600)\nاطبع("أخيرا")';

test('what was printed before a sleep is shown during it; refused at the question, the run stops with it', async () => {
  await answerWith(page, async (dialog) => dialog.dismiss(), LIMITS);
  await pressRun(LONG_SLEEP);
  await whileRunningShown('قبل');
  await page.clock.runFor(LIMITS.confirmMs);
  await page.waitForFunction(() => !window.brython_run.busy());
  assert.deepEqual(page.dialogs.map((dialog) => dialog.type), ['confirm']);
  const shown = await terminalText();
  assert.ok(shown.includes('قبل') && shown.includes(REFUSED), shown);
  assert.equal(shown.includes('أخيرا'), false, shown);
});

test('a program let go on at the question is stopped at the limit while it sleeps', async () => {
  await answerWith(page, async (dialog) => dialog.accept(), LIMITS);
  await pressRun(LONG_SLEEP);
  await whileRunningShown('قبل');
  await page.clock.runFor(LIMITS.confirmMs);
  assert.equal(await running(), true, 'going on after the question');
  await page.clock.runFor(LIMITS.timeLimitMs - LIMITS.confirmMs);
  await page.waitForFunction(() => !window.brython_run.busy());
  const shown = await terminalText();
  assert.ok(shown.includes('قبل') && shown.includes(TIME_LIMIT), shown);
  assert.equal(shown.includes('أخيرا'), false, shown);
});

test('a short sleep ends and the program goes on to its end', async () => {
  await answerWith(page, async (dialog) => dialog.dismiss(), LIMITS);
  await pressRun('استورد time\nلكل i في نطاق(3):\n    اطبع(i)\n    time.sleep(0.05)\nاطبع("انتهى")');
  await page.waitForFunction(() => !window.brython_run.busy() && /انتهى/.test(document.getElementById('terminal-content').textContent));
  assert.deepEqual(page.dialogs, []);
  const output = await page.evaluate(() => document.getElementById('terminal-content').firstElementChild.textContent);
  assert.equal(output, '0\n1\n2\nانتهى');
});
