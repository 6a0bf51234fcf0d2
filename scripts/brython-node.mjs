// The real interpreter in node, in a context of its own that looks enough like a worker for
// it to start and run the library modules' bodies: its streams reach the console of that
// context, which is recorded. The build compiles the library with it, the tests and
// benchmarks run programs on it.
import { readFileSync } from 'node:fs';
import { webcrypto } from 'node:crypto';
import vm from 'node:vm';

const vendor = new URL('../node_modules/brython/', import.meta.url);
export const INTERPRETER_SCRIPTS = ['brython.js', 'brython_stdlib.js'].map((name) => new URL(name, vendor));
let scripts = null; // the two files, compiled once per process

// withStandardLibrary: false leaves the library's script out (the interpreter alone).
export function loadBrython({ withStandardLibrary = true } = {}) {
  scripts ??= INTERPRETER_SCRIPTS.map((url) => new vm.Script(readFileSync(url, 'utf8'), { filename: url.pathname }));
  const written = []; // [channel, text] per console call
  class WorkerNavigator {}
  const navigator = Object.assign(new WorkerNavigator(), { language: 'en', userAgent: 'node' });
  const record = (channel) => (...args) => written.push([channel, args.map(String).join(' ')]);
  const context = {
    console: { log: record('log'), error: record('error'), warn: record('error'), info() {}, debug() {} },
    navigator,
    WorkerNavigator,
    WorkerGlobalScope: function WorkerGlobalScope() {},
    importScripts() { throw new Error('no scripts here'); },
    location: { href: 'http://localhost/index.html', origin: 'http://localhost', protocol: 'http:' },
    addEventListener() {},
    removeEventListener() {},
    performance,
    crypto: globalThis.crypto ?? webcrypto, // Node 18 has no global one
    setTimeout,
    clearTimeout,
    TextDecoder,
    TextEncoder,
    URL,
    Event,
    EventTarget,
  };
  for (const name of ['Node', 'Element', 'HTMLElement', 'Document', 'Window']) context[name] = class {};
  context.self = context;
  context.globalThis = context;
  vm.createContext(context);
  context.__BRYTHON__ = { brython_path: 'http://localhost/vendor/' };
  for (const script of withStandardLibrary ? scripts : scripts.slice(0, 1)) script.runInContext(context);
  const B = context.__BRYTHON__;
  // Text written through the console since the last call, by channel.
  const take = () => {
    const out = { log: '', error: '' };
    for (const [channel, text] of written.splice(0)) out[channel] += text;
    return out;
  };
  return { B, take, context };
}
