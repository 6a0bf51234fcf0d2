// The real desktop program under Xvfb, driven by WebKitWebDriver: start-up and the window,
// the embedded origin, the bridge, storage between runs, foreign frames, closing, and the
// narration files.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import {
  APP_ORIGIN, openProgram, processAlive, programPath, repoRoot, startDesktop, waitFor,
  after, before, test,
} from './support.mjs';
import { ended, onLines, processTree, stopSession } from './processes.mjs';

let desktop;
before(async () => { desktop = await startDesktop(); });
after(async () => { await desktop?.close(); });


function commandLine(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  } catch {
    return '';
  }
}

const isNotFound = (answer) => !answer.ok && /^command \S+ not found$/.test(answer.error);

// A start from a text console: it ends before any window, and leaves the folder's verdict on the
// last run as it was, so a later start tells no unclean end after a clean one and still tells
// the one before.
for (const { before: lastRun, markerLeft } of [
  { before: 'ended cleanly', markerLeft: false },
  { before: 'was killed', markerLeft: true },
]) {
  test(`without a display the program ends with status 101 and says why; a last run that ${lastRun} stays so`, () => {
    const home = mkdtempSync(join(tmpdir(), 'zamlora-no-display-'));
    try {
      const env = { ...process.env, HOME: home, XDG_DATA_HOME: join(home, 'share'), XDG_CACHE_HOME: join(home, 'cache'), XDG_CONFIG_HOME: join(home, 'config') };
      delete env.DISPLAY;
      delete env.WAYLAND_DISPLAY;
      const marker = join(home, 'share', 'com.qelt.zamlora', 'running');
      if (markerLeft) {
        mkdirSync(dirname(marker), { recursive: true, mode: 0o700 });
        writeFileSync(marker, '');
      }
      const result = spawnSync(programPath, [], { env, encoding: 'utf8', timeout: 60000 });
      assert.equal(result.status, 101);
      assert.match(result.stderr, /display/);
      assert.equal(existsSync(marker), markerLeft, 'the marker of a running program');
    } finally {
      rmSync(home, { recursive: true, force: true });
    }
  });
}

test('the window is first mapped after the document was parsed, on the background colour', async (t) => {
  const watcher = desktop.watchMaps();
  t.after(() => watcher.stop());
  await watcher.ready;
  const { session, window } = await openProgram(desktop, t);
  const parsedAt = await session.execute('return performance.timing.domContentLoadedEventStart');
  await waitFor(() => watcher.maps.length > 0, { what: 'a window map' });
  assert.equal(Number(watcher.maps[0].window), Number(window.id), 'the first map is the main window');
  assert.ok(watcher.maps[0].time >= parsedAt, `mapped at ${watcher.maps[0].time}, parsed at ${parsedAt}`);

  // Where the page paints nothing, the view shows the window's background colour.
  // The blank page's first frame may come a little after the navigation answers.
  await session.navigate('about:blank');
  let centre;
  await waitFor(async () => {
    const shot = await desktop.snapshot(window.id);
    centre = shot.pixel(Math.floor(shot.width / 2), Math.floor(shot.height / 2));
    return centre.join() === '15,20,27';
  }, { what: 'the background colour', timeout: 60000, interval: 250 }).catch(() => {});
  assert.deepEqual(centre, [15, 20, 27]);
});

test('once mapped, the window goes on to show the page and not only its background colour', async (t) => {
  const watcher = desktop.watchPage();
  t.after(() => watcher.stop());
  await watcher.ready;
  const { window } = await openProgram(desktop, t);
  await waitFor(() => watcher.marks.page, { what: 'a frame that shows the page', timeout: 60000 });
  assert.equal(Number(watcher.marks.map.window), Number(window.id), 'the first map is the main window');
  assert.equal(Number(watcher.marks.page.window), Number(window.id));
  assert.ok(watcher.marks.page.time >= watcher.marks.map.time);
});

