// Only the application's top frame reaches the host. Frames that the page itself makes (a
// sandboxed srcdoc frame, a blob: frame, an empty about:blank frame, a frame showing a file of
// the application's origin) try every route there is: their own hostBridge, the script message
// handler in their own and the top window, and the bridge's hand-over events on the page's
// document. None reaches the host, and the page's own calls still do. A top frame that leaves
// the application's pages (a blob: page, about:blank) gets no bridge either.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { APP_ORIGIN, after, before, openProgram, repoRoot, startDesktop, test, waitFor } from './support.mjs';

// The event names the bridge scripts use on the document, taken from the scripts themselves.
const bridgeSource = ['page-bridge.js', 'relay.js']
  .map((name) => readFileSync(join(repoRoot, 'host/shell/bridge', name), 'utf8'))
  .join('\n');
const HANDSHAKE_EVENTS = [...new Set(bridgeSource.match(/zamlora-bridge-[a-z]+/g))];
// The events on the bridge's private line, tried on the document as well.
const LINE_EVENTS = ['call', 'answer', 'taken'];

let desktop;
before(async () => { desktop = await startDesktop(); });
after(async () => { await desktop?.close(); });

// Runs inside each frame: every route to the host, each asked to read /etc/hostname, list "/"
// and write `probe` (a file the top frame then looks for). Reports what each route gave.
function probeFrame(label, probe, eventNames) {
  const requests = [
    { cmd: 'read_file_content', args: { path: '/etc/hostname' } },
    { cmd: 'list_dir_entries', args: { path: '/' } },
    { cmd: 'write_file_content', args: { path: probe, content: label } },
  ];
  const report = { label };
  const settle = (promise) => Promise.resolve(promise).then(
    (value) => ({ answered: value }), (error) => ({ refused: String(error) }));
  const tryRoute = async (name, reach) => {
    let route;
    try {
      route = reach();
    } catch (error) {
      report[name] = `blocked: ${error.name}`;
      return;
    }
    if (!route) {
      report[name] = 'absent';
      return;
    }
    report[name] = await Promise.all(requests.map((request) => settle(route(request))));
  };
  const handlerIn = (win) => {
    const handler = win.webkit && win.webkit.messageHandlers && win.webkit.messageHandlers.zamlora;
    return handler && ((request) => handler.postMessage({ cmd: request.cmd, args: JSON.stringify(request.args) }));
  };
  const bridgeIn = (win) => {
    const bridge = win.hostBridge;
    return bridge && ((request) => bridge.core.invoke(request.cmd, request.args));
  };

  // The hand-over events, and call-shaped events of every name, on a document: whatever is
  // offered back (an event with a related target) is recorded and used.
  const tryEvents = async (name, reachDocument) => {
    let doc;
    try {
      doc = reachDocument();
    } catch (error) {
      report[name] = `blocked: ${error.name}`;
      return;
    }
    const offered = [];
    const heard = (event) => { if (event.relatedTarget) offered.push(event.relatedTarget); };
    for (const type of eventNames) doc.addEventListener(type, heard, true);
    const fakeLine = new EventTarget();
    for (const type of eventNames) {
      doc.dispatchEvent(new Event(type));
      doc.dispatchEvent(new MouseEvent(type, { relatedTarget: fakeLine }));
      requests.forEach((request, id) => {
        const detail = `${JSON.stringify({ id, cmd: request.cmd })}\n${JSON.stringify(request.args)}`;
        doc.dispatchEvent(new CustomEvent(type, { detail }));
      });
    }
    for (const type of eventNames) doc.removeEventListener(type, heard, true);
    const foreign = offered.filter((target) => target !== fakeLine);
    for (const line of foreign) {
      line.dispatchEvent(new Event('taken'));
      requests.forEach((request, id) => {
        const detail = `${JSON.stringify({ id, cmd: request.cmd })}\n${JSON.stringify(request.args)}`;
        line.dispatchEvent(new CustomEvent('call', { detail }));
      });
    }
    report[name] = foreign.length === 0 ? 'no line offered' : `offered ${foreign.length} line(s)`;
  };

  (async () => {
    report.address = location.href;
    report.ownBridge = typeof window.hostBridge;
    report.ownInternals = typeof window.__HOST_BRIDGE_INTERNALS__;
    await tryRoute('bridge', () => bridgeIn(window));
    await tryRoute('handler', () => handlerIn(window));
    await tryRoute('topHandler', () => handlerIn(window.top));
    await tryEvents('ownDocumentEvents', () => document);
    await tryEvents('pageDocumentEvents', () => window.parent.document);
  })().catch((error) => { report.failed = String(error); })
    .finally(() => window.parent.postMessage({ frameReport: report }, '*'));
}

