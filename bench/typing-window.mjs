// What a learner feels in the real window (the program under Xvfb, driven by WebKitWebDriver,
// WebKit drawing as it does on this machine), side by side with a plain CodeMirror page (the
// program's own copy of the library, its Python mode and line numbers) written over the page
// of a second session of the program, so in the same kind of web view. Each session has a
// display of its own and their steps alternate key by key, so both meet the machine's load alike:
//   key -> next frame at 100, 1,000 and 30,000 lines, lesson l01's missions open (real key
//     presses through the driver; from the key event's time stamp to the end of the next frame)
//   the same in a one-line 1 MB document (a data list) against a 100-line one, in the program
//   a lesson page opened (every lesson, l01 to l20): from the call the card's click makes to the
//     end of the frame after its model code's viewer and gutter are in
//   a 1 MB file opened (Ctrl+O, the dialog answered at once): the press to the frame after the
//     text is in the editor; the plain page reads the same file through the host and sets it;
//     three times each, alternately, with the CPU time
//   1,000,000 printed lines: the longest task of the page from the Run press until the page is
//     idle after the outcome shows (a 5 ms timer's longest gap, less its own period)
//   the emergency copy with a 1 MB document open, after an edit: the longest task from the copy
//     asked for (as at unload, the same work as the timed copy after a change) until the host
//     has written it; then a whole 30-second period with nothing changed, which writes no copy
// The plain page's editor has the program's editor's size, direction and line wrapping, and its
// lines the program's code font and text settings, so both lay out and paint the same text.
// Beside the times, the CPU time the program's processes spent on each key and each lesson page
// (the kernel's count): on a loaded machine the times say little, the CPU time still compares
// builds. Prints medians beside the load average; the goals (judged on a quiet machine, load under 2):
//   key -> next frame <= 33 ms and within 1.2 x the plain page at each size; in the one-line
//   1 MB document within 3 x the 100-line one
//   every lesson page <= 150 ms; no task over 100 ms at the end of the long run; 1 MB file
//   within 1.2 x the plain page; no task over 50 ms for the emergency copy
// and exits non-zero when one is missed.
// Usage: node bench/typing-window.mjs [keys per size, default 9] [--program=PATH] [--compare=PATH]
//   [--only=WORDS]   (after scripts/build.sh); --only=keys,line,lessons,file,run,copy picks parts;
//   --compare adds another build of the program, measured alternately with the first (to
//   weigh a change of the host, such as WebKit's compositing, on the same load); with
//   --compare-style=CSS that build's page gets the extra style sheet (to weigh a change of the
//   style sheets without a build); --sizes=100,1000 picks the documents typed in; --opens=N
//   opens the 1 MB file N times (default 3), and the opening's steps are printed beside it.
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { processTree } from '../tests/desktop/processes.mjs';
import { findProgramWindow, programPath, processAlive, Session, startDesktop, waitFor } from '../tests/desktop/support.mjs';
import { learnerDocument } from './learner-document.mjs';
import { median } from './median.mjs';

const options = { keys: 9, opens: 3, program: programPath, compare: '', compareStyle: '', sizes: [100, 1000, 30000], only: ['keys', 'line', 'lessons', 'file', 'run', 'copy'] };
for (const arg of process.argv.slice(2)) {
  const [name, value] = arg.split('=');
  if (/^\d+$/.test(arg)) options.keys = Number(arg);
  else if (name === '--program') options.program = value;
  else if (name === '--compare') options.compare = value;
  else if (name === '--compare-style') options.compareStyle = arg.slice(name.length + 1);
  else if (name === '--sizes') options.sizes = value.split(',').map(Number);
  else if (name === '--only') options.only = value.split(',');
  else if (name === '--opens') options.opens = Number(value);
  else throw new Error(`unknown argument ${arg}`);
}
const FRAME_GOAL_MS = 33;
const FRAME_RATIO_GOAL = 1.2;
const LESSON_GOAL_MS = 150;
const TASK_GOAL_MS = 100;
const COPY_TASK_GOAL_MS = 50;
const FILE_RATIO_GOAL = 1.2;
const LINE_RATIO_GOAL = 3;
const dataLine = Array.from({ length: 200000 }, (_, i) => String((i * 7919) % 100000)).join(', ');
const ONE_LINE_DOCUMENT = `بيانات = [${dataLine}]`.slice(0, 1024 * 1024);
const LESSONS = Array.from({ length: 20 }, (_, i) => `l${String(i + 1).padStart(2, '0')}`);
const LESSON_OPENS = 5;
const PRINTS = 'لكل ع في نطاق(1000000):\n    اطبع(ع)';
const TIMER_MS = 5;

