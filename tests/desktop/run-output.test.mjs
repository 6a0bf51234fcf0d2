// A program that prints without end, or asks without end, in the real program: the flood is
// taken at a pace the page bears, so the page answers clicks throughout, the time limit stops
// the run, the web process grows by a bounded amount and the terminal holds the first and
// last lines with the count of those left out; «إلغاء» at the question gives back the Run
// button with the stop's reason on screen, a sleep's too, after what was printed before it was
// shown during it; a loop of prompts cancelled one after another comes to the question, which
// ends the run.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, openProgram, startDesktop, test, waitFor } from './support.mjs';
import { processTree } from './processes.mjs';

const FLOOD = 'طالما صحيح:\n    اطبع(1)';
const TIME_LIMIT_LINE = 'تجاوز التنفيذ حد 60 ثانية وتم إيقافه.';
const REFUSED_LINE = 'أوقف المستخدم التنفيذ بعد 5 ثوان.';
const OMITTED_LINE = /^\.\.\. أسطر محذوفة من وسط المخرجات: \d+ \.\.\.$/;

const hooks = mkdtempSync(join(tmpdir(), 'zamlora-run-output-'));
after(() => rmSync(hooks, { recursive: true, force: true }));

// A display and driver of its own, its dialogs answered from `answers` (one line each; once
// they run out a dialog is cancelled) and recorded in the log returned.
async function desktopAnswering(t, name, answers) {
  const answerFile = join(hooks, `${name}-answers`);
  const log = join(hooks, `${name}-log`);
  writeFileSync(answerFile, answers);
  const desktop = await startDesktop({ env: { ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS: answerFile, ZAMLORA_TEST_SCRIPT_DIALOG_LOG: log } });
  t.after(() => desktop.close());
  const dialogs = () => {
    try {
      return readFileSync(log, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
    } catch {
      return [];
    }
  };
  return { desktop, dialogs };
}

function webResidentMiB(root) {
  let kib = 0;
  for (const pid of processTree(root).slice(1)) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('WebKitWebProcess')) continue;
      kib += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1] ?? 0);
    } catch { /* ended meanwhile */ }
  }
  return kib / 1024;
}

async function elementId(session, selector) {
  const found = await session.call('POST', '/element', { using: 'css selector', value: selector });
  return Object.values(found)[0];
}

async function pressRun(session) {
  await session.call('POST', `/element/${await elementId(session, '#run-terminal-btn')}/click`, {});
}

const running = (session) => session.execute('return document.getElementById("run-terminal-btn").classList.contains("loading")');

// The terminal's lines, and whether the last error line is inside the terminal's view.
const terminalState = (session) => session.execute(`const host = document.getElementById('terminal-content');
  const lines = [...host.children];
  const errors = lines.filter((line) => line.classList.contains('error'));
  const last = errors.at(-1);
  const inView = (el) => { const a = el.getBoundingClientRect(); const b = host.getBoundingClientRect(); return a.top >= b.top - 1 && a.bottom <= b.bottom + 1; };
  return {
    kinds: lines.map((line) => line.className),
    omitted: host.querySelector('.terminal-omitted')?.textContent ?? null,
    text: host.textContent,
    length: host.textContent.length,
    reasonInView: last ? inView(last) : false,
    button: { loading: document.getElementById('run-terminal-btn').classList.contains('loading'), disabled: document.getElementById('run-terminal-btn').disabled },
  };`);

test('a flood of output: clicks answered throughout, stopped by the time limit, memory and terminal bounded', async (t) => {
  const { desktop } = await desktopAnswering(t, 'flood', 'ok\n');
  const { session, window } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  await session.execute(`window.__runnerTestLimits = { confirmMs: 1000, timeLimitMs: 30000 };
    window.__clicks = 0;
    document.getElementById('terminal-content').addEventListener('click', () => { window.__clicks += 1; });
    // The longest the page went without a task of its own, for the figure told below.
    window.__longestGap = 0;
    window.__longGaps = []; // [ms from the end of the run (negative: before it), length]
    window.__runEndedAt = null;
    let lastBeat = performance.now();
    const beat = new MessageChannel();
    const button = document.getElementById('run-terminal-btn');
    beat.port1.onmessage = () => {
      const now = performance.now();
      window.__longestGap = Math.max(window.__longestGap, now - lastBeat);
      if (now - lastBeat > 200) window.__longGaps.push([lastBeat, Math.round(now - lastBeat)]);
      if (window.__runEndedAt === null && window.__clicks > 0 && !button.classList.contains('loading')) window.__runEndedAt = now;
      lastBeat = now;
      setTimeout(() => beat.port2.postMessage(0), 4);
    };
    beat.port2.postMessage(0);`);
  const before = webResidentMiB(window.pid);
  let peak = before;
  await session.execute('window._editorInstance.setValue(arguments[0])', FLOOD);
  await pressRun(session);
  await waitFor(() => running(session), { what: 'the run to start' });
  // Clicks while the run floods: each is answered before the next, the run still going.
  const terminal = await elementId(session, '#terminal-content');
  let answeredWhileRunning = 0;
  while (await running(session)) {
    peak = Math.max(peak, webResidentMiB(window.pid));
    await session.call('POST', `/element/${terminal}/click`, {});
    const clicks = await session.execute('return window.__clicks');
    if (await running(session)) answeredWhileRunning = clicks;
    if (answeredWhileRunning >= 200) break;
  }
  const shown = await waitFor(async () => {
    peak = Math.max(peak, webResidentMiB(window.pid));
    const state = await terminalState(session);
    return state.text.includes(TIME_LIMIT_LINE) && state;
  }, { what: 'the time-limit stop', timeout: 120000, interval: 200 });
  const { longestGap, longGaps } = await session.execute(`return { longestGap: window.__longestGap,
    longGaps: window.__longGaps.map(([at, ms]) => [Math.round(at - (window.__runEndedAt ?? at)), ms]) };`);
  t.diagnostic(`clicks answered while it ran: ${answeredWhileRunning}; web processes grew by ${Math.round(peak - before)} MiB; longest the page was held: ${Math.round(longestGap)} ms; holds over 200 ms [ms from the run's end, length]: ${JSON.stringify(longGaps)}`);
  assert.ok(answeredWhileRunning >= 1, `clicks answered while the program ran: ${answeredWhileRunning}`);
  assert.ok(peak - before < 300, `the web processes grew by ${Math.round(peak - before)} MiB`);
  assert.match(shown.omitted ?? '', OMITTED_LINE);
  assert.ok(shown.length < 4 * 1024 * 1024, `the terminal holds ${shown.length} characters`);
  assert.equal(shown.reasonInView, true, 'the stop\'s reason is on screen');
  assert.deepEqual(shown.button, { loading: false, disabled: false });
});

