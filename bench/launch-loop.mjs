// Launches the desktop program many times under Xvfb, one launch after the other, and counts
// the launches whose window shows no page 10 s after launch (mapped but still the plain
// background colour, or never mapped). Each launch ends as soon as the page is seen: the
// window is closed the way a window manager closes it, so the page saves its emergency session
// as it does for a learner, and the next launch restores it from the same data folder.
// Usage: node bench/launch-loop.mjs [launches=200] [--lanes=N] [--load=N] [--fresh] [--program=PATH]
//   --lanes=N  N loops side by side, each on a display and data folder of its own
//   --load=N   N busy threads for the whole run, as on a loaded machine
//   --fresh    a new data folder for every launch instead of one kept between launches
//   --program  another build of the program (default build/cmake/host/app/zamlora)
// A launch that shows no page leaves a picture of its window and the program's error stream
// in the folder printed at the end (G_MESSAGES_DEBUG and WEBKIT_DEBUG pass through).
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Worker } from 'node:worker_threads';
import { deflateSync } from 'node:zlib';
import { ended, onLines, startXvfb, stopChild, stopSession } from '../tests/desktop/processes.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
let program = join(root, 'build/cmake/host/app/zamlora');
const xTool = join(root, 'build/cmake/tests/desktop/helper/zamlora_x_window_tool');
const BACKGROUND = '0f141b'; // the window's background colour (config/window.h)
const PAGE_LIMIT_MS = 10000; // a launch whose page is not seen by then has stalled
const LATE_LIMIT_MS = 30000; // how long a stalled launch is watched further, to see if it recovers
const CLOSE_LIMIT_MS = 8000; // a closed window's program normally ends within 3 s

const options = { launches: 200, lanes: 1, load: 0, fresh: false };
for (const arg of process.argv.slice(2)) {
  const [name, value] = arg.split('=');
  if (/^\d+$/.test(arg)) options.launches = Number(arg);
  else if (name === '--lanes') options.lanes = Math.max(1, Number(value));
  else if (name === '--load') options.load = Math.max(0, Number(value));
  else if (name === '--fresh') options.fresh = true;
  else if (name === '--program') program = value;
  else throw new Error(`unknown argument ${arg}`);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitUntil(check, limitMs) {
  const end = Date.now() + limitMs;
  while (!check()) {
    if (Date.now() > end) return false;
    await sleep(20);
  }
  return true;
}

function run(command, args, env) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { env, stdio: 'ignore' });
    child.once('exit', (code) => resolve(code));
  });
}

// PNG of a binary PPM (P6, 8-bit), for looking at a stalled window.
function pngOfPpm(ppm) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString('latin1', 0, 40));
  const [width, height] = [Number(header[1]), Number(header[2])];
  const pixels = ppm.subarray(header[0].length);
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y += 1) {
    pixels.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  }
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, body) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const typed = Buffer.concat([Buffer.from(type, 'latin1'), body]);
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE(crc(typed));
    return Buffer.concat([length, typed, sum]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0)),
  ]);
}

