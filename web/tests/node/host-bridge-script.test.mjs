// The desktop host's bridge scripts (the texts the host puts into the top frame), run against a
// stand-in document and message channel: what they send for arguments that can be sent, that
// arguments that cannot be sent reject the call at once instead of leaving it unanswered, and
// that the page gets its bridge from the relay only as the document starts, in its own top page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

// The relay is a function of the origin and the handler's name; the page script runs as it is.
const script = (name) => readFileSync(new URL(`../../../host/shell/bridge/${name}`, import.meta.url), 'utf8');
const relayFunction = script('relay.js');
const pageScript = script('page-bridge.js');
const APP_ORIGIN = 'zamlora://zamlora.localhost';
// The head the host puts before every answer it sends as the reply's error text.
const ANSWER_MARK = 'zamlora-answer\n';

class MouseEvent extends Event {
  constructor(type, init = {}) {
    super(type, init);
    this.relatedTarget = init.relatedTarget ?? null;
  }
}

// A top page at `href` with both scripts run in it, the relay first unless `pageFirst`; both see
// one document, as the two script worlds do. `sent` collects every message the host would receive.
// `json` stands in for JSON in both scripts (to count what they encode and parse), `prepare`
// sees the context before they run; `reply` is what the host answers, as the host does: the
// reply's error text under the answer head (`failure` instead: an error of WebKit's own).
function page({ href = `${APP_ORIGIN}/index.html`, top = true, pageFirst = false, json = JSON, prepare = () => {}, reply = '{"ok":true,"value":null}', failure = null } = {}) {
  const sent = [];
  class Node {}
  const context = {
    Node, EventTarget, Event, CustomEvent, MouseEvent, JSON: json, Reflect, Object, setTimeout,
    document: new EventTarget(),
    location: { href, origin: href.startsWith(APP_ORIGIN) ? APP_ORIGIN : 'null' },
    addEventListener() {},
    webkit: {
      messageHandlers: {
        zamlora: {
          postMessage(message) {
            sent.push(message);
            return Promise.reject(new Error(failure ?? ANSWER_MARK + reply));
          },
        },
      },
    },
  };
  context.window = context;
  context.top = top ? context : {};
  vm.createContext(context);
  prepare(context);
  const relay = () => vm.runInContext(
    `${relayFunction}(${JSON.stringify(APP_ORIGIN)}, "zamlora", ${JSON.stringify(ANSWER_MARK)});`, context);
  const bridge = () => vm.runInContext(pageScript, context);
  if (pageFirst) {
    bridge();
    relay();
  } else {
    relay();
    bridge();
  }
  return { bridge: context.hostBridge, sent, Node, context };
}

test('arguments go as the JSON text JSON.stringify would write, lone surrogates as U+FFFD', async () => {
  const { bridge, sent } = page();
  const when = new Date(Date.UTC(2026, 0, 2));
  await bridge.core.invoke('write_file_content', {
    path: '/tmp/درس.py', content: 'a\uD800b\uDC00c\uD83D\uDE00', n: 1.5, inf: Infinity, skip: undefined,
    list: [1, undefined, null, 'x'], when, nested: { ok: true },
  });
  await bridge.core.invoke('load_emergency_session');
  await bridge.core.invoke('x\uDFFF');
  assert.deepEqual(JSON.parse(JSON.stringify(sent)), [
    {
      cmd: 'write_file_content',
      args: '{"path":"/tmp/درس.py","content":"a\uFFFDb\uFFFDc\uD83D\uDE00","n":1.5,"inf":null,'
        + '"list":[1,null,null,"x"],"when":"2026-01-02T00:00:00.000Z","nested":{"ok":true}}',
    },
    { cmd: 'load_emergency_session', args: '{}' },
    { cmd: 'x\uFFFD', args: '{}' },
  ]);
  const readBack = JSON.parse(sent[0].args);
  assert.equal(readBack.content, 'a\uFFFDb\uFFFDc\uD83D\uDE00');
});

test('a long text is checked and encoded once on its way to the host, and its answer parsed once', async () => {
  // JSON's work in both scripts, in characters, and the checks for lone surrogates of a long text.
  const handled = { written: 0, read: 0, checked: 0 };
  const json = {
    stringify: (...args) => {
      const text = JSON.stringify(...args);
      handled.written += text?.length ?? 0;
      return text;
    },
    parse: (text, ...rest) => {
      handled.read += String(text).length;
      return JSON.parse(text, ...rest);
    },
  };
  const prepare = (context) => {
    const prototype = vm.runInContext('String.prototype', context);
    const own = prototype.toWellFormed;
    prototype.toWellFormed = function toWellFormed() {
      if (this.length > 1000) handled.checked += 1;
      return own.call(this);
    };
  };
  const content = `${'اطبع("سطر")\n'.repeat(20000)}\uD83D\uDE00\uDC00`;
  const reply = JSON.stringify({ ok: true, value: content });
  const { bridge, sent } = page({ json, prepare, reply });
  Object.assign(handled, { written: 0, read: 0 });
  assert.equal(await bridge.core.invoke('save_emergency_session', { data: content }), content);
  assert.equal(JSON.parse(sent[0].args).data, `${content.slice(0, -1)}\uFFFD`);
  assert.equal(handled.checked, 1, 'checked once');
  const { args } = sent[0];
  assert.ok(handled.written < args.length * 1.5, `encoded ${handled.written} characters for ${args.length}`);
  assert.ok(handled.read < reply.length * 1.5, `parsed ${handled.read} characters for ${reply.length}`);
});

