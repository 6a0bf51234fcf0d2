// Harness for the desktop end-to-end tests: an Xvfb display, WebKitWebDriver, sessions of
// the real program (`--automation`), plain W3C WebDriver calls over fetch, and the X helper
// that watches window maps and closes windows like a window manager.
import { execFile, spawn } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { limitedTests } from '../../web/tests/support/limited-tests.mjs';
import { onLines, startXvfb, stopChild, stopSession } from './processes.mjs';

const run = promisify(execFile);
export const repoRoot = fileURLToPath(new URL('../..', import.meta.url));
export const programPath = join(repoRoot, 'build/cmake/host/app/zamlora');
export const xToolPath = join(repoRoot, 'build/cmake/tests/desktop/helper/zamlora_x_window_tool');
export const APP_ORIGIN = 'zamlora://zamlora.localhost';

// The desktop tests' test and hooks, each with this limit: far above the slowest honest case on
// a loaded two-core machine (half a minute), so only a case that hangs meets it.
export const DESKTOP_TEST_LIMIT_MS = 10 * 60_000;
export const { test, describe, before, after } = limitedTests(DESKTOP_TEST_LIMIT_MS);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The deadline is for a condition that never comes, not a measure of speed: a loaded machine
// may take many times longer than an idle one to start the program or load its page.
export async function waitFor(check, { timeout = 60000, interval = 50, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(interval);
  }
}

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// One display, one driver and one private data folder for a test file; `env` adds variables
// for the program (the driver passes its environment on); `screen` is the display's size.
export async function startDesktop({ env: extraEnv = {}, screen } = {}) {
  if (!existsSync(programPath)) throw new Error(`${programPath} is missing: run scripts/build.sh`);
  const { display, xvfb } = await startXvfb({ screen });
  const home = mkdtempSync(join(tmpdir(), 'zamlora-desktop-'));
  const env = {
    ...process.env, DISPLAY: display, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', HOME: home,
    XDG_DATA_HOME: join(home, 'share'), XDG_CACHE_HOME: join(home, 'cache'), XDG_CONFIG_HOME: join(home, 'config'),
    ...extraEnv,
  };
  delete env.WAYLAND_DISPLAY;
  const port = await freePort();
  // A session of its own, so every process it starts can be found and waited for at the end.
  // What the driver and the programs it starts print is kept, to be shown when a start fails.
  const logPath = join(home, 'driver.log');
  const log = openSync(logPath, 'a');
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', log, log], detached: true });
  closeSync(log);
  const base = `http://127.0.0.1:${port}`;
  await waitFor(async () => {
    try {
      return (await (await fetch(`${base}/status`)).json()).value.ready;
    } catch {
      return false;
    }
  }, { what: 'WebKitWebDriver' });

  const desktop = {
    display, env, home, base,
    dataDir: join(home, 'share', 'com.qelt.zamlora'),
    async request(method, path, body, { timeout } = {}) {
      const response = await fetch(`${base}${path}`, {
        method,
        headers: { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: timeout === undefined ? undefined : AbortSignal.timeout(timeout),
      });
      const json = await response.json();
      if (!response.ok) {
        const error = new Error(`${json.value.error}: ${json.value.message}`);
        error.webdriver = json.value.error;
        throw error;
      }
      return json.value;
    },
    // The driver answers once the program it started has connected; a program that never
    // does would otherwise hold the request for the fetch's own five minutes.
    async newSession({ timeout = 120000 } = {}) {
      const value = await desktop.request('POST', '/session', {
        capabilities: {
          alwaysMatch: {
            browserName: 'zamlora',
            'webkitgtk:browserOptions': { binary: programPath, args: ['--automation'] },
          },
        },
      }, { timeout });
      return new Session(desktop, value.sessionId);
    },
    // The last lines the driver and its programs printed.
    logTail(lines = 40) {
      try {
        return readFileSync(logPath, 'utf8').trimEnd().split('\n').slice(-lines).join('\n');
      } catch {
        return '';
      }
    },
    run(command, args) {
      return run(command, args, { env });
    },
    xTool(...args) {
      return run(xToolPath, args, { env });
    },
    // The window's pixels as the X server holds them. WebKitWebDriver's screenshot never
    // answers while WebKit draws without compositing, as it does on a machine without a GPU.
    async snapshot(window) {
      const folder = mkdtempSync(join(tmpdir(), 'zamlora-snapshot-'));
      try {
        await desktop.xTool('snapshot', String(window), join(folder, 'window.ppm'));
        return decodePpm(readFileSync(join(folder, 'window.ppm')));
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    },
    watchMaps() {
      const child = spawn(xToolPath, ['watch-maps'], { env, stdio: ['ignore', 'pipe', 'ignore'] });
      const maps = [];
      let ready;
      const readyPromise = new Promise((resolve) => { ready = resolve; });
      onLines(child.stdout, (line) => {
        const [kind, id, ms] = line.split(' ');
        if (kind === 'ready') ready();
        else maps.push({ window: id, time: Number(ms) });
      });
      return { maps, ready: readyPromise, stop: () => stopChild(child) };
    },
    // The first top-level window mapped from now on, and when it first shows a page rather
    // than only the background colour: marks.map and marks.page as {window, time}.
    watchPage() {
      const child = spawn(xToolPath, ['watch-page', '0f141b'], { env, stdio: ['ignore', 'pipe', 'ignore'] });
      const marks = {};
      let ready;
      const readyPromise = new Promise((resolve) => { ready = resolve; });
      onLines(child.stdout, (line) => {
        const [kind, id, ms] = line.split(' ');
        if (kind === 'ready') ready();
        else marks[kind] = { window: id, time: Number(ms) };
      });
      return { marks, ready: readyPromise, stop: () => stopChild(child) };
    },
    async close() {
      await stopSession(driver);
      await stopChild(xvfb);
      rmSync(home, { recursive: true, force: true });
    },
  };
  return desktop;
}

export class Session {
  constructor(desktop, id) {
    this.desktop = desktop;
    this.id = id;
  }

  call(method, path, body) {
    return this.desktop.request(method, `/session/${this.id}${path}`, body);
  }

  execute(script, ...args) {
    return this.call('POST', '/execute/sync', { script, args });
  }

  // The script's last argument is the callback; a rejected promise comes back as {error}.
  executeAsync(script, ...args) {
    return this.call('POST', '/execute/async', { script, args });
  }

  // hostBridge.core.invoke in the page: {ok, value} or {ok: false, error, type}.
  invoke(cmd, args) {
    return this.executeAsync(`const [cmd, args, done] = arguments;
      window.hostBridge.core.invoke(cmd, args).then(
        (value) => done({ ok: true, value }),
        (error) => done({ ok: false, error, type: typeof error }));`, cmd, args);
  }

  navigate(url) {
    return this.call('POST', '/url', { url });
  }

  async end() {
    try {
      await this.call('DELETE', '');
    } catch {
      // The program may have gone already; the driver then has nothing to end.
    }
  }
}

// The main window: the mapped top-level whose class is the application identifier.
export async function findProgramWindow(desktop) {
  const { stdout } = await run('xwininfo', ['-root', '-children'], { env: desktop.env });
  const line = stdout.split('\n').find((l) => l.includes('"com.qelt.zamlora"') && !l.includes('10x10+'));
  if (!line) return null;
  const id = line.trim().split(' ')[0];
  const { stdout: pidText } = await run('xprop', ['-id', id, '_NET_WM_PID'], { env: desktop.env });
  const pid = Number(pidText.split('=')[1]);
  return { id, pid };
}

// Where a window lies on the screen and its size, as the X server has it.
export async function windowBox(desktop, id) {
  const { stdout } = await desktop.run('xwininfo', ['-id', id]);
  const value = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(stdout)[1]);
  return { x: value('Absolute upper-left X'), y: value('Absolute upper-left Y'), width: value('Width'), height: value('Height') };
}

// A session of the program whose page has loaded and meets `ready` (a further condition in the
// page); when test `t` ends, the session is ended and the program has exited. A start that
// fails says what the driver and the program printed, and still ends the session, so that the
// driver takes the next test's session.
export async function openProgram(desktop, t, { ready = 'true', timeout = 60000 } = {}) {
  try {
    const session = await desktop.newSession();
    let window = null;
    // Ended as a shutdown ends it (as closing its window does), before the session: the driver
    // kills the program it started at once, which leaves the marker of a running program for
    // the next start on the folder to report as an unclean end.
    t.after(async () => {
      try {
        if (window && processAlive(window.pid)) {
          process.kill(window.pid, 'SIGTERM');
          await waitFor(() => !processAlive(window.pid), { what: 'the program to exit' });
        }
      } finally {
        await session.end();
      }
    });
    window = await waitFor(() => findProgramWindow(desktop), { what: 'the program window', timeout });
    await waitFor(() => session.execute(`return document.readyState === "complete" && (${ready})`),
      { what: 'page load', timeout });
    return { session, window };
  } catch (error) {
    const printed = desktop.logTail();
    if (printed) error.message += `\n--- the driver and the program printed:\n${printed}`;
    throw error;
  }
}

// Alive and not a zombie waiting for the driver to reap it.
export function processAlive(pid) {
  try {
    return !/^\d+ \(.*\) [ZX] /.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

// A binary PPM picture as the X helper writes it: "P6\n<width> <height>\n255\n", then RGB.
function decodePpm(bytes) {
  const header = /^P6\n(\d+) (\d+)\n255\n/.exec(bytes.toString('latin1', 0, 64));
  if (!header) throw new Error('not a PPM picture');
  const width = Number(header[1]);
  const height = Number(header[2]);
  const start = header[0].length;
  return {
    width, height,
    pixel(x, y) {
      const at = start + (y * width + x) * 3;
      return [bytes[at], bytes[at + 1], bytes[at + 2]];
    },
  };
}
