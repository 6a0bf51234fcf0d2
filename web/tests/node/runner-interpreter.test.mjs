// One run on a stand-in of the interpreter's runtime: earlier runs' modules are released,
// clean exits end a run as finished, and text left in the output buffers belongs to the run
// that wrote it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { prepareInterpreter, runProgram } from '../../src/runner/worker/interpreter-run.js';

const SYS_SOURCE = "\nfrom _sys import *\ndef exit(i=None):\n raise SystemExit('')\n \nflags=1\n";

// programs: source -> (B, sink) => void; what it throws is thrown out of runPythonSource
// after the traceback is shown, as the interpreter does.
function standInBrython(programs) {
  const None = { __class__: { __name__: 'NoneType' } };
  const SystemExit = { __name__: 'SystemExit' };
  const sink = []; // what the streams flushed, as [channel, text]
  const stream = (channel) => {
    const io = { buf: [] };
    io.write = (text) => io.buf.push(text);
    io.flush = () => { sink.push([channel, io.buf.join('')]); io.buf = []; };
    return io;
  };
  let counter = 0;
  // Only what preparing replaces: print, input, open, exec, eval, dict.get, int's repr and
  // format, the exceptions' arguments, float's rounding and format, str methods, list.insert,
  // dict.popitem, the dict views' repr, bytearray.copy, the streams' write, flush and
  // writelines, and the interpreter's setting of a caught exception.
  const $io = { flush() {}, write() {} };
  const exceptionMethods = () => ({ __init__() {}, __str__() {}, __repr__() {} });
  const methods = (...names) => Object.fromEntries(names.map((name) => [name, () => {}]));
  const view = () => { const shown = { __class__: { __repr__() {} } }; return () => shown; };
  const B = {
    $io,
    long_int: { __repr__() {}, __format__() {} },
    builtins: {
      None, SystemExit, print() {}, input() {}, open() {}, exec() {}, eval() {}, int: { __repr__() {}, __format__() {} },
      str: { $factory: String, ...methods('split', 'rsplit', 'find', 'index', 'rfind', 'rindex', 'count', 'startswith', 'endswith', 'istitle', 'center', 'ljust', 'rjust',
        'partition', 'rpartition', 'replace', '$getitem_slice') },
      dict: { get() {}, popitem() {}, $factory: Object, keys: view(), values: view(), items: view() }, list: methods('insert'),
      bytearray: { copy() {} },
      object: { __hash__() {} }, float: { $round() {}, $format() {} }, BaseException: exceptionMethods(), OSError: exceptionMethods(),
    },
    set_func_names() {},
    add_function_infos() {},
    set_exc() {},
    imported: { _sys: { stdout: stream('log'), stderr: stream('error') }, math: { __name__: 'math' } },
    file_cache: { 'VFS.math.py': 'math' },
    url2name: {},
    scripts: {},
    import_info: {},
    VFS: { sys: ['.py', SYS_SOURCE, []] },
    $isinstance: (obj, cls) => obj.__class__ === cls,
    $getattr: (obj, name, fallback) => (obj[name] === undefined ? fallback : obj[name]),
    $call: (fn) => fn,
    get_stdout: () => B.imported._sys.stdout,
    get_stderr: () => B.imported._sys.stderr,
    show_error: (error) => sink.push(['error', `Traceback ${error.__class__.__name__}`]),
    runPythonSource(source, given) {
      counter += 1;
      const name = given ?? `python_script_${counter}`;
      const file = `index.html#${name}`;
      B.imported[name] = { __name__: name };
      for (const table of [B.file_cache, B.url2name, B.scripts, B.import_info]) table[file] = source;
      const program = programs[source];
      try {
        program?.(B, sink);
      } catch (error) {
        B.show_error(error);
        throw error;
      }
      return B.imported[name];
    },
  };
  const systemExit = (...args) => Object.assign(new Error(), { __class__: SystemExit, args });
  return { B, sink, None, systemExit };
}

describe('runProgram', () => {
  test('preparing mends sys.exit in the library source and defines exit and quit', () => {
    const { B } = standInBrython({});
    prepareInterpreter(B);
    assert.match(B.VFS.sys[1], /def exit\(i=None\):\n raise SystemExit\(i\)/);
    assert.equal(Object.keys(B.imported).filter((k) => k.startsWith('python_script_')).length, 0);
    prepareInterpreter(B); // only once
    assert.equal(B.runPythonSource('x').__name__, 'python_script_2');
  });

  test('the program is __main__; earlier runs\' modules and the runner\'s own sources are released before each run; library modules stay', () => {
    const { B } = standInBrython({});
    prepareInterpreter(B);
    const first = runProgram(B, 'first');
    assert.equal(first.moduleName, '__main__');
    assert.equal(B.file_cache['index.html#__main__'], 'first');
    B.runPythonSource('import math'); // as the preloading does
    const second = runProgram(B, 'second');
    const runKeys = (table) => Object.keys(table).filter((k) => k.includes('python_script_') || k.includes('__main__'));
    assert.deepEqual(runKeys(B.imported), ['__main__']);
    assert.deepEqual(runKeys(B.file_cache), ['index.html#__main__']);
    assert.equal(B.file_cache['index.html#__main__'], 'second');
    assert.equal(second.moduleName, '__main__');
    assert.ok(B.imported.math);
    assert.ok(B.file_cache['VFS.math.py']);
  });

  const exitCases = [
    { name: 'no code', args: [], status: 'finished' },
    { name: 'None', args: ['None'], status: 'finished' },
    { name: '0', args: [0], status: 'finished' },
    { name: 'False', args: [false], status: 'finished' },
    { name: '3', args: [3], status: 'raised', message: '3' },
    { name: 'True, as a failing unittest.main() ends', args: [true], status: 'raised', message: '1' },
    { name: 'a text', args: ['bye'], status: 'raised', message: 'bye' },
  ];
  for (const { name, args, status, message } of exitCases) {
    test(`SystemExit with ${name}: ${status}`, () => {
      const programs = {};
      const { B, sink, None, systemExit } = standInBrython(programs);
      const code = args.map((arg) => (arg === 'None' ? None : arg));
      programs.exit = () => { throw systemExit(...code); };
      prepareInterpreter(B);
      const ended = runProgram(B, 'exit');
      assert.equal(ended.status, status);
      if (status === 'finished') {
        assert.equal(ended.moduleName, '__main__');
        assert.deepEqual(sink, [], 'a clean exit shows no traceback');
      } else {
        assert.equal(ended.record.type, 'SystemExit');
        assert.equal(ended.record.message, message);
        assert.deepEqual(sink, [['error', 'Traceback SystemExit']]);
      }
    });
  }

  test('text written without a line end is flushed at the end of its own run', () => {
    const { B, sink } = standInBrython({
      partial: (b) => { b.get_stdout().write('no line end'); },
      failing: (b) => { b.get_stdout().write('half'); throw Object.assign(new Error('x'), { name: 'ValueError' }); },
      quiet: () => {},
    });
    prepareInterpreter(B);
    runProgram(B, 'partial');
    assert.deepEqual(sink, [['log', 'no line end']]);
    sink.length = 0;
    const failed = runProgram(B, 'failing');
    assert.equal(failed.status, 'raised');
    assert.deepEqual(sink.filter(([channel]) => channel === 'log'), [['log', 'half']]);
    sink.length = 0;
    runProgram(B, 'quiet');
    assert.deepEqual(sink, [], 'empty buffers write no entry');
  });
});
