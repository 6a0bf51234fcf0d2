// Page-test harness: brings build/web up to date with web/, serves it on 127.0.0.1, launches
// Debian's chromium through playwright-core, refuses every request that leaves 127.0.0.1 and
// fails the test on any page error.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { chromium } from 'playwright-core';
import { startStaticServer } from '../../../scripts/static-server.mjs';
import { CHROMIUM_FLAGS, CHROMIUM_PATH } from './browser-flags.mjs';
import { limitedTests } from './limited-tests.mjs';

const repoRoot = fileURLToPath(new URL('../../../', import.meta.url));
export const builtRoot = join(repoRoot, 'build', 'web');
const buildLock = join(repoRoot, 'build', 'web.lock');
const standInSource = readFileSync(new URL('./bridge-stand-in.js', import.meta.url), 'utf8');

export { CHROMIUM_FLAGS, CHROMIUM_PATH } from './browser-flags.mjs';

// The page tests' test and hooks, each with this limit: far above the slowest honest case on a
// loaded two-core machine (two minutes), and above the ten minutes a worker is given to load, so
// only a case that hangs meets it.
export const PAGE_TEST_LIMIT_MS = 15 * 60_000;
export const { test, describe, before, after } = limitedTests(PAGE_TEST_LIMIT_MS);

// Runs the front-end build as scripts/build.sh does (it does nothing when no input changed),
// so a test never serves an older page than web/ holds. Test files start side by side in
// processes of their own: under the kernel's lock on build/web.lock one checks and builds at
// a time and none reads a half-written tree; the lock goes with its holder however it ends.
// True when it built (the build says "front-end built").
export async function buildWebIfStale() {
  // scripts/test.sh has just built it, and web/ does not change during its run.
  if (process.env.PAGE_FRONT_END_BUILT === builtRoot) return false;
  mkdirSync(join(repoRoot, 'build'), { recursive: true });
  const build = [process.execPath, join(repoRoot, 'scripts', 'build-front-end.mjs')];
  try {
    const { stdout } = await promisify(execFile)('flock', [buildLock, ...build], { cwd: repoRoot });
    return stdout.startsWith('front-end built');
  } catch (error) {
    throw new Error(`the front-end build failed: ${error.stderr || error.message}`);
  }
}

// One server per test file, and its browser: the run's shared one when scripts/test.sh has
// started it (PAGE_BROWSER, its endpoint; closing only disconnects from it), or one of its
// own. Every page still opens in a context of its own; pages are cheap.
export async function startSession() {
  await buildWebIfStale();
  const server = await startStaticServer({ root: builtRoot });
  const shared = process.env.PAGE_BROWSER;
  const browser = shared
    ? await chromium.connect(shared, { timeout: 120_000 })
    : await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_FLAGS, headless: true });
  return {
    server,
    browser,
    url: (path = '/index.html') => server.url + path,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// How often page.waitForFunction checks its condition, in milliseconds.
const WAIT_POLL_MS = 50;

// Where a paused page clock stands when the page starts (see openPage's pausedClock).
export const PAUSED_CLOCK_START = Date.UTC(2026, 0, 1, 9, 0, 0);

// One session and one page for all the cases of a file whose cases can follow one another on
// the same page (the interpreter then loads once a file). open(t, session) opens the page,
// with t standing for the whole file: the page's own checks (no page errors, no request
// outside 127.0.0.1) run when the file ends. Returns { session, page }, set before the first
// case; open may also keep the page in a variable of the file's own (the file's other
// top-level before hooks do not wait for this one).
export function sharedPage(open) {
  const shared = { session: null, page: null };
  const cleanups = [];
  before(async () => {
    shared.session = await startSession();
    shared.page = await open({ after: (fn) => cleanups.push(fn) }, shared.session);
  });
  after(async () => {
    try {
      for (const cleanup of cleanups) await cleanup();
    } finally {
      await shared.session?.close();
    }
  });
  return shared;
}

/**
 * Opens a page in a fresh context. Options:
 *  bridge: install the host stand-in (default false)
 *  path: the page to open (default /index.html); open: false to only prepare the page
 *  allowErrors: do not fail on page errors (the test inspects page.errors itself)
 *  initScripts: more scripts (strings or functions) to run before the page's own
 *  viewport: the page size
 *  pausedClock: the page's clock faked and standing still from before its first script runs
 *    (at PAUSED_CLOCK_START): its timers and frames fire only as the test moves the clock on
 *    with page.clock.runFor or fastForward, however long the machine takes to load the page
 * The context blocks every request whose host is not 127.0.0.1 and records it in
 * page.blockedRequests; page.errors collects uncaught page errors, checked when the test ends.
 */
export async function openPage(t, session, options = {}) {
  const { bridge = false, path = '/index.html', open = true, allowErrors = false, initScripts = [], viewport, pausedClock = false } = options;
  const context = await session.browser.newContext({ viewport: viewport ?? { width: 1600, height: 1000 } });
  // Set while the context has no page yet, so no document's clock has run on past the pause:
  // every document of the context starts paused at the same time.
  if (pausedClock) {
    await context.clock.install({ time: PAUSED_CLOCK_START });
    await context.clock.pauseAt(PAUSED_CLOCK_START);
  }
  const blockedRequests = [];
  await context.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.hostname === '127.0.0.1') return route.continue();
    blockedRequests.push(route.request().url());
    return route.abort();
  });
  if (bridge) await context.addInitScript(standInSource);
  for (const script of initScripts) await context.addInitScript(script);
  const page = await context.newPage();
  // Generous limits: on a loaded two-core machine a cold page load can take many seconds, and a
  // wait for what the page does next (a run's first worker, a chain of requests) a few minutes.
  page.setDefaultTimeout(180_000);
  page.setDefaultNavigationTimeout(180_000);
  // Waits poll on a timer rather than at every frame: a page polled each frame draws frames for
  // as long as the wait lasts, and on a machine short of cores that time is taken from the
  // pages at work. A wait that asks for frame polling still gets it.
  const waitForFunction = page.waitForFunction.bind(page);
  page.waitForFunction = (predicate, arg, waitOptions = {}) => waitForFunction(predicate, arg, { polling: WAIT_POLL_MS, ...waitOptions });
  page.errors = [];
  page.consoleMessages = [];
  page.blockedRequests = blockedRequests;
  page.on('pageerror', (error) => page.errors.push(error));
  page.on('console', (message) => page.consoleMessages.push({ type: message.type(), text: message.text() }));
  t.after(async () => {
    await context.close();
    if (!allowErrors) assert.deepEqual(page.errors.map((e) => String(e)), [], 'uncaught page errors');
    assert.deepEqual(blockedRequests, [], 'requests outside 127.0.0.1');
  });
  if (open) await page.goto(session.url(path), { waitUntil: 'load' });
  return page;
}

// The calls the bridge stand-in recorded.
export function bridgeCalls(page) {
  return page.evaluate(() => window.__bridgeCalls.slice());
}