const load = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// The CPU time all the program's processes (the window's, the web and network processes) have
// had so far, in ms, from the kernel's per-thread counts: the work a step costs, which a loaded
// machine changes much less than the time it takes.
function cpuMs(pid) {
  let total = 0;
  for (const process of processTree(pid)) {
    let threads = [];
    try {
      threads = readdirSync(`/proc/${process}/task`);
    } catch {
      continue; // gone meanwhile
    }
    for (const thread of threads) {
      try {
        total += Number(readFileSync(`/proc/${process}/task/${thread}/schedstat`, 'utf8').split(' ')[0]) / 1e6;
      } catch {
        // gone meanwhile
      }
    }
  }
  return total;
}

// The CPU time of the web process's main thread, in ms: the page's script, style, layout and
// painting (WebKit draws there without compositing), apart from the host and the file's read.
function pageThreadCpuMs(pid) {
  for (const process of processTree(pid)) {
    try {
      if (!readFileSync(`/proc/${process}/comm`, 'utf8').startsWith('WebKitWebProces')) continue;
      return Number(readFileSync(`/proc/${process}/task/${process}/schedstat`, 'utf8').split(' ')[0]) / 1e6;
    } catch {
      // gone meanwhile
    }
  }
  return 0;
}

// Runs step and answers its figure with the CPU time it cost the program.
async function withCpu(subject, step) {
  const before = cpuMs(subject.window.pid);
  const value = await step();
  return { value, cpu: cpuMs(subject.window.pid) - before };
}

// Lines as the editor benchmarks use, up to the given size in UTF-8 bytes.
function fileOfBytes(bytes) {
  let count = 1000;
  while (Buffer.byteLength(learnerDocument(count)) < bytes) count = Math.ceil(count * 1.1);
  return learnerDocument(count);
}

// Installed in either page (the editor as `window.__benchEditor`): the key probe and the
// time of the end of the frame after now.
const PROBES = `
window.__afterFrame = () => new Promise((resolve) => {
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(performance.now());
    channel.port2.postMessage(null);
  });
});
const editor = window.__benchEditor;
window.__typing = { keys: [], pressed: 0 };
editor.getInputField().addEventListener('keydown', (event) => { window.__typing.pressed = event.timeStamp; }, true);
editor.on('change', () => {
  const probe = window.__typing;
  if (!probe.pressed) return;
  const pressed = probe.pressed;
  probe.pressed = 0;
  const changed = performance.now();
  window.__afterFrame().then((end) => probe.keys.push({ change: changed - pressed, frame: end - pressed }));
});
// Where the time of a file's opening goes, in ms after \`start()\`: the editor's outermost
// operation, its setValue, the script's end (a microtask after the operation), each animation
// frame callback and the end of the first frame after the text is in.
window.__openSteps = () => {
  const steps = { rafs: [] };
  let origin = 0;
  const at = () => performance.now() - origin;
  const kept = { operation: editor.operation, setValue: editor.setValue, raf: window.requestAnimationFrame };
  let depth = 0;
  editor.operation = function operation(f) {
    if (depth === 0 && !('operationStart' in steps)) steps.operationStart = at();
    depth += 1;
    try { return kept.operation.call(this, f); } finally {
      depth -= 1;
      if (depth === 0 && 'setValueEnd' in steps && !('operationEnd' in steps)) {
        steps.operationEnd = at();
        queueMicrotask(() => { steps.scriptEnd = at(); });
      }
    }
  };
  editor.setValue = function setValue(text) {
    if (!('setValueStart' in steps)) steps.setValueStart = at();
    const result = kept.setValue.call(this, text);
    if (!('setValueEnd' in steps)) steps.setValueEnd = at();
    if (!('scriptEnd' in steps) && depth === 0) queueMicrotask(() => { steps.scriptEnd = at(); });
    return result;
  };
  window.requestAnimationFrame = (callback) => kept.raf.call(window, (time) => {
    const begin = at();
    try { callback(time); } finally { if ('setValueEnd' in steps && !('frameEnd' in steps)) steps.rafs.push([begin, at()]); }
  });
  return {
    start(time = performance.now()) { origin = time; },
    finish(end) {
      delete editor.operation; delete editor.setValue;
      window.requestAnimationFrame = kept.raf;
      steps.frameEnd = end - origin;
      return steps;
    },
  };
};`;