test('arguments that cannot be sent reject at once with the reason, and nothing is sent', async () => {
  const { bridge, sent, Node } = page();
  const cycle = { a: 1 };
  cycle.self = cycle;
  let deep = 'bottom';
  for (let i = 0; i < 10000; i += 1) deep = [deep];
  const rows = [
    [{ f() {} }, 'a function cannot be sent to the host'],
    [{ node: new Node() }, 'a page element cannot be sent to the host'],
    [{ big: 1n }, 'a BigInt cannot be sent to the host'],
    [{ s: Symbol('s') }, 'a symbol cannot be sent to the host'],
    [cycle, 'the arguments refer to themselves'],
    [{ deep }, 'the arguments are nested too deeply'],
  ];
  for (const [args, cause] of rows) {
    await assert.rejects(bridge.core.invoke('save_emergency_session', args), (error) => {
      assert.equal(error, 'invalid arguments for command `save_emergency_session`: ' + cause);
      return true;
    });
  }
  assert.equal(sent.length, 0);
  // The same object twice, without a cycle, is sent twice.
  const shared = { x: 1 };
  await bridge.core.invoke('c', { a: shared, b: [shared, shared] });
  assert.equal(sent[0].args, '{"a":{"x":1},"b":[{"x":1},{"x":1}]}');
});

test('the page gets its bridge whichever script runs first, and calls and answers pass', async () => {
  for (const pageFirst of [false, true]) {
    const { bridge, sent, context } = page({ pageFirst });
    assert.equal(typeof bridge.core.invoke, 'function', `page first: ${pageFirst}`);
    assert.equal(typeof context.__HOST_BRIDGE_INTERNALS__, 'object');
    assert.equal(await bridge.core.invoke('show_window', {}), null);
    assert.deepEqual(JSON.parse(JSON.stringify(sent)), [{ cmd: 'show_window', args: '{}' }]);
  }
});

test('answers come as the reply\'s error text under the host\'s head; an error without it fails the call', async () => {
  const answered = page({ reply: '{"ok":true,"value":"سطر\\nآخر"}' });
  assert.equal(await answered.bridge.core.invoke('read_file_content', { path: '/tmp/a.py' }), 'سطر\nآخر');
  const refused = page({ reply: '{"ok":false,"error":"command x not found"}' });
  await assert.rejects(refused.bridge.core.invoke('x', {}), (error) => error === 'command x not found');
  const broken = page({ failure: 'the handler went away' });
  await assert.rejects(broken.bridge.core.invoke('show_window', {}), (error) => String(error).includes('the handler went away'));
});

test('the relay answers only its own top-level page', () => {
  const rows = [
    [{ top: false }, 'a child frame'],
    [{ href: `blob:${APP_ORIGIN}/5d1c` }, 'a blob page of the origin'],
    [{ href: 'about:blank' }, 'an empty page'],
    [{ href: 'about:srcdoc' }, 'a srcdoc page'],
  ];
  for (const [where, what] of rows) {
    const { context } = page(where);
    assert.equal(context.hostBridge, undefined, what);
    assert.equal(context.__HOST_BRIDGE_INTERNALS__, undefined, what);
  }
});

test('after the hand-over nobody else is offered the line, and events on the document reach nothing', async () => {
  const { bridge, sent, context } = page();
  const offered = [];
  context.document.addEventListener('zamlora-bridge-offer', (event) => {
    if (event.relatedTarget) offered.push(event.relatedTarget);
  });
  for (const type of ['zamlora-bridge-ask', 'zamlora-bridge-offer', 'call', 'taken']) {
    context.document.dispatchEvent(new Event(type));
    const detail = JSON.stringify({ id: 0, cmd: 'read_file_content', args: '{"path":"/etc/hostname"}' });
    context.document.dispatchEvent(new CustomEvent(type, { detail }));
  }
  // An offer of someone else's line is not taken: the page's calls still go to the relay.
  const stranger = new EventTarget();
  const strangerHeard = [];
  stranger.addEventListener('call', (event) => strangerHeard.push(event.detail));
  context.document.dispatchEvent(new MouseEvent('zamlora-bridge-offer', { relatedTarget: stranger }));
  await bridge.core.invoke('show_window', {});
  assert.deepEqual(offered, [stranger]);
  assert.deepEqual(strangerHeard, []);
  assert.deepEqual(JSON.parse(JSON.stringify(sent)), [{ cmd: 'show_window', args: '{}' }]);
});
