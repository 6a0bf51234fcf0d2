// Very long lines in the real program: programs that raise an error carrying a long value, miss
// a bracket on a very long line, or print one very long line end, show their whole text in the
// terminal, and leave the page answering throughout; a one-line document of 1 MB opens and
// takes a key. Should a loaded machine reach the 5-second question, it is answered to go on.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { KEPT_HEAD_UNITS, KEPT_TAIL_UNITS } from '../../web/src/runner/output-keeper.js';
import { omittedLinesText } from '../../web/src/workbench/terminal/terminal.js';
import { after, before, openProgram, startDesktop, test, waitFor } from './support.mjs';

const hooks = mkdtempSync(join(tmpdir(), 'zamlora-long-lines-'));
let desktop;
let session;
const cleanups = [];
before(async () => {
  const answers = join(hooks, 'dialog-answers');
  writeFileSync(answers, 'ok\n'.repeat(50));
  desktop = await startDesktop({
    env: { ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS: answers, ZAMLORA_TEST_SCRIPT_DIALOG_LOG: join(hooks, 'dialog-log') },
  });
  ({ session } = await openProgram(desktop, { after: (fn) => cleanups.push(fn) }, { ready: '!!window._editorInstance', timeout: 120000 }));
});
after(async () => {
  for (const cleanup of cleanups) await cleanup();
  await desktop?.close();
  rmSync(hooks, { recursive: true, force: true });
});

async function pressRun() {
  const button = await session.call('POST', '/element', { using: 'css selector', value: '#run-terminal-btn' });
  await session.call('POST', `/element/${Object.values(button)[0]}/click`, {});
}

// Runs the program and asks the page a question after another until the run has ended: the
// page must answer each (a page held by a long line would leave the driver waiting), and the
// run must end. Returns the terminal's text and how many answers came while it ran.
async function run(program) {
  await waitFor(() => session.execute('return !document.getElementById("run-terminal-btn").disabled'), { what: 'the Run button' });
  await session.execute('window._editorInstance.setValue(arguments[0]); document.getElementById("terminal-content").replaceChildren()', program);
  await pressRun();
  let answers = 0;
  await waitFor(async () => {
    const state = await session.execute(`const button = document.getElementById('run-terminal-btn');
      return { running: button.classList.contains('loading'), shown: document.getElementById('terminal-content').children.length };`);
    answers += 1;
    return !state.running && state.shown > 0;
  }, { what: 'the run to end', timeout: 240000, interval: 100 });
  const text = await session.execute('return document.getElementById("terminal-content").textContent');
  return { text, answers };
}

const words = Array.from({ length: 20000 }, (_, i) => `كلمة${i}`).join(' ');
const cases = [
  ['an error carrying 300,000 characters', 'raise ValueError("a" * 300000)', (text) => text.includes(`خطأ في القيمة: ${'a'.repeat(300000)}`)],
  ['a value of 100,000 characters missing from a list', '[1, 2].index("a" * 100000)', (text) => text.includes(`${'a'.repeat(100000)}`)],
  ['a missing bracket on a 20,000-word line', `اطبع("${words}"`, (text) => text.includes(words) && text.includes('لم يغلق')],
  ['a list of 100,000 numbers', 'اطبع(list(range(100000)))', (text) => text.includes(`[${Array.from({ length: 100000 }, (_, i) => i).join(', ')}]`)],
  // Past what a run keeps of its output: its first and last parts, the cut marked between them
  // (the last unit kept is the line's end).
  ['one line of 10 MB', 'اطبع("a" * 10000000)', (text) => {
    const [head, tail] = text.split(omittedLinesText(0));
    return tail !== undefined && head.endsWith('a'.repeat(KEPT_HEAD_UNITS)) && tail.startsWith('a'.repeat(KEPT_TAIL_UNITS - 1));
  }],
];

for (const [name, program, shows] of cases) {
  test(`${name}: the run ends, the page answers, the terminal holds the text the run keeps`, async (t) => {
    const { text, answers } = await run(program);
    assert.ok(answers > 0);
    t.diagnostic(`${answers} answers from the press of Run to the outcome shown`);
    assert.ok(shows(text), `${text.length} characters: ${text.slice(0, 200)}`);
    // The page answers after the run too, with the long text still drawn.
    assert.equal(await session.execute('return document.getElementById("run-terminal-btn").disabled'), false);
  });
}

test('a one-line document of 1 MB opens, takes a key and keeps every character', async () => {
  const line = `بيانات = [${Array.from({ length: 200000 }, (_, i) => String(i % 1000)).join(', ')}]`.slice(0, 1024 * 1024);
  await session.execute('window._editorInstance.setValue(arguments[0])', line);
  await session.execute(`const editor = window._editorInstance;
    editor.setCursor({ line: 0, ch: 5 });
    editor.replaceSelection('7', 'end', '+input');`);
  const state = await session.execute(`const editor = window._editorInstance;
    return { length: editor.getValue().length, mark: !!document.querySelector('.CodeMirror .cm-long-line-mark') };`);
  assert.deepEqual(state, { length: line.length + 1, mark: true });
});