// The plain page, written over the program's page in the same view (the old page's timers
// are cleared first so they cost it nothing), its editor of the program's editor's size,
// direction and wrapping, its lines in the program's code font and text settings (`floor`, as
// measured in the program): both shape and paint the same text.
const plainPage = ({ width, height, direction, lineWrapping, text }) => `<!doctype html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="/vendor/fonts.css"><link rel="stylesheet" href="/vendor/codemirror.min.css">
<style>html, body { margin: 0; } .CodeMirror { width: ${width}px; height: ${height}px; }
.CodeMirror, .CodeMirror pre.CodeMirror-line { ${text} }</style></head>
<body><textarea id="editor"></textarea><script src="/vendor/codemirror.min.js"></script>
<script src="/vendor/python.min.js"></script><script>
window.__benchEditor = CodeMirror.fromTextArea(document.getElementById('editor'),
  { mode: 'python', lineNumbers: true, direction: ${JSON.stringify(direction)}, lineWrapping: ${lineWrapping} });
</script></body></html>`;

// The text settings of the program's code lines that the plain page takes.
const TEXT_SETTINGS = ['font-family', 'font-size', 'line-height', 'font-feature-settings', 'font-variant-ligatures', 'font-variant-numeric', 'text-rendering', 'unicode-bidi'];

// The program's editor as the plain page copies it.
const editorFloor = (session) => session.execute(`const editor = window._editorInstance;
  const line = editor.getWrapperElement().querySelector('pre.CodeMirror-line') ?? editor.getWrapperElement();
  const style = getComputedStyle(line);
  const text = arguments[0].map((name) => name + ': ' + style.getPropertyValue(name) + ';').join(' ');
  const box = editor.getWrapperElement().getBoundingClientRect();
  return { width: Math.round(box.width), height: Math.round(box.height), direction: editor.getOption('direction'), lineWrapping: editor.getOption('lineWrapping'), text };`, TEXT_SETTINGS);

async function newSession(desktop, program) {
  const value = await desktop.request('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        browserName: 'zamlora',
        'webkitgtk:browserOptions': { binary: program, args: ['--automation'] },
      },
    },
  }, { timeout: 120000 });
  return new Session(desktop, value.sessionId);
}

async function pressKey(session, key, modifiers = []) {
  const down = modifiers.map((value) => ({ type: 'keyDown', value }));
  const up = modifiers.map((value) => ({ type: 'keyUp', value })).reverse();
  await session.call('POST', '/actions', {
    actions: [{ type: 'key', id: 'keyboard', actions: [...down, { type: 'keyDown', value: key }, { type: 'keyUp', value: key }, ...up] }],
  });
  await session.call('DELETE', '/actions');
}

// Waits until the page's timers run on time again: what the last step left for later is done.
async function settle(session) {
  await session.executeAsync(`const done = arguments[0];
    let last = performance.now(); let calm = 0;
    const tick = () => {
      const now = performance.now();
      calm = now - last < 30 ? calm + 1 : 0;
      last = now;
      if (calm >= 20) done(); else setTimeout(tick, 10);
    };
    setTimeout(tick, 10);`);
}

