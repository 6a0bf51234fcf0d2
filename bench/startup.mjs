// Start-up and memory of the desktop program against a minimal WebKitGTK program, under
// Xvfb: time from launch to the window being mapped and to its first painted frame, and the
// peak resident memory of all of a program's processes. Prints the figures and two ratios:
// start-up against the minimal program (goal at most 1.3) and memory against the minimal
// program that also loads Brython on its page (goal at most 1.4).
// Usage: node bench/startup.mjs [runs]   (after scripts/build.sh)
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const build = join(root, 'build/cmake');
const program = join(build, 'host/app/zamlora');
const minimal = join(build, 'bench/zamlora_bench_minimal_webview');
const xTool = join(build, 'tests/desktop/helper/zamlora_x_window_tool');
const runs = Number(process.argv[2] ?? 5);
const SETTLE_MS = 6000; // memory is sampled this long after the first frame

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function descendants(pid) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i += 1) {
    for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  }
  return tree;
}

function rssKiB(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const match = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (match) total += Number(match[1]);
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

async function measure(command, args, env) {
  const watcher = spawn(xTool, ['watch-frame'], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  const marks = {};
  let buffer = '';
  watcher.stdout.on('data', (chunk) => {
    buffer += chunk;
    for (let nl = buffer.indexOf('\n'); nl >= 0; nl = buffer.indexOf('\n')) {
      const parts = buffer.slice(0, nl).split(' ');
      const kind = parts[0];
      const ms = parts[parts.length - 1];
      marks[kind] = Number(ms);
      if (process.env.BENCH_VERBOSE) console.error(kind, ms);
      buffer = buffer.slice(nl + 1);
    }
  });
  while (!marks.ready) {
    if (watcher.exitCode !== null) throw new Error("the X helper ended early");
    await sleep(10);
  }
  const started = Date.now();
  const child = spawn(command, args, { env, stdio: 'ignore' });
  let peak = 0;
  while (!marks.frame || Date.now() < marks.frame + SETTLE_MS) {
    peak = Math.max(peak, rssKiB(descendants(child.pid)));
    if (Date.now() - started > 60000) throw new Error(`${command}: no frame within a minute`);
    await sleep(50);
  }
  child.kill('SIGTERM');
  await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once('exit', resolve)));
  watcher.kill('SIGTERM');
  return { shown: marks.map - started, frame: marks.frame - started, peakMiB: peak / 1024 };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  for (const path of [program, minimal, xTool]) {
    if (!existsSync(path)) throw new Error(`${path} is missing: run scripts/build.sh first`);
  }
  let n = 300 + (process.pid % 100);
  while (existsSync(`/tmp/.X11-unix/X${n}`)) n += 1;
  const xvfb = spawn('Xvfb', [`:${n}`, '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  while (!existsSync(`/tmp/.X11-unix/X${n}`)) {
    if (xvfb.exitCode !== null) throw new Error("Xvfb did not start");
    await sleep(20);
  }
  const home = mkdtempSync(join(tmpdir(), 'zamlora-bench-'));
  const env = { ...process.env, DISPLAY: `:${n}`, LANG: 'C.UTF-8', HOME: home, XDG_DATA_HOME: join(home, 'share') };
  delete env.WAYLAND_DISPLAY;
  const vendor = join(root, 'build/web/vendor');
  const subjects = {
    zamlora: [program, []],
    minimal: [minimal, []],
    minimalBrython: [minimal, ['--brython', vendor]],
  };
  const results = Object.fromEntries(Object.keys(subjects).map((name) => [name, []]));
  try {
    console.error("warming up");
    await measure(...subjects.zamlora, env); // warm the caches once (fonts, shaders, files)
    for (let run = 0; run < runs; run += 1) {
      for (const [name, [command, args]] of Object.entries(subjects)) {
        results[name].push(await measure(command, args, env));
      }
    }
  } finally {
    xvfb.kill('SIGTERM');
    rmSync(home, { recursive: true, force: true });
  }
  const summary = Object.fromEntries(Object.entries(results).map(([name, list]) => [name, {
    shownMs: median(list.map((r) => r.shown)),
    firstFrameMs: median(list.map((r) => r.frame)),
    peakMiB: Number(median(list.map((r) => r.peakMiB)).toFixed(1)),
  }]));
  console.log(`median of ${runs} runs each`);
  console.table(summary);
  const startRatio = summary.zamlora.firstFrameMs / summary.minimal.firstFrameMs;
  const shownRatio = summary.zamlora.shownMs / summary.minimal.shownMs;
  const memoryRatio = summary.zamlora.peakMiB / summary.minimalBrython.peakMiB;
  console.log(`start-up ratio (first frame, zamlora / minimal): ${startRatio.toFixed(2)} (goal <= 1.3)`);
  console.log(`window-shown ratio (zamlora / minimal): ${shownRatio.toFixed(2)}`);
  console.log(`memory ratio (zamlora / minimal with Brython): ${memoryRatio.toFixed(2)} (goal <= 1.4)`);
}

await main();
