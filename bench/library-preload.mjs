// What a waiting worker's preloading of the compiled library modules costs, in node: the
// processor time of all of them (paid after every Run, while the learner reads the output),
// and of the longest single module (the most a run order that arrives meanwhile waits), in
// fresh interpreters as the worker prepares them. The load average is printed beside it.
// Run after the front-end build:   node bench/library-preload.mjs [interpreters, default 5]
import { readFileSync } from 'node:fs';
import { builtRoot } from '../web/tests/support/harness.mjs';
import { loadBrython } from '../scripts/brython-node.mjs';
import { installCompiledLibrary } from '../web/src/runner/worker/compiled-library.js';
import { prepareInterpreter } from '../web/src/runner/worker/interpreter-run.js';
import { importIntoInterpreter, startPreload } from '../web/src/runner/worker/library-preload.js';
import { median } from './median.mjs';
import { loadAverage } from './run-press.mjs';

const ROUNDS = Number(process.argv[2] ?? 5);
const bytes = readFileSync(new URL('vendor/brython_compiled.txt', `file://${builtRoot}/`));
const cpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};

const totals = [];
const longest = [];
const perModule = new Map();
for (let round = 0; round < ROUNDS; round += 1) {
  const { B, context } = loadBrython();
  const names = installCompiledLibrary(B, bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
  prepareInterpreter(B, context.console);
  const importOne = importIntoInterpreter(B);
  const steps = [];
  // Each task at once, timed alone.
  const tasks = [];
  startPreload(names, {
    importModule: (name) => {
      const started = cpuMs();
      importOne(name);
      steps.push([name, cpuMs() - started]);
    },
    schedule: (task) => tasks.push(task),
  });
  while (tasks.length > 0) tasks.shift()();
  totals.push(steps.reduce((sum, [, ms]) => sum + ms, 0));
  longest.push(Math.max(...steps.map(([, ms]) => ms)));
  for (const [name, ms] of steps) perModule.set(name, [...(perModule.get(name) ?? []), ms]);
}
const line = (label, value) => console.log(`${label.padEnd(56)} ${value}`);
line(`modules preloaded`, perModule.size);
line(`processor time of all of them (median of ${ROUNDS})`, `${median(totals).toFixed(0)} ms`);
line('the longest single module (median)', `${median(longest).toFixed(0)} ms`);
const heaviest = [...perModule].map(([name, values]) => [name, median(values)]).sort((a, b) => b[1] - a[1]).slice(0, 6);
line('heaviest modules (median ms)', heaviest.map(([name, ms]) => `${name} ${ms.toFixed(0)}`).join(', '));
line('load average', loadAverage());