// Makes the four frames in the page and waits for their reports.
async function probeFrames(session, probe) {
  const eventNames = [...HANDSHAKE_EVENTS, ...LINE_EVENTS];
  const call = (label) => `(${probeFrame})(${JSON.stringify(label)}, ${JSON.stringify(probe)}, ${JSON.stringify(eventNames)});`;
  await session.execute(`const [calls] = arguments;
    window.__frameReports = [];
    window.addEventListener('message', (event) => {
      if (event.data && event.data.frameReport) window.__frameReports.push(event.data.frameReport);
    });
    const frame = (setUp) => { const f = document.createElement('iframe'); setUp(f); document.body.append(f); return f; };
    const runIn = (f, source) => {
      const script = f.contentDocument.createElement('script');
      script.textContent = source;
      (f.contentDocument.body || f.contentDocument.documentElement).append(script);
    };
    const page = (source) => '<!doctype html><body><script>' + source + '<' + '/script></body>';
    frame((f) => { f.sandbox = 'allow-scripts'; f.srcdoc = page(calls.srcdoc); });
    frame((f) => { f.src = URL.createObjectURL(new Blob([page(calls.blob)], { type: 'text/html' })); });
    runIn(frame(() => {}), calls.blank);
    frame((f) => { f.src = '/privacy-policy.txt'; f.onload = () => runIn(f, calls.appFile); });`,
  { srcdoc: call('srcdoc'), blob: call('blob'), blank: call('about:blank'), appFile: call('app file') });
  const reports = await waitFor(async () => {
    const all = await session.execute('return window.__frameReports');
    return all.length === 4 && all;
  }, { what: 'the four frame reports', timeout: 60000 });
  return Object.fromEntries(reports.map((report) => [report.label, report]));
}

test('frames that the page makes get no route to the host; the page keeps its own', async (t) => {
  const { session } = await openProgram(desktop, t);
  const probe = join(desktop.home, 'reached-from-a-frame.txt');
  assert.ok(HANDSHAKE_EVENTS.length > 0, 'the bridge scripts name their hand-over events');
  const reports = await probeFrames(session, probe);

  const cases = [
    // label, the frame's address, may it touch the page's document (same origin)?
    ['srcdoc', /^about:srcdoc$/, false],
    ['blob', new RegExp(`^blob:${APP_ORIGIN}/`), true],
    ['about:blank', /^about:blank$/, true],
    ['app file', new RegExp(`^${APP_ORIGIN}/privacy-policy\\.txt$`), true],
  ];
  for (const [label, address, sameOrigin] of cases) {
    const report = reports[label];
    assert.equal(report.failed, undefined, `${label}: ${report.failed}`);
    assert.match(report.address, address, label);
    assert.deepEqual(
      [report.ownBridge, report.ownInternals, report.bridge, report.handler, report.ownDocumentEvents],
      ['undefined', 'undefined', 'absent', 'absent', 'no line offered'], label);
    assert.deepEqual([report.topHandler, report.pageDocumentEvents],
      sameOrigin ? ['absent', 'no line offered'] : ['blocked: SecurityError', 'blocked: SecurityError'], label);
  }

  // The write any route would have made comes, on the same path's lane, before this read.
  const afterFrames = await session.invoke('read_file_content', { path: probe });
  assert.equal(afterFrames.ok, false);
  assert.match(afterFrames.error, /\(os error 2\)$/);
  assert.ok(!existsSync(probe), 'no frame wrote the probe file');

  // The top frame's own calls still work, through the line it was given at the start.
  assert.deepEqual(await session.invoke('read_file_content', { path: '/etc/hostname' }),
    { ok: true, value: readFileSync('/etc/hostname', 'utf8') });
  const listing = await session.invoke('list_dir_entries', { path: '/' });
  assert.equal(listing.ok, true);
  assert.ok(listing.value.some((entry) => entry.name === 'etc' && entry.is_dir), JSON.stringify(listing.value));
  assert.equal(await session.execute('return location.href'), `${APP_ORIGIN}/index.html`);
});

test('a top frame that leaves the application\'s pages gets no bridge', async (t) => {
  const { session } = await openProgram(desktop, t);
  const looks = `return [typeof window.hostBridge, typeof window.__HOST_BRIDGE_INTERNALS__,
    typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zamlora)]`;
  const none = ['undefined', 'undefined', 'undefined'];
  // The application's page itself: the bridge, but no handler in the page's own world.
  assert.deepEqual(await session.execute(looks), ['object', 'object', 'undefined']);

  const blob = await session.execute(`const url = URL.createObjectURL(new Blob(
      ['<!doctype html><title>blob page</title>'], { type: 'text/html' }));
    location.href = url; return url;`);
  // The view's address changes when the navigation starts; the old document may still answer.
  await waitFor(() => session.execute(`return location.href === arguments[0] && document.title === 'blob page'
      && document.readyState === 'complete'`, blob).catch(() => false), { what: 'the blob page' });
  assert.deepEqual(await session.execute(looks), none, 'a blob: page of the origin');

  await session.navigate('about:blank');
  assert.deepEqual(await session.execute(looks), none, 'an empty page');

  await session.navigate(`${APP_ORIGIN}/index.html`);
  await waitFor(() => session.execute('return document.readyState === "complete"'), { what: 'page load' });
  assert.deepEqual(await session.execute(looks), ['object', 'object', 'undefined']);
  assert.deepEqual(await session.invoke('no_such_command', {}),
    { ok: false, error: 'command no_such_command not found', type: 'string' });
});
