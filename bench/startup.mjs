// Start-up, first Run and memory of the desktop program against a minimal WebKitGTK program,
// under Xvfb, the subjects interleaved round by round. Measured from launch: the window mapped
// and its first painted frame (the X helper), the editor accepting typing, and the first Run
// pressed at once then (the program's --trace-start marks); the memory of all of a program's
// processes (Pss) 10 s after launch. Prints the medians beside the load average at the start
// and the end of the run (the goals hold for a quiet machine, load under 2: a loaded machine
// slows the minimal program less than ours, so its ratios say little), the program's time
// line, the goals, and exits non-zero when one is missed:
//   first frame             <= 1.3 x the minimal program's first frame
//   editor accepts typing   <= 1.5 x the minimal program's first frame
//   memory at 10 s          <= 1.0 x the minimal program with the interpreter on its page
//   first Run and later Runs: output shown within the Run button's 500 ms delay + 150 ms
// Usage: node bench/startup.mjs [rounds, default 5]   (after scripts/build.sh)
// BENCH_VERBOSE=1 prints every mark as it comes.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { onLines, processTree, startXvfb } from '../tests/desktop/processes.mjs';
import { median } from './median.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const build = join(root, 'build/cmake');
const program = join(build, 'host/app/zamlora');
const minimal = join(build, 'bench/zamlora_bench_minimal_webview');
const xTool = join(build, 'tests/desktop/helper/zamlora_x_window_tool');
const rounds = Number(process.argv[2] ?? 5);
const MEMORY_AT_MS = 10000; // memory is sampled this long after launch
const GIVE_UP_MS = 60000;
const RUN_DELAY_MS = 500; // the Run button's own delay
const GOALS = { frame: 1.3, typing: 1.5, memory: 1.0, runMs: RUN_DELAY_MS + 150 };
const QUIET_LOAD = 2; // the goals are judged on a machine whose load average stays under this

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The 1, 5 and 15 minute load averages.
function loadAverage() {
  return readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).map(Number);
}

// Proportional set size: shared pages (libraries, the web processes' common mappings) count
// once across the processes instead of once in each.
function pssKiB(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const match = /^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (match) total += Number(match[1]);
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

// Lines "... zamlora-trace <name> <ms> [detail]" from the program and its web process.
function traceReader(marks) {
  return (line) => {
    const at = line.indexOf('zamlora-trace ');
    if (at < 0) return;
    const [name, ms, ...detail] = line.slice(at + 'zamlora-trace '.length).split(' ');
    marks.push({ name, ms: Number(ms), detail: detail.join(' ') });
    if (process.env.BENCH_VERBOSE) console.error(name, ms, detail.join(' '));
  };
}

async function measure(env, command, args, { traced = false } = {}) {
  const watcher = spawn(xTool, ['watch-frame'], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  const x = [];
  // Lines "ready <ms>", "map <window> <ms>", "frame <window> <ms>".
  onLines(watcher.stdout, (line) => {
    const parts = line.split(' ');
    x.push({ name: parts[0], ms: Number(parts[parts.length - 1]), detail: '' });
  });
  while (!x.some((m) => m.name === 'ready')) {
    if (watcher.exitCode !== null) throw new Error('the X helper ended early');
    await sleep(10);
  }
  const marks = [];
  const started = Date.now();
  const child = spawn(command, traced ? [...args, '--trace-start'] : args, { env, stdio: ['ignore', 'pipe', 'ignore'] });
  onLines(child.stdout, traceReader(marks));
  const has = (name) => marks.some((m) => m.name === name);
  let memoryKiB = 0;
  for (;;) {
    const elapsed = Date.now() - started;
    if (elapsed >= MEMORY_AT_MS && !memoryKiB) memoryKiB = pssKiB(processTree(child.pid));
    const framed = x.some((m) => m.name === 'frame');
    if (memoryKiB && framed && (!traced || has('runs-done') || has('run-not-possible'))) break;
    if (elapsed > GIVE_UP_MS) throw new Error(`${command}: not done within a minute`);
    await sleep(20);
  }
  child.kill('SIGTERM');
  await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once('exit', resolve)));
  watcher.kill('SIGTERM');
  const at = (list, name) => list.find((m) => m.name === name)?.ms;
  const result = {
    shown: at(x, 'map') - started,
    frame: at(x, 'frame') - started,
    memoryMiB: memoryKiB / 1024,
  };
  if (traced) {
    if (has('run-not-possible')) throw new Error('the Run button could not be pressed');
    result.typing = at(marks, 'editor-accepts-typing') - started;
    result.firstRun = Number(marks.find((m) => m.name === 'first-run-shown').detail.split(' ')[0]);
    result.laterRuns = marks.filter((m) => m.name === 'later-run-shown').map((m) => Number(m.detail.split(' ')[0]));
    result.output = marks.find((m) => m.name === 'first-run-shown').detail.split(' ').slice(1).join(' ');
    // The time line up to the first Run, with the X helper's map and frame in place.
    result.timeline = [...marks, ...x.filter((m) => m.name !== 'ready')]
      .filter((m) => m.ms <= at(marks, 'first-run-pressed'))
      .sort((a, b) => a.ms - b.ms)
      .map((m) => ({ ...m, ms: m.ms - started }));
  }
  return result;
}

