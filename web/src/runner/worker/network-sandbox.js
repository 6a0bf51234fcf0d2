// The network sandbox: the request object, the socket and script import are replaced for
// good by stand-ins that throw. On the page fetch stays, for the page's own requests; in the
// runner's worker, where only the learner's program runs once the interpreter is loaded,
// every other way out goes too.
const NETWORK_BLOCKED_MESSAGE = 'الشبكة محظورة في وضع التشغيل الآمن.';
const SOCKET_BLOCKED_MESSAGE = 'WebSocket محظور في وضع التشغيل الآمن.';
const SCRIPT_IMPORT_BLOCKED_MESSAGE = 'تحميل مكتبات إضافية محظور.';

const BLOCKED = [
  ['XMLHttpRequest', NETWORK_BLOCKED_MESSAGE],
  ['WebSocket', SOCKET_BLOCKED_MESSAGE],
  ['importScripts', SCRIPT_IMPORT_BLOCKED_MESSAGE],
];

// The worker's further ways to reach a server: fetch (also behind the cache storage's add),
// server-sent events, WebTransport, and workers of its own, which would have their network.
const BLOCKED_IN_WORKER = [
  ['fetch', NETWORK_BLOCKED_MESSAGE],
  ['EventSource', NETWORK_BLOCKED_MESSAGE],
  ['WebTransport', NETWORK_BLOCKED_MESSAGE],
  ['Worker', NETWORK_BLOCKED_MESSAGE],
  ['SharedWorker', NETWORK_BLOCKED_MESSAGE],
];

function blockedFacility(message) {
  // A plain function throws both when called and when constructed.
  return function blocked() {
    throw new Error(message);
  };
}

// worker: also close the worker's own ways out (never on the page, which needs its fetch).
export function installNetworkSandbox(scope = globalThis, { worker = false } = {}) {
  for (const [name, message] of worker ? [...BLOCKED, ...BLOCKED_IN_WORKER] : BLOCKED) {
    Object.defineProperty(scope, name, {
      value: blockedFacility(message),
      writable: false,
      configurable: false,
      enumerable: false,
    });
  }
  // The cache storage fetches what it is asked to add; it is an object, so reading it throws.
  if (worker) {
    Object.defineProperty(scope, 'caches', {
      get() {
        throw new Error(NETWORK_BLOCKED_MESSAGE);
      },
      configurable: false,
      enumerable: false,
    });
  }
}