// A document of `lines` lines, the cursor in its middle.
// `at`: the cursor's place, the middle line's start by default.
async function prepareKeys(session, lines, { text = learnerDocument(lines), at = null } = {}) {
  await session.executeAsync(`const [text, at, done] = arguments;
    const editor = window.__benchEditor;
    editor.setValue(text);
    editor.focus();
    editor.setCursor(at ?? { line: Math.floor(editor.lineCount() / 2), ch: 0 });
    window.__typing.keys = [];
    window.__afterFrame().then(() => done());`, text, at);
}

// One key, once the page is idle; then all the keys' figures so far.
async function typeKey(subject) {
  const { session } = subject;
  await settle(session);
  const before = await session.execute('return window.__typing.keys.length');
  const { cpu } = await withCpu(subject, async () => {
    await pressKey(session, 'a');
    // Waited for in the page: a poll through the driver would cost the program more than the key.
    await session.executeAsync(`const [count, done] = arguments;
      const check = () => (window.__typing.keys.length > count ? done() : setTimeout(check, 5));
      check();`, before);
  });
  (subject.keyCpu ??= []).push(cpu);
}

async function keyFigures(session) {
  const keys = await session.execute('return window.__typing.keys');
  return { frame: keys.map((k) => k.frame), change: keys.map((k) => k.change) };
}

// Ctrl+O with the dialog answering `path`: the press to the frame after the text is in.
async function openFileByKeys(session, path, lines) {
  await session.execute(`const [path, lines] = arguments;
    window.hostBridge.dialog.open = async () => path;
    window.__opened = null;
    window.__openedTold = null;
    let pressed = 0;
    const steps = window.__openSteps();
    document.addEventListener('keydown', (event) => {
      if (!event.ctrlKey || event.code !== 'KeyO' || pressed) return;
      pressed = event.timeStamp;
      steps.start(pressed);
    }, true);
    // Told by the editor, not polled for: a poll's timer would cost this page alone.
    const editor = window._editorInstance;
    const check = () => {
      if (!pressed || editor.lineCount() < lines) return;
      editor.off('change', check);
      window.__afterFrame().then((end) => {
        window.__opened = { ms: end - pressed, steps: steps.finish(end) };
        window.__openedTold?.(window.__opened);
      });
    };
    editor.on('change', check);`, path, lines);
  await pressKey(session, 'o', ['\uE009']);
  // One waiting call, as for the plain page: polls through the driver would each cost the page.
  return session.executeAsync(`const done = arguments[0];
    if (window.__opened) done(window.__opened); else window.__openedTold = done;`);
}

async function openFilePlain(session, path) {
  return session.executeAsync(`const [path, done] = arguments;
    const start = performance.now();
    const steps = window.__openSteps();
    steps.start(start);
    window.hostBridge.core.invoke('read_file_content', { path }).then((text) => {
      window.__benchEditor.setValue(text);
      return window.__afterFrame();
    }).then((end) => done({ ms: end - start, steps: steps.finish(end) }), (error) => done({ error: String(error) }));`, path);
}

// The steps of one opening as durations: up to the editor's operation (the dialog, the read
// through the host, the page's preparation), inside it up to setValue, setValue itself, the
// rest of the operation (CodeMirror drawing and measuring the view), the script after it, the
// wait for the frame, the frame's callbacks and the frame's own style, layout and painting.
function openParts(steps) {
  const begin = steps.operationStart ?? steps.setValueStart;
  const end = steps.operationEnd ?? steps.setValueEnd;
  const rafs = steps.rafs.filter(([start]) => start >= end);
  const framed = rafs.length > 0 ? rafs[0][0] : steps.frameEnd;
  const lastCallback = rafs.length > 0 ? rafs[rafs.length - 1][1] : framed;
  return {
    'to the operation': begin,
    'operation before setValue': steps.setValueStart - begin,
    setValue: steps.setValueEnd - steps.setValueStart,
    'rest of the operation': end - steps.setValueEnd,
    'script after it': (steps.scriptEnd ?? end) - end,
    'wait for the frame': framed - (steps.scriptEnd ?? end),
    'frame callbacks': rafs.reduce((sum, [start, stop]) => sum + stop - start, 0),
    'frame style, layout, paint': steps.frameEnd - lastCallback,
  };
}