test('page, scripts, styles and fonts come from the embedded table and nothing else is asked for', async (t) => {
  const { session } = await openProgram(desktop, t);
  // WebKit keeps no resource timing for a custom scheme, so the test collects every address
  // the page refers to (elements and font faces) and checks that what they load is there.
  const report = await session.executeAsync(`const done = arguments[0];
    document.fonts.load('16px "IBM Plex Sans Arabic"', 'ب').then(async () => {
      await document.fonts.ready;
      const addresses = [...document.querySelectorAll('[src], link[href]')]
        .map((el) => new URL(el.getAttribute('src') ?? el.getAttribute('href'), location.href).href);
      const sheets = [...document.styleSheets];
      for (const sheet of sheets) {
        for (const rule of sheet.cssRules) {
          if (!(rule instanceof CSSFontFaceRule)) continue;
          for (const [, url] of rule.style.getPropertyValue('src').matchAll(/url\\("?([^")]+)"?\\)/g)) {
            addresses.push(new URL(url, sheet.href).href);
          }
        }
      }
      done({
        href: location.href,
        addresses,
        sheets: sheets.map((s) => ({ href: s.href, rules: s.cssRules.length })),
        arabicFont: document.fonts.check('16px "IBM Plex Sans Arabic"', 'ب'),
        monoFont: [...document.fonts].some((f) => f.family.includes('JetBrains Mono')),
        scripts: { codemirror: typeof CodeMirror, brython: typeof __BRYTHON__ },
        language: navigator.language,
        sharedMemory: typeof SharedArrayBuffer,
        bridge: Object.keys(window.hostBridge).sort(),
        internals: typeof window.__HOST_BRIDGE_INTERNALS__,
      });
    }, (error) => done({ error: String(error) }));`);
  assert.equal(report.href, `${APP_ORIGIN}/index.html`);
  // The interpreter lives in the runner's worker; the page holds no copy of its own.
  assert.deepEqual(report.scripts, { codemirror: 'function', brython: 'undefined' });
  assert.ok(report.arabicFont, 'the Arabic font face loaded');
  assert.ok(report.monoFont, 'the code font is declared');
  assert.ok(report.addresses.some((a) => a.endsWith('.woff2')), 'font files are referred to');
  for (const address of report.addresses) assert.ok(address.startsWith(`${APP_ORIGIN}/`), `outside address: ${address}`);
  assert.ok(report.sheets.find((s) => s.href.endsWith('/vendor/codemirror.min.css')).rules > 0, 'editor styles');
  assert.equal(report.language, 'ar');
  assert.equal(report.sharedMemory, 'function');
  assert.deepEqual(report.bridge, ['core', 'dialog', 'window']);
  assert.equal(report.internals, 'object');
});

test('up to its load event the page asks for each of its files once', async (t) => {
  // With --trace-start the program prints each address the asset scheme is asked for, and the
  // page's own marks; a session of its own, so every process it starts is waited for.
  const child = spawn(programPath, ['--trace-start'], { env: desktop.env, stdio: ['ignore', 'pipe', 'ignore'], detached: true });
  t.after(() => stopSession(child));
  const requests = [];
  await new Promise((resolve, reject) => {
    onLines(child.stdout, (line) => {
      const [, name, , address] = line.split(' ');
      if (name === 'request') requests.push(address);
      if (name === 'load') resolve();
    });
    child.once('exit', () => reject(new Error('the program ended before its page loaded')));
  });
  assert.ok(requests.includes(`${APP_ORIGIN}/assets/app.js`), JSON.stringify(requests));
  const twice = requests.filter((address, i) => requests.indexOf(address) !== i);
  assert.deepEqual(twice, [], JSON.stringify(requests));
  assert.equal(ended(child), false);
});

test('bridge calls round-trip: unknown names are rejected with a plain text, file commands answer', async (t) => {
  const { session } = await openProgram(desktop, t);
  assert.deepEqual(await session.invoke('no_such_command', {}), {
    ok: false, error: 'command no_such_command not found', type: 'string',
  });
  const path = join(desktop.home, 'ملف تجربة.py');
  const written = await session.invoke('write_file_content', { path, content: 'اطبع("سلام")\r\n' });
  assert.deepEqual(written, { ok: true, value: null });
  assert.deepEqual(await session.invoke('read_file_content', { path }), { ok: true, value: 'اطبع("سلام")\r\n' });
  assert.equal(readFileSync(path, 'utf8'), 'اطبع("سلام")\r\n');
});

