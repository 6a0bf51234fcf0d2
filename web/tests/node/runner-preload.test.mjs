// A waiting worker imports the compiled library modules one per task, in the build's order,
// and stops when its program's run order comes or an import fails; a program then finds the
// modules done.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { compileModules, libraryBytes } from '../../../scripts/compile-library.mjs';
import { installCompiledLibrary } from '../../src/runner/worker/compiled-library.js';
import { prepareInterpreter, runProgram } from '../../src/runner/worker/interpreter-run.js';
import {
  importAhead, importIntoInterpreter, needsOtherLibrary, startPreload, withImportsFirst,
} from '../../src/runner/worker/library-preload.js';
import { loadBrython } from '../../../scripts/brython-node.mjs';
import { ZEN } from '../support/zen-of-python.mjs';

// Tasks run only when the test says so.
function taskQueue() {
  const tasks = [];
  return {
    schedule: (fn) => tasks.push(fn),
    runNext: () => tasks.shift()?.(),
    runAll: () => { while (tasks.length > 0) tasks.shift()(); },
    get length() { return tasks.length; },
  };
}

describe('preloading', () => {
  const cases = [
    {
      name: 'imports every name, one per task, then ends',
      names: ['a', 'b.c', 'd'], failing: null, stopAfter: null, imported: ['a', 'b.c', 'd'],
    },
    {
      name: 'a run order between two tasks stops it there',
      names: ['a', 'b', 'c'], failing: null, stopAfter: 1, imported: ['a'],
    },
    {
      name: 'a failed import stops it',
      names: ['a', 'b', 'c'], failing: 'b', stopAfter: null, imported: ['a'],
    },
    {
      name: 'a name that is not a module name is left out',
      names: ['a', 'os; import x', 'b'], failing: null, stopAfter: null, imported: ['a', 'b'],
    },
  ];
  for (const { name, names, failing, stopAfter, imported } of cases) {
    test(name, () => {
      const queue = taskQueue();
      const calls = [];
      let ends = 0;
      const preload = startPreload(names, {
        importModule: (module) => {
          calls.push(module);
          if (module === failing) throw new Error('no such module');
        },
        schedule: queue.schedule,
        onEnd: () => { ends += 1; },
      });
      assert.deepEqual(calls, [], 'nothing is imported in the task that starts it');
      for (let step = 0; queue.length > 0; step += 1) {
        if (step === stopAfter) preload.stop();
        const before = calls.length;
        queue.runNext();
        assert.ok(calls.length - before <= 1, 'one module per task');
      }
      preload.stop();
      assert.deepEqual(preload.imported(), imported);
      assert.equal(ends, 1);
    });
  }

  test('a module the page names comes after what its body imports, each once, none already imported', () => {
    const imports = { logging: ['re', 'os', 'traceback'], traceback: ['re', 'linecache'], os: ['posixpath'], posixpath: ['os'] };
    const cases = [
      [['logging'], [], ['re', 'posixpath', 'os', 'linecache', 'traceback', 'logging']],
      [['logging', 'traceback'], ['re', 'os'], ['linecache', 'traceback', 'logging']],
      [['heapq', 'constructor'], [], ['heapq', 'constructor']],
      [['re'], ['re'], []],
    ];
    for (const [names, done, order] of cases) {
      assert.deepEqual(withImportsFirst(names, imports, (name) => done.includes(name)), order, `${names} after ${done}`);
    }
  });

  test('names preferred while it goes are imported next, a failing one passed over, also after its own names are done', () => {
    const queue = taskQueue();
    const calls = [];
    const preload = startPreload(['a', 'b'], {
      importModule: (module) => {
        calls.push(module);
        if (module === 'bad') throw new Error('no such module');
      },
      schedule: queue.schedule,
    });
    queue.runNext();
    preload.prefer(['bad', 'x', 'b']);
    queue.runAll();
    assert.deepEqual(calls, ['a', 'bad', 'x', 'b']);
    preload.prefer(['y', 'a']);
    queue.runAll();
    assert.deepEqual(preload.imported(), ['a', 'x', 'b', 'y']);
  });

  test('names preferred as the only ones drop every name not yet begun, and start it again when idle', () => {
    const queue = taskQueue();
    const calls = [];
    const preload = startPreload(['a', 'b', 'c'], { importModule: (module) => calls.push(module), schedule: queue.schedule });
    queue.runNext();
    preload.prefer(['x', 'a'], { only: true });
    queue.runAll();
    assert.deepEqual(calls, ['a', 'x']);
    preload.prefer([], { only: true });
    preload.prefer(['y'], { only: true });
    queue.runAll();
    assert.deepEqual(preload.imported(), ['a', 'x', 'y']);
  });

  test('held, it stops after the module under way; resumed, it goes on where it stopped, with what was preferred meanwhile', () => {
    const queue = taskQueue();
    const calls = [];
    const preload = startPreload(['a', 'b', 'c'], { importModule: (module) => calls.push(module), schedule: queue.schedule });
    queue.runNext();
    preload.hold();
    preload.prefer(['x']);
    queue.runAll();
    assert.deepEqual(calls, ['a']);
    preload.resume();
    queue.runAll();
    assert.deepEqual(calls, ['a', 'x', 'b', 'c']);
  });

  test('a module of an import cycle comes after the module that brings it in; entered at the wrong end, it leaves no half-made module', () => {
    const bytes = libraryBytes(compileModules(['os']));
    const { B, take, context } = loadBrython();
    const names = installCompiledLibrary(B, bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
    assert.ok(names.indexOf('os') < names.indexOf('genericpath'), `${names}`);
    prepareInterpreter(B, context.console);
    assert.throws(() => importIntoInterpreter(B)('genericpath'));
    assert.deepEqual(['genericpath', 'posixpath', 'os'].filter((name) => B.imported[name]), []);
    take();
    assert.equal(runProgram(B, 'import os\nprint(os.path.splitext("a.py"))').status, 'finished');
    assert.deepEqual(take(), { log: "('a', '.py')\n", error: '' });
  });

  test('a program finds the preloaded modules done', () => {
    const bytes = libraryBytes(compileModules(['string']));
    const { B, take, context } = loadBrython();
    const names = installCompiledLibrary(B, bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
    assert.ok(names.indexOf('re') < names.indexOf('string'), `each module after what it imports: ${names}`);
    prepareInterpreter(B, context.console);
    const queue = taskQueue();
    startPreload(names, { importModule: importIntoInterpreter(B), schedule: queue.schedule });
    queue.runAll();
    assert.ok(B.imported.string, 'string preloaded');
    const kept = B.imported.string;
    const outcome = runProgram(B, 'import string\nprint(string.digits, __name__ != "string")');
    assert.equal(outcome.status, 'finished');
    assert.equal(B.imported.string, kept, 'the program imported the preloaded module');
    assert.deepEqual(take(), { log: '0123456789 True\n', error: '' });
  });

  // `import this` prints the Zen of Python: imported ahead, its verses went nowhere and the
  // program's own import, finding it done, printed nothing.
  test('a module whose import writes is dropped again, with what its import made; the program\'s import writes it', () => {
    const bytes = libraryBytes(compileModules(['string']));
    const { B, context } = loadBrython();
    const names = installCompiledLibrary(B, bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
    let ahead = false;
    let wrote = false;
    const shown = [];
    prepareInterpreter(B, { log: (text) => { if (ahead) wrote = true; else shown.push(text); }, error: context.console.error });
    const takeWritten = () => { const was = wrote; wrote = false; return was; };
    const queue = taskQueue();
    ahead = true;
    startPreload([...names, 'this'], { importModule: importAhead(B, takeWritten), schedule: queue.schedule });
    queue.runAll();
    ahead = false;
    assert.ok(B.imported.string, 'a quiet module stays imported');
    assert.equal(B.imported.this, undefined, 'one that wrote is dropped');
    const outcome = runProgram(B, 'def show():\n    import this\nshow()\nimport this');
    assert.equal(outcome.status, 'finished', JSON.stringify(outcome.record));
    assert.equal(shown.join(''), ZEN, 'printed once, by the first import, as CPython prints it');
  });

  test('a module the worker holds no compiled code for is told from those it holds, those of JavaScript and unknown names', () => {
    const bytes = libraryBytes(compileModules(['random']));
    const { B, context } = loadBrython();
    installCompiledLibrary(B, bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
    prepareInterpreter(B, context.console);
    B.runPythonSource('import textwrap');
    const cases = [
      ['random', false], ['bisect', false], ['math', false], ['textwrap', false], ['sys', false],
      ['this', true], ['logging', true], ['urllib.parse', true], ['random.nothing', false], ['json.nothing', true], ['no_such_module', false], ['bad name', false],
    ];
    for (const [name, wanted] of cases) assert.equal(needsOtherLibrary(B, name), wanted, name);
  });
});