test('«إلغاء» at the question gives the Run button back with the reason on screen', async (t) => {
  const { desktop, dialogs } = await desktopAnswering(t, 'refuse', 'cancel\n');
  const { session } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  await session.execute('window.__runnerTestLimits = { confirmMs: 3000, timeLimitMs: 60000 };');
  await session.execute('window._editorInstance.setValue(arguments[0])', FLOOD);
  await pressRun(session);
  const shown = await waitFor(async () => {
    const state = await terminalState(session);
    return state.text.includes(REFUSED_LINE) && state;
  }, { what: 'the refusal stop', timeout: 120000, interval: 200 });
  assert.deepEqual(shown.button, { loading: false, disabled: false });
  assert.equal(shown.reasonInView, true);
  assert.deepEqual(dialogs().map((d) => d.kind), ['confirm']);
  // The editor takes a key at once.
  await session.execute('window._editorInstance.focus(); window._editorInstance.replaceSelection("#")');
  assert.ok((await session.execute('return window._editorInstance.getValue()')).includes('#'));
});

test('what a program printed before a sleep is shown during it; «إلغاء» at the question ends the sleep', async (t) => {
  const { desktop, dialogs } = await desktopAnswering(t, 'sleep', 'cancel\n');
  const { session } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  // Long enough before the question for the check of the text while the sleep goes on.
  await session.execute('window.__runnerTestLimits = { confirmMs: 20000, timeLimitMs: 60000 };');
  await session.execute('window._editorInstance.setValue(arguments[0])', 'اطبع("قبل النوم")\nاستورد time\ntime.sleep(600)\nاطبع("أخيرا")');
  await pressRun(session);
  await waitFor(async () => (await running(session)) && (await terminalState(session)).text.includes('قبل النوم'),
    { what: 'the text before the sleep, shown while it runs', timeout: 120000, interval: 200 });
  assert.deepEqual(dialogs(), [], 'before the question');
  const shown = await waitFor(async () => {
    const state = await terminalState(session);
    return state.text.includes(REFUSED_LINE) && state;
  }, { what: 'the refusal stop', timeout: 120000, interval: 200 });
  assert.ok(shown.text.startsWith('قبل النوم') && !shown.text.includes('أخيرا'), shown.text);
  assert.deepEqual(dialogs().map((d) => d.kind), ['confirm']);
  assert.deepEqual(shown.button, { loading: false, disabled: false });
});

test('a loop of prompts cancelled one after another comes to the question, and the run ends', async (t) => {
  // No answers: every dialog is cancelled at once, the question too.
  const { desktop, dialogs } = await desktopAnswering(t, 'prompts', '');
  const { session } = await openProgram(desktop, t, { ready: '!!window._editorInstance', timeout: 60000 });
  const program = 'اطبع("قبل السؤال")\nطالما صحيح:\n    س = ادخل("اكتب رقما")';
  // A learner takes a second for each «إلغاء» (the hook alone would answer at once): that
  // time counts, so the question comes by the third prompt at the latest.
  await session.execute(`window.__runnerTestLimits = { confirmMs: 3000, timeLimitMs: 60000 };
    const ask = window.prompt;
    window.prompt = (...args) => {
      const until = performance.now() + 1000;
      while (performance.now() < until) { /* the learner reads the prompt */ }
      return ask.apply(window, args);
    };`);
  await session.execute('window._editorInstance.setValue(arguments[0])', program);
  await pressRun(session);
  const shown = await waitFor(async () => {
    const state = await terminalState(session);
    return state.text.includes(REFUSED_LINE) && state;
  }, { what: 'the run to end at the question', timeout: 120000, interval: 200 });
  const kinds = dialogs().map((d) => d.kind);
  const prompts = kinds.filter((kind) => kind === 'prompt').length;
  assert.ok(prompts >= 1 && prompts <= 3, JSON.stringify(kinds));
  assert.deepEqual(kinds.slice(prompts), ['confirm']);
  assert.ok(shown.text.startsWith('قبل السؤال'), shown.text);
  assert.deepEqual(shown.button, { loading: false, disabled: false });
});