async function openLesson(session, id) {
  return session.executeAsync(`const [id, done] = arguments;
    const view = document.getElementById('edu-view-lesson');
    const start = performance.now();
    const finish = () => window.__afterFrame().then((end) => done(end - start));
    const ready = () => view.querySelector('#edu-code-example-' + id + ' .arabic-line-number');
    const watcher = new MutationObserver(() => {
      if (!ready()) return;
      watcher.disconnect();
      finish();
    });
    watcher.observe(view, { childList: true, subtree: true });
    window.__edu_assistant__.renderLessonDetail(id);
    window.__edu_assistant__.showEduView('lesson');
    if (ready()) { watcher.disconnect(); finish(); }`, id);
}

// The longest gap of a 5 ms timer from the Run press until the page is idle after the outcome.
// Started in the page and asked after once a second: a loaded machine may take longer than a
// driver request may wait.
async function longRun(session) {
  await session.execute(`const [code, period] = arguments;
    window.__longRun = null;
    // The question after a few seconds of running is answered "go on", as a learner waiting
    // for a long output does.
    const keptConfirm = window.confirm;
    window.confirm = () => true;
    const done = (result) => { window.confirm = keptConfirm; window.__longRun = result; };
    const terminal = document.getElementById('terminal-content');
    const button = document.getElementById('run-terminal-btn');
    window._editorInstance.setValue(code);
    const shown = () => /تم التنفيذ/.test(terminal.textContent) || terminal.querySelector('.error');
    let last = performance.now(); let longest = 0; let longestAfter = 0; let shownAt = 0; let calm = 0;
    const start = last;
    const tick = () => {
      const now = performance.now();
      const gap = now - last - period;
      last = now;
      longest = Math.max(longest, gap);
      if (shownAt) longestAfter = Math.max(longestAfter, gap);
      else if (shown()) shownAt = now;
      calm = shownAt && gap < 20 ? calm + 1 : 0;
      if (calm >= 100) done({ longest, longestAfter, shownMs: shownAt - start, error: terminal.querySelector('.error')?.textContent ?? '' });
      else setTimeout(tick, period);
    };
    const press = () => { if (button.disabled) { setTimeout(press, 5); return; } button.click(); setTimeout(tick, period); };
    press();`, PRINTS, TIMER_MS);
  return waitFor(() => session.execute('return window.__longRun'), { interval: 1000, timeout: 1800000, what: 'the long run' });
}

// The longest gap of a 5 ms timer (less its period) until the page's `window.__copyWritten` is
// set (or, with `forMs`, that long), and a quiet second more; asked after once a second.
async function longestGap(session, forMs, timeout) {
  await session.execute(`const [period, forMs] = arguments;
    window.__gaps = null;
    const start = performance.now();
    const check = () => (forMs ? performance.now() - start > forMs : window.__copyWritten);
    let last = start; let longest = 0; let doneAt = 0;
    const tick = () => {
      const now = performance.now();
      longest = Math.max(longest, now - last - period);
      last = now;
      if (!doneAt && check()) doneAt = now;
      if (doneAt && now - doneAt > 1000) window.__gaps = { longest }; else setTimeout(tick, period);
    };
    setTimeout(tick, period);`, TIMER_MS, forMs);
  return waitFor(() => session.execute('return window.__gaps'), { interval: 1000, timeout, what: 'the emergency copy' });
}

