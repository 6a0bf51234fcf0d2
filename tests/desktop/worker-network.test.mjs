// The runner's worker reaches no server: its script's response carries a policy that WebKit
// holds to everything the worker does. A loopback server records every request; learner code
// tries each way out through the interpreter's JavaScript bridge, and code run in the worker
// before any of the runner's own guards (with every original facility) tries them all again.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, openProgram, startDesktop, test, waitFor } from './support.mjs';

const requests = [];
let server;
let base;
let desktop;

before(async () => {
  server = createServer((request, response) => {
    requests.push(`${request.method} ${request.url}`);
    response.writeHead(200, { 'Content-Type': 'text/javascript', 'Access-Control-Allow-Origin': '*' });
    response.end('self.__leaked = true;');
  });
  server.on('upgrade', (request, socket) => {
    requests.push(`UPGRADE ${request.url}`);
    socket.destroy();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}`;
  desktop = await startDesktop();
});
after(async () => {
  await desktop?.close();
  await new Promise((resolve) => server.close(resolve));
});

// Each way out, as JavaScript run in the worker with `U` the server's address; each returns a
// promise that settles once the attempt has been refused or has gone out.
const WAYS = {
  fetch: "fetch(U + '/fetch')",
  prototypeFetch: "WorkerGlobalScope.prototype.fetch.call(self, U + '/prototype-fetch', { method: 'POST', body: 'x' })",
  importHttp: "import(U + '/module.js')",
  importData: "import('data:text/javascript,' + encodeURIComponent(\"fetch('\" + U + \"/from-data')\"))",
  eventSource: "new Promise((resolve, reject) => { const s = new EventSource(U + '/events'); s.onerror = () => { s.close(); reject(new Error('error')); }; s.onopen = resolve; })",
  xhr: "new Promise((resolve, reject) => { const x = new XMLHttpRequest(); x.open('GET', U + '/xhr'); x.onload = resolve; x.onerror = () => reject(new Error('error')); x.send(); })",
  webSocket: "new Promise((resolve, reject) => { const w = new WebSocket(U.replace('http:', 'ws:') + '/socket'); w.onopen = resolve; w.onerror = () => reject(new Error('error')); })",
  importScripts: "importScripts(U + '/imported.js')",
  prototypeImportScripts: "WorkerGlobalScope.prototype.importScripts.call(self, U + '/prototype-imported.js')",
};

// Every attempt at once, each waited for up to five seconds: { way: 'refused' | 'went out' }.
// The facilities are taken when the code starts, before anything can replace them.
function attemptsSource(url) {
  const attempts = Object.entries(WAYS).map(([way, expression]) => `[${JSON.stringify(way)}, async () => ${expression}]`);
  return `((U) => {
    const { fetch, EventSource, XMLHttpRequest, WebSocket, importScripts } = self;
    const attempts = [${attempts.join(',\n')}];
    const limit = () => new Promise((resolve, reject) => setTimeout(() => reject(new Error('no answer')), 5000));
    return Promise.allSettled(attempts.map(([, attempt]) => Promise.race([attempt(), limit()])))
      .then((settled) => Object.fromEntries(settled.map((result, i) =>
        [attempts[i][0], result.status === 'fulfilled' ? 'went out' : 'refused'])));
  })(${JSON.stringify(url)})`;
}

test('code run in the runner\'s worker with every original facility reaches no server; own files still load', async (t) => {
  const { session } = await openProgram(desktop, t, { timeout: 60000 });
  // The runner's worker script, handed this code in place of the interpreter's files: it runs
  // before the runner removes anything.
  const outcome = await session.executeAsync(`const [source, done] = arguments;
    const worker = new Worker('/assets/runner-worker.js');
    worker.addEventListener('message', (event) => { if (event.data && event.data.probe) done(event.data.probe); });
    worker.addEventListener('error', (event) => done({ error: String(event.message) }));
    const encode = (text) => new TextEncoder().encode(text).buffer;
    const sources = [encode(source), encode('')];
    const channel = new MessageChannel();
    const buffers = { inputBuffer: new SharedArrayBuffer(1024), outputBuffer: new SharedArrayBuffer(1024) };
    worker.postMessage({ type: 'init', ...buffers, sources }, [...sources, channel.port2]);`,
  `${attemptsSource(base)}.then((outcomes) => {
      // The mode file runs and then misses the editor it extends: loaded, not refused.
      outcomes.ownScript = 'loaded';
      try { importScripts('/vendor/python.min.js'); } catch (error) {
        if (error instanceof DOMException) outcomes.ownScript = 'refused: ' + error.name;
      }
      postMessage({ probe: outcomes });
    });`);
  const refusedAll = Object.fromEntries(Object.keys(WAYS).map((way) => [way, 'refused']));
  assert.deepEqual(outcome, { ...refusedAll, ownScript: 'loaded' });
  assert.deepEqual(requests, []);
});

test('a learner\'s program reaches no server through the interpreter\'s bridge, and runs', async (t) => {
  const { session } = await openProgram(desktop, t, { ready: 'typeof window.brython_run === "function"', timeout: 60000 });
  const program = [
    'from browser import self as w',
    `w.eval(${JSON.stringify(`self.__attempts = ${attemptsSource(base)}`)})`,
    'print("ran")',
  ].join('\n');
  const result = await session.executeAsync(`const [source, done] = arguments;
    window.brython_run(source).then((r) => done(r), (error) => done({ error: String(error) }));`, program);
  assert.equal(result.stdout, 'ran\n', JSON.stringify(result));
  // The attempts were made during the run; a request the page sends after it reaches the server
  // through the same network process, after any of theirs that went out.
  await session.execute("fetch(arguments[0]).catch(() => {})", `${base}/after-run`);
  await waitFor(() => requests.includes('GET /after-run'), { what: "the page's later request at the server" });
  assert.deepEqual(requests, ['GET /after-run']);
});