function printTimeline(timeline) {
  console.log('time line of the median round (ms from launch):');
  for (const { name, ms, detail } of timeline) {
    const shown = name === 'request' || name === 'served' ? detail.replace(/^zamlora:\/\/[^/]+/, '') : '';
    console.log(`  ${ms.toFixed(0).padStart(6)}  ${name}${shown ? ` ${shown}` : ''}`);
  }
}

async function main() {
  for (const path of [program, minimal, xTool]) {
    if (!existsSync(path)) throw new Error(`${path} is missing: run scripts/build.sh first`);
  }
  const { xvfb, display } = await startXvfb();
  const home = mkdtempSync(join(tmpdir(), 'zamlora-bench-'));
  const env = { ...process.env, DISPLAY: display, LANG: 'C.UTF-8', HOME: home, XDG_DATA_HOME: join(home, 'share') };
  delete env.WAYLAND_DISPLAY;
  const vendor = join(root, 'build/web/vendor');
  const subjects = {
    zamlora: [program, [], { traced: true }],
    minimal: [minimal, []],
    minimalBrython: [minimal, ['--brython', vendor]],
  };
  const results = Object.fromEntries(Object.keys(subjects).map((name) => [name, []]));
  const loadAtStart = loadAverage();
  console.error(`load average at start ${loadAtStart.join(' ')}`);
  try {
    console.error('warming up');
    await measure(env, ...subjects.zamlora); // warm the caches once (fonts, shaders, files)
    for (let round = 0; round < rounds; round += 1) {
      for (const [name, subject] of Object.entries(subjects)) {
        if (xvfb.exitCode !== null) throw new Error('Xvfb ended during the benchmark');
        // A fresh data folder each time: no stored session or local storage from a run before.
        rmSync(join(home, 'share'), { recursive: true, force: true });
        results[name].push(await measure(env, ...subject));
      }
      console.error(`round ${round + 1} of ${rounds} done`);
    }
  } finally {
    xvfb.kill('SIGTERM');
    await new Promise((resolve) => (xvfb.exitCode !== null ? resolve() : xvfb.once('exit', resolve)));
    rmSync(home, { recursive: true, force: true });
  }
  const summary = Object.fromEntries(Object.entries(results).map(([name, list]) => [name, {
    shownMs: median(list.map((r) => r.shown)),
    firstFrameMs: median(list.map((r) => r.frame)),
    memoryMiB: Number(median(list.map((r) => r.memoryMiB)).toFixed(1)),
  }]));
  const ours = results.zamlora;
  summary.zamlora.typingMs = median(ours.map((r) => r.typing));
  summary.zamlora.firstRunMs = median(ours.map((r) => r.firstRun));
  summary.zamlora.laterRunMs = median(ours.flatMap((r) => r.laterRuns));
  const loadAtEnd = loadAverage();
  const quiet = Math.max(loadAtStart[0], loadAtEnd[0]) < QUIET_LOAD;
  console.log(`median of ${rounds} rounds; load average at start ${loadAtStart.join(' ')}, at end ${loadAtEnd.join(' ')}: ${quiet ? 'a quiet machine' : `a LOADED machine (${QUIET_LOAD} or more): the ratios are not the goals' figures`}`);
  console.table(summary);
  console.log('first Run output:', ours[0].output);
  const byFrame = [...ours].sort((a, b) => a.frame - b.frame);
  printTimeline(byFrame[Math.floor(byFrame.length / 2)].timeline);

  const checks = [
    ['first frame, zamlora / minimal', summary.zamlora.firstFrameMs / summary.minimal.firstFrameMs, GOALS.frame],
    ['editor accepts typing, zamlora / minimal first frame', summary.zamlora.typingMs / summary.minimal.firstFrameMs, GOALS.typing],
    ['memory at 10 s, zamlora / minimal with the interpreter', summary.zamlora.memoryMiB / summary.minimalBrython.memoryMiB, GOALS.memory],
    ['first Run, press to output shown (ms)', summary.zamlora.firstRunMs, GOALS.runMs],
    ['later Runs, press to output shown (ms)', summary.zamlora.laterRunMs, GOALS.runMs],
  ];
  let missed = 0;
  for (const [label, value, goal] of checks) {
    const ok = value <= goal;
    if (!ok) missed += 1;
    console.log(`${label.padEnd(58)} ${value.toFixed(2).padStart(8)}  (goal <= ${goal}) ${ok ? 'met' : 'MISSED'}`);
  }
  console.log(`window mapped, zamlora / minimal: ${(summary.zamlora.shownMs / summary.minimal.shownMs).toFixed(2)}`);
  if (missed) process.exitCode = 1;
}

await main();