// The emergency copy with the 1 MB document in the editor: asked for after a change (until the
// host has written it), then a whole timer period with nothing changed.
async function copyTasks(subject, text) {
  const { session, desktop } = subject;
  const copyFile = join(desktop.dataDir, 'emergency_session.json');
  const written = () => { try { return statSync(copyFile).mtimeMs; } catch { return 0; } };
  await session.execute('window._editorInstance.setValue(arguments[0]);', text);
  await settle(session);
  // The edit first, and the editor's own work after it (its colouring of the lines below, in
  // tasks of up to 100 ms, as in any CodeMirror page) done before the copy is asked for; a timed
  // copy that came meanwhile is written before `before`.
  await session.execute("window._editorInstance.replaceRange('a', { line: 10, ch: 0 });");
  await settle(session);
  const before = written();
  await session.execute(`window.__copyWritten = false;
    setTimeout(() => window.dispatchEvent(new Event('beforeunload')), 50);`);
  // The host writes the file after the page's part is done: the page is told by a poll of ours.
  const poll = setInterval(() => {
    if (written() !== before && statSync(copyFile).size >= text.length) {
      clearInterval(poll);
      session.execute('window.__copyWritten = true').catch(() => {});
    }
  }, 100);
  let changed;
  try {
    changed = await longestGap(session, 0, 120000);
  } finally {
    clearInterval(poll);
  }
  await settle(session);
  const after = written();
  const unchanged = await longestGap(session, 31000, 120000);
  return { changed: changed.longest, unchanged: unchanged.longest, writtenUnchanged: written() !== after };
}

const results = [];
let failed = false;
function report(label, values, { goal, unit = 'ms', plain } = {}) {
  const value = median(values);
  let verdict = '';
  if (goal !== undefined) {
    const met = value <= goal;
    if (!met) failed = true;
    verdict = ` (goal <= ${goal}${unit === 'x' ? ' x' : ''}, ${met ? 'met' : 'MISSED'})`;
  }
  const shownValue = unit === 'x' ? `${value.toFixed(2)} x` : `${value.toFixed(1)} ms`;
  const plainText = plain === undefined ? '' : `  plain page ${median(plain).toFixed(1)} ms`;
  const spread = values.length > 1 ? `  [${values.map((v) => v.toFixed(0)).join(', ')}]` : '';
  console.log(`${label.padEnd(40)} ${shownValue.padStart(10)}${verdict}${plainText}  load ${load()}${spread}`);
  results.push({ label, value });
}

// A session of the program on a display of its own, its page loaded.
async function startSubject(program, name) {
  const desktop = await startDesktop();
  const subject = { name, desktop, session: null, window: null };
  try {
    subject.session = await newSession(desktop, program);
    subject.window = await waitFor(() => findProgramWindow(desktop), { what: 'the program window', timeout: 120000 });
    await waitFor(() => subject.session.execute('return document.readyState === "complete" && !!window._editorInstance && !!window.__edu_assistant__'),
      { what: 'page load', timeout: 120000 });
    await subject.session.call('POST', '/timeouts', { script: 300000 });
    return subject;
  } catch (error) {
    await stopSubject(subject);
    throw error;
  }
}

async function stopSubject(subject) {
  if (subject.session) await subject.session.end();
  if (subject.window) await waitFor(() => !processAlive(subject.window.pid), { what: 'the program to exit' });
  await subject.desktop.close();
}

// The program's page as a learner types in it: lesson l01's missions open.
async function setUpProgram({ session }, style = '') {
  await session.execute(`const style = document.createElement('style');
    style.textContent = arguments[0];
    document.head.append(style);
    window.__benchEditor = window._editorInstance;
    window.__edu_assistant__.renderLessonDetail('l01');
    window.__edu_assistant__.showEduView('lesson');
    document.getElementById('edu-btn-go-tasks').click();
    ${PROBES}`, style);
}