// WebKit lets go of the script context the page's messages arrive in once none has come for ten
// seconds. The program used to keep that context for a call's answer and let it go after WebKit
// did, which crashed it within a few such late answers with a text beyond ASCII.
const WEBKIT_IDLE_RELEASE_MS = 10000;

test('answers that come after the bridge was quiet for a while leave the program running', { timeout: 300000 }, async (t) => {
  const late = '{"نص":"سطر عربي"}';
  const server = createServer((request, response) => {
    request.resume();
    setTimeout(() => {
      response.setHeader('Content-Type', 'application/json');
      response.end(late);
    }, WEBKIT_IDLE_RELEASE_MS + 2000);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  t.after(() => new Promise((resolve) => server.close(resolve)));
  const url = `http://127.0.0.1:${server.address().port}/late`;

  const { session, window } = await openProgram(desktop, t);
  for (let round = 1; round <= 5; round += 1) {
    const answer = await session.invoke('http_post_json', { url, body: '{}' });
    assert.deepEqual(answer.ok && JSON.parse(answer.value), { data: late, ok: true, status: 200 }, `answer ${round}`);
    assert.deepEqual(await session.invoke('plugin:window|is_fullscreen', {}), { ok: true, value: false });
    assert.ok(processAlive(window.pid), `the program ended after late answer ${round}`);
  }
});

test('an Arabic program typed into the editor runs and its output appears in the terminal', async (t) => {
  const { session } = await openProgram(desktop, t);
  await session.execute('window._editorInstance.setValue(\'اطبع("مرحبا يا عالم")\')');
  await session.execute('document.getElementById("run-terminal-btn").click()');
  const text = await waitFor(async () => {
    const shown = await session.execute('return document.getElementById("terminal-content").textContent');
    return shown.includes('مرحبا يا عالم') && shown;
  }, { what: 'the program output', timeout: 60000 });
  assert.match(text, /مرحبا يا عالم/);
});

test('local storage survives a restart', async (t) => {
  const first = await openProgram(desktop, t);
  await first.session.execute('localStorage.setItem("desktop-test", "قيمة محفوظة")');
  await first.session.end();
  await waitFor(() => !processAlive(first.window.pid), { what: 'the first run to end' });
  const second = await openProgram(desktop, t);
  assert.equal(await second.session.execute('return localStorage.getItem("desktop-test")'), 'قيمة محفوظة');
});

test('pages of another origin never load in the view, so they cannot reach the bridge', async (t) => {
  const requests = [];
  const server = createServer((request, response) => {
    requests.push(request.url);
    response.setHeader('Content-Type', 'text/html');
    // Were this page ever to run, it would call the bridge and report back.
    response.end(`<script>
      const post = (p) => fetch('/reached-' + p).catch(() => {});
      try { parent.hostBridge.core.invoke('show_window').then(() => post('parent')); } catch (e) {}
      try { window.webkit.messageHandlers.zamlora.postMessage({ cmd: 'show_window', args: {} }).then(() => post('handler')); } catch (e) {}
    </script>`);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  t.after(() => new Promise((resolve) => server.close(resolve)));
  const foreign = `http://127.0.0.1:${server.address().port}/frame.html`;

  const { session } = await openProgram(desktop, t);
  await session.execute('location.href = arguments[0]', foreign);
  // Signs that both attempts were decided: a frame of the page's own origin asked for after them
  // loads (the host decides the frames' navigations in the order asked), and a request the page
  // sends after that reaches the server (so would one of theirs, sent before it).
  const ownFrameLoaded = await session.executeAsync(`const [url, done] = arguments;
    const foreignFrame = document.createElement('iframe');
    foreignFrame.src = url;
    document.body.append(foreignFrame);
    const own = document.createElement('iframe');
    own.addEventListener('load', () => done(true));
    own.src = '/vendor/fonts.css';
    document.body.append(own);`, foreign);
  assert.equal(ownFrameLoaded, true);
  await session.execute("fetch(arguments[0]).catch(() => {})", `${foreign}?after`);
  await waitFor(() => requests.includes('/frame.html?after'), { what: 'the page\'s later request at the server' });
  assert.deepEqual(requests, ['/frame.html?after']);
  assert.equal(await session.execute('return location.href'), `${APP_ORIGIN}/index.html`);
  assert.ok(isNotFound(await session.invoke('probe_after_foreign', {})), 'the bridge still answers its own page');
});

test('closing the window runs the page\'s unload handler and then ends the program', async (t) => {
  const first = await openProgram(desktop, t);
  await first.session.execute(`window.addEventListener('beforeunload', () => {
      localStorage.setItem('closed-by', 'beforeunload');
    });`);
  await desktop.xTool('close', first.window.id);
  // A deadline, generous for a loaded machine: the program ends by itself after the close.
  await waitFor(() => !processAlive(first.window.pid), { what: 'the program to exit', timeout: 60000 });
  await first.session.end();  // the driver still counts the session of the program that left
  const second = await openProgram(desktop, t);
  assert.equal(await second.session.execute('return localStorage.getItem("closed-by")'), 'beforeunload');
});

// Its page could write no last copy: the next start is to say so, as after a kill.
test('a web process that dies leaves a visible window that closes at once, and the marker of a running program', async (t) => {
  const { window } = await openProgram(desktop, t);
  const webProcess = processTree(window.pid).slice(1).find((pid) => /WebKitWebProcess/.test(commandLine(pid)));
  assert.ok(webProcess, 'the program has a web process');
  // The corner shows the page's top bar, and the window's background colour once the host has
  // put its message in the page's place: the sign that it took the process's end.
  const corner = async () => (await desktop.snapshot(window.id)).pixel(5, 5).join();
  assert.notEqual(await corner(), '15,20,27', 'the page is drawn');
  process.kill(webProcess, 'SIGKILL');
  await waitFor(async () => (await corner()) === '15,20,27', { what: "the host's message in the window", interval: 250 });
  assert.ok(processAlive(window.pid), 'the program stays');
  const { stdout } = await desktop.run('xwininfo', ['-id', window.id]);
  assert.match(stdout, /Map State: IsViewable/);
  await desktop.xTool('close', window.id);
  await waitFor(() => !processAlive(window.pid), { what: 'the program to exit', timeout: 60000 });
  const marker = join(desktop.dataDir, 'running');
  assert.equal(existsSync(marker), true, 'the marker of a running program stays');
  rmSync(marker);
});

test('closing the window lets the page finish its last emergency save', async (t) => {
  const { session, window } = await openProgram(desktop, t);
  // A large save, then the last state queued behind it, both started as the page unloads.
  await session.execute(`window.addEventListener('beforeunload', () => {
      window.hostBridge.core.invoke('save_emergency_session', { data: JSON.stringify({ big: 'x'.repeat(4e6) }) });
      window.hostBridge.core.invoke('save_emergency_session', { data: '{"last":true}' });
    });`);
  await desktop.xTool('close', window.id);
  await waitFor(() => !processAlive(window.pid), { what: 'the program to exit', timeout: 60000 });
  assert.equal(readFileSync(join(desktop.dataDir, 'emergency_session.json'), 'utf8'), '{"last":true}');
});

test('every narration file is served as audio/mpeg', async (t) => {
  const list = join(repoRoot, 'web/sound/narrations.txt');
  const paths = readFileSync(list, 'utf8').split('\n').filter((line) => line && !line.startsWith('#'));
  assert.equal(paths.length, 46);
  assert.ok(existsSync(join(repoRoot, 'build/web/sound', paths[0])), 'narration built');
  const { session } = await openProgram(desktop, t);
  const answers = await session.executeAsync(`const [paths, done] = arguments;
    Promise.all(paths.map(async (path) => {
      const response = await fetch('/sound/' + path.split('/').map(encodeURIComponent).join('/'));
      const bytes = new Uint8Array(await response.arrayBuffer());
      return { path, status: response.status, type: response.headers.get('Content-Type'),
               tag: String.fromCharCode(...bytes.slice(0, 3)), size: bytes.length };
    })).then(done, (error) => done(String(error)));`, paths);
  for (const answer of answers) {
    assert.deepEqual([answer.path, answer.status, answer.type, answer.tag], [answer.path, 200, 'audio/mpeg', 'ID3']);
    assert.ok(answer.size > 1000, `${answer.path} holds audio`);
  }
});
