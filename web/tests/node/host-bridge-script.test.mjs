// The desktop host's bridge script (the text the host puts into every page), run against a
// stand-in message channel: what it sends for arguments that can be sent, and that arguments
// that cannot be sent reject the call at once instead of leaving it unanswered.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const source = readFileSync(new URL('../../../host/shell/bridge_script.cpp', import.meta.url), 'utf8');
const script = source.slice(source.indexOf('R"js(') + 5, source.indexOf(')js"'));

// A page with the script run in it; `sent` collects every message the host would receive.
function page() {
  const sent = [];
  class Node {}
  const context = {
    Node,
    addEventListener() {},
    webkit: {
      messageHandlers: {
        zamlora: {
          postMessage(message) {
            sent.push(message);
            return Promise.resolve('{"ok":true,"value":null}');
          },
        },
      },
    },
  };
  context.window = context;
  vm.createContext(context);
  vm.runInContext(script, context);
  return { bridge: context.hostBridge, sent, Node };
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