// Lines "kind window ms" of the X helper's watch-page, as they come.
function watchPage(env) {
  const child = spawn(xTool, ['watch-page', BACKGROUND], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const marks = {};
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  onLines(child.stdout, (line) => {
    const [kind, window, ms] = line.split(' ');
    marks[kind] = { window, ms: Number(ms ?? window) };
  });
  return { child, marks, errors: () => errors };
}

async function launch(lane, number) {
  const home = options.fresh ? mkdtempSync(join(lane.home, 'launch-')) : lane.home;
  const env = {
    ...process.env, DISPLAY: lane.display, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', HOME: home,
    XDG_DATA_HOME: join(home, 'share'), XDG_CACHE_HOME: join(home, 'cache'), XDG_CONFIG_HOME: join(home, 'config'),
  };
  delete env.WAYLAND_DISPLAY;
  const watcher = watchPage(env);
  await waitUntil(() => watcher.marks.ready || ended(watcher.child), 30000);
  if (!watcher.marks.ready) {
    await stopChild(watcher.child);
    const status = watcher.child.exitCode ?? watcher.child.signalCode;
    const socket = existsSync(`/tmp/.X11-unix/X${lane.display.slice(1)}`) ? 'there' : 'gone';
    const error = new Error(`the X helper could not use ${lane.display} (Xvfb ${ended(lane.xvfb) ? 'ended' : 'running'}, `
      + `socket ${socket}, helper ended with ${status}: ${watcher.errors().trim()}; see Xvfb)`);
    throw error;
  }

  const started = Date.now();
  const child = spawn(program, [], { env, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  try {
    const painted = await waitUntil(() => watcher.marks.page || ended(child), PAGE_LIMIT_MS);
    const result = {
      number,
      mapMs: watcher.marks.map ? watcher.marks.map.ms - started : null,
      frameMs: watcher.marks.frame ? watcher.marks.frame.ms - started : null,
      pageMs: watcher.marks.page ? watcher.marks.page.ms - started : null,
      stalled: !(painted && watcher.marks.page),
    };
    if (result.stalled) {
      const window = watcher.marks.map?.window;
      const stem = join(lane.out, `launch-${number}`);
      if (window) {
        const ppm = `${stem}.ppm`;
        if ((await run(xTool, ['snapshot', window, ppm], env)) === 0) {
          writeFileSync(`${stem}.png`, pngOfPpm(readFileSync(ppm)));
          rmSync(ppm);
        }
      }
      await waitUntil(() => watcher.marks.page || ended(child), LATE_LIMIT_MS);
      result.lateMs = watcher.marks.page ? watcher.marks.page.ms - started : null;
      writeFileSync(`${stem}.log`, `${JSON.stringify(result)}\n${errors}`);
    }
    if (watcher.marks.map && !ended(child)) {
      await run(xTool, ['close', watcher.marks.map.window], env);
      await waitUntil(() => ended(child), CLOSE_LIMIT_MS);
    }
    return result;
  } finally {
    await stopSession(child);
    await stopChild(watcher.child);
    if (options.fresh) rmSync(home, { recursive: true, force: true });
  }
}

async function startLane(index, out) {
  const { display, xvfb } = await startXvfb();
  const home = mkdtempSync(join(tmpdir(), 'zamlora-launch-loop-'));
  const laneOut = join(out, `lane-${index}`);
  mkdirSync(laneOut, { recursive: true });
  return { display, xvfb, home, out: laneOut };
}

// Busy threads that keep the cores loaded until they are ended.
function startLoad(threads) {
  const code = 'for (;;) { Math.sqrt(Math.random()); }';
  return Array.from({ length: threads }, () => new Worker(code, { eval: true }));
}

async function main() {
  for (const path of [program, xTool]) {
    if (!existsSync(path)) throw new Error(`${path} is missing: run scripts/build.sh first`);
  }
  const out = mkdtempSync(join(tmpdir(), 'zamlora-stalls-'));
  const load = startLoad(options.load);
  const lanes = [];
  const results = [];
  let next = 1;
  // Ctrl+C or SIGTERM: the launches under way finish, then everything is cleaned up as usual.
  let stopping = false;
  for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => { stopping = true; });
  try {
    for (let i = 0; i < options.lanes; i += 1) lanes.push(await startLane(i, out));
    // A lane that fails stops the others after their launch; every lane has ended before the
    // displays and folders go.
    let failure = null;
    await Promise.allSettled(lanes.map(async (lane) => {
      while (next <= options.launches && !failure && !stopping) {
        const number = next;
        next += 1;
        let result;
        try {
          result = await launch(lane, number);
        } catch (error) {
          failure = failure ?? error;
          return;
        }
        results.push(result);
        if (result.stalled) {
          console.error(`launch ${number}: no page after 10 s (mapped ${result.mapMs} ms, `
            + `first frame ${result.frameMs} ms, page ${result.lateMs ?? 'never'} ms)`);
        } else if (process.env.BENCH_VERBOSE) {
          console.error(`launch ${number}: mapped ${result.mapMs} ms, page ${result.pageMs} ms`);
        }
        if (results.length % 25 === 0) console.error(`${results.length} of ${options.launches} launches done`);
      }
    }));
    if (failure) throw failure;
  } finally {
    await Promise.all(load.map((worker) => worker.terminate()));
    for (const lane of lanes) {
      await stopChild(lane.xvfb);
      rmSync(lane.home, { recursive: true, force: true });
    }
  }
  const stalled = results.filter((r) => r.stalled).map((r) => r.number).sort((a, b) => a - b);
  const never = results.filter((r) => r.stalled && r.lateMs === null);
  const pages = results.filter((r) => !r.stalled).map((r) => r.pageMs).sort((a, b) => a - b);
  const at = (q) => pages[Math.min(pages.length - 1, Math.floor(q * pages.length))];
  console.log(`${results.length} launches (${options.lanes} side by side, ${options.load} busy threads, `
    + `${options.fresh ? 'a new' : 'one kept'} data folder): ${stalled.length} without a page after 10 s, `
    + `${never.length} of them still without one after ${(PAGE_LIMIT_MS + LATE_LIMIT_MS) / 1000} s`);
  if (stalled.length > 0) console.log(`stalled launches: ${stalled.join(' ')}; pictures and logs in ${out}`);
  else rmSync(out, { recursive: true, force: true });
  if (pages.length > 0) {
    console.log(`page shown after ${at(0.5)} ms (median), ${at(0.95)} ms (95th), ${pages[pages.length - 1]} ms (slowest)`);
    // How long a mapped window showed only its background colour.
    const blank = results.filter((r) => !r.stalled).map((r) => r.pageMs - r.mapMs).sort((a, b) => a - b);
    const blankAt = (q) => blank[Math.min(blank.length - 1, Math.floor(q * blank.length))];
    console.log(`from map to page ${blankAt(0.5)} ms (median), ${blankAt(0.95)} ms (95th), ${blank[blank.length - 1]} ms (slowest)`);
  }
  process.exitCode = stalled.length > 0 ? 1 : 0;
}

await main();