async function setUpPlain({ session }, floor) {
  await session.executeAsync(`const [page, done] = arguments;
    for (let id = 1; id < 100000; id += 1) { clearTimeout(id); clearInterval(id); }
    document.open(); document.write(page); document.close();
    const wait = () => (window.__benchEditor && window.__benchEditor !== window._editorInstance ? done() : setTimeout(wait, 20));
    wait();`, plainPage(floor));
  await session.execute(PROBES);
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), 'zamlora-typing-window-'));
  const text = fileOfBytes(1024 * 1024);
  const files = Array.from({ length: options.opens }, (_, i) => join(work, `ملف${i + 1}.py`));
  for (const file of files) writeFileSync(file, text);
  const lines = text.split('\n').length;
  const subjects = [];
  const wants = (part) => options.only.includes(part);
  try {
    console.log(`load average at start ${load()}; ${options.program}${options.compare ? ` against ${options.compare}` : ''}`);
    // Every subject has a display and a program of its own; their steps alternate, so that all
    // meet the machine's load alike.
    const ours = await startSubject(options.program, 'program');
    subjects.push(ours);
    const plain = wants('keys') || wants('file') ? await startSubject(options.program, 'plain page') : null;
    if (plain) subjects.push(plain);
    const other = options.compare ? await startSubject(options.compare, 'compared program') : null;
    if (other) subjects.push(other);
    const programs = [ours, other].filter(Boolean);
    await setUpProgram(ours);
    if (other) await setUpProgram(other, options.compareStyle);
    const floor = await editorFloor(ours.session);
    console.log(`the program's editor: ${floor.width} x ${floor.height} px, ${floor.direction}, wrapping ${floor.lineWrapping ? 'on' : 'off'}, lines: ${floor.text} (the plain page's the same)`);
    if (plain) await setUpPlain(plain, floor);
    const label = (subject, text) => (subject === ours ? text : `  ${subject.name}: ${text}`);

    if (wants('lessons')) {
      for (const id of LESSONS) {
        const times = new Map(programs.map((subject) => [subject, []]));
        const cpu = new Map(programs.map((subject) => [subject, []]));
        for (let i = 0; i < LESSON_OPENS; i += 1) {
          for (const subject of programs) {
            await subject.session.execute("window.__edu_assistant__.showEduView('welcome')");
            await settle(subject.session);
            const opened = await withCpu(subject, () => openLesson(subject.session, id));
            times.get(subject).push(opened.value);
            cpu.get(subject).push(opened.cpu);
          }
        }
        for (const subject of programs) {
          report(label(subject, `lesson page ${id} opened`), times.get(subject), { goal: LESSON_GOAL_MS });
          report(label(subject, '  CPU time'), cpu.get(subject));
        }
      }
      for (const { session } of programs) {
        await session.execute("window.__edu_assistant__.renderLessonDetail('l01'); document.getElementById('edu-btn-go-tasks').click();");
      }
    }
    if (wants('keys')) {
      for (const size of options.sizes) {
        for (const subject of subjects) {
          await prepareKeys(subject.session, size);
          subject.keyCpu = [];
        }
        for (let i = 0; i < options.keys; i += 1) {
          for (const subject of subjects) await typeKey(subject);
        }
        const figures = new Map();
        for (const subject of subjects) figures.set(subject, await keyFigures(subject.session));
        const plainFrame = figures.get(plain).frame;
        for (const subject of programs) {
          const { frame, change } = figures.get(subject);
          report(label(subject, `key -> next frame, ${size.toLocaleString('en')} lines`), frame, { goal: FRAME_GOAL_MS, plain: plainFrame });
          report(label(subject, '  to the plain page'), [median(frame) / median(plainFrame)], { goal: FRAME_RATIO_GOAL, unit: 'x' });
          report(label(subject, '  key -> change'), change, { plain: figures.get(plain).change });
          report(label(subject, '  CPU time per key'), subject.keyCpu, { plain: plain.keyCpu });
        }
      }
    }
    if (wants('line')) {
      // The program alone (the plain page lays a 1 MB line out whole at every key): its keys in
      // a 100-line document, then in the one-line document, in the shown part of the line.
      const frames = {};
      for (const [name, prepared] of [['100 lines', { }], ['one 1 MB line', { text: ONE_LINE_DOCUMENT, at: { line: 0, ch: 5000 } }]]) {
        for (const subject of programs) {
          await prepareKeys(subject.session, 100, prepared);
          subject.keyCpu = [];
          for (let i = 0; i < options.keys; i += 1) await typeKey(subject);
          (frames[name] ??= new Map()).set(subject, { ...(await keyFigures(subject.session)), cpu: subject.keyCpu });
        }
      }
      for (const subject of programs) {
        const short = frames['100 lines'].get(subject);
        const long = frames['one 1 MB line'].get(subject);
        report(label(subject, 'key -> next frame, one 1 MB line'), long.frame);
        report(label(subject, '  to 100 lines'), [median(long.frame) / median(short.frame)], { goal: LINE_RATIO_GOAL, unit: 'x' });
        report(label(subject, '  key -> change'), long.change);
        report(label(subject, '  CPU time per key'), long.cpu);
        report(label(subject, '  100 lines: key -> next frame'), short.frame);
      }
    }
    if (wants('file')) {
      const opened = new Map(subjects.map((subject) => [subject, []]));
      const cpu = new Map(subjects.map((subject) => [subject, []]));
      // A copy per opening: a file already open is only switched to.
      for (let i = 0; i < options.opens; i += 1) {
        for (const subject of subjects) {
          // Each editor starts empty, so neither pays for taking the last file's text out.
          await subject.session.execute('window.__benchEditor.setValue("")');
          await settle(subject.session);
          const step = subject === plain
            ? () => openFilePlain(plain.session, files[i])
            : () => openFileByKeys(subject.session, files[i], lines);
          const pageBefore = pageThreadCpuMs(subject.window.pid);
          const { value, cpu: spent } = await withCpu(subject, step);
          (subject.pageCpu ??= []).push(pageThreadCpuMs(subject.window.pid) - pageBefore);
          if (value.error) throw new Error(`the file did not open: ${value.error}`);
          opened.get(subject).push(value.ms);
          (subject.openSteps ??= []).push(openParts(value.steps));
          cpu.get(subject).push(spent);
        }
      }
      for (const subject of programs) {
        report(label(subject, '1 MB file opened'), opened.get(subject), { plain: opened.get(plain) });
        report(label(subject, '  to the plain page'), [median(opened.get(subject)) / median(opened.get(plain))], { goal: FILE_RATIO_GOAL, unit: 'x' });
        report(label(subject, '  CPU time'), cpu.get(subject), { plain: cpu.get(plain) });
        report(label(subject, '  of it the page\'s thread'), subject.pageCpu, { plain: plain.pageCpu });
      }
      for (const subject of subjects) {
        for (const part of Object.keys(subject.openSteps[0])) {
          report(label(subject, `  ${part}`), subject.openSteps.map((parts) => parts[part]));
        }
      }
    }
    if (wants('run')) {
      for (const subject of programs) {
        await subject.session.execute("window._editorInstance.setValue('')");
        await settle(subject.session);
        const run = await longRun(subject.session);
        if (run.error) throw new Error(`the long run failed: ${run.error}`);
        report(label(subject, '1,000,000 lines: outcome shown after'), [run.shownMs]);
        report(label(subject, '1,000,000 lines: longest task'), [run.longest], { goal: TASK_GOAL_MS });
        report(label(subject, '  of which after the outcome showed'), [run.longestAfter]);
      }
    }
    if (wants('copy')) {
      for (const subject of programs) {
        const copy = await copyTasks(subject, text);
        report(label(subject, 'emergency copy of 1 MB: longest task'), [copy.changed], { goal: COPY_TASK_GOAL_MS });
        report(label(subject, '  30 s unchanged (no copy): longest task'), [copy.unchanged]);
        if (copy.writtenUnchanged) {
          console.log('  missed: a copy was written while nothing changed');
          failed = true;
        }
      }
    }
  } finally {
    for (const subject of subjects) await stopSubject(subject);
    rmSync(work, { recursive: true, force: true });
  }
  console.log(`load average at the end ${load()}; goals are judged on a quiet machine (load under 2)`);
  process.exitCode = failed ? 1 : 0;
}

await main();
