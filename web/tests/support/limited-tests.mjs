// node:test's test and hooks with a time limit of their layer's: a test or hook that hangs fails
// under its own name and its file goes on, rather than the layer waiting for ever. The layers run
// with --test-force-exit, so what a hung test left open does not hold its file's process. A
// test or hook given a timeout of its own keeps it; a suite's cases each have the limit.
import * as nodeTest from 'node:test';

export function limitedTests(limitMs) {
  const limited = (options) => ({ timeout: limitMs, ...options });
  const hook = (register) => (fn, options) => register(fn, limited(options));
  return {
    test: (name, options, fn) => (typeof options === 'function'
      ? nodeTest.test(name, limited({}), options)
      : nodeTest.test(name, limited(options), fn)),
    describe: nodeTest.describe,
    before: hook(nodeTest.before),
    after: hook(nodeTest.after),
  };
}
