// The real interpreter in node: library modules come from the build's compiled code, each
// interpreter makes module objects of its own from it, and an import of a module that is not
// in the library gets the Arabic missing-module report on the import's line and nothing
// else (no console line of the interpreter, no English type).
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { compileLibrary, compileModules, libraryBytes } from '../../../scripts/compile-library.mjs';
import { installCompiledLibrary, readCompiledLibrary, readLibraryImports } from '../../src/runner/worker/compiled-library.js';
import { createErrorFormatter } from '../../src/runner/errors/error-formatter.js';
import { prepareInterpreter, runProgram } from '../../src/runner/worker/interpreter-run.js';
import { libraryRefusedMessage } from '../../src/runner/worker/library-imports.js';
import { translateArabicPython } from '../../src/language/translator.js';
import { loadBrython } from '../../../scripts/brython-node.mjs';

const formatter = createErrorFormatter({ createMeasureContext: () => null });
const asBuffer = (bytes) => bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);

function interpreter(library = null) {
  const loaded = loadBrython();
  if (library) installCompiledLibrary(loaded.B, library);
  prepareInterpreter(loaded.B, loaded.context.console);
  return loaded;
}

// The library modules the interpreter compiles from their sources from now on, by file name.
function compiledFromSource(B) {
  const compiled = [];
  const compile = B.py2js;
  B.py2js = function counted(src, ...rest) {
    if (src?.imported) compiled.push(src.filename);
    return compile.call(this, src, ...rest);
  };
  return compiled;
}

describe('compiled library modules', () => {
  let library;
  before(() => {
    library = asBuffer(libraryBytes(compileModules(['copy'])));
  });

  test('an import runs the compiled code, never the compiler, and each interpreter gets a fresh module', () => {
    const first = interpreter(library);
    const compiled = compiledFromSource(first.B);
    const changed = runProgram(first.B, 'import copy\ncopy.copy = len\ncopy.kept = 1\nprint(copy.deepcopy([7]))');
    assert.equal(changed.status, 'finished');
    assert.equal(first.take().log, '[7]\n');
    assert.deepEqual(compiled, [], 'modules compiled from source');

    const second = interpreter(library);
    assert.equal(runProgram(second.B, 'import copy\nprint(copy.copy([1]), hasattr(copy, "kept"))').status, 'finished');
    assert.equal(second.take().log, '[1] False\n');
  });

  test('the library beyond the usual modules comes compiled in a file of its own; a worker is told to import ahead only the usual ones', () => {
    const files = compileLibrary({ aheadNames: ['copy'], among: ['textwrap', 'turtle', 'unittest.__main__', 'copy'] });
    const [usual, more] = [asBuffer(files.usual), asBuffer(files.more)];
    const fresh = interpreter();
    const ahead = installCompiledLibrary(loadBrython().B, usual);
    assert.ok(ahead.includes('copy'), `${ahead}`);
    assert.equal(Object.hasOwn(readCompiledLibrary(usual).index, 'textwrap'), false);
    const { index } = readCompiledLibrary(more);
    assert.ok(Object.hasOwn(index, 'textwrap'), 'a module beyond them, compiled');
    assert.equal(Object.hasOwn(index, 'copy'), false, 'each module in one file only');
    // One whose import fails is compiled again when a program imports it; a package's
    // __main__ would run a program.
    for (const left of ['turtle', 'unittest.__main__']) assert.ok(!Object.hasOwn(index, left), left);
    assert.ok(readLibraryImports(usual).textwrap.includes('re'), 'what each module\'s body imports');

    const loaded = interpreter(usual);
    installCompiledLibrary(loaded.B, more);
    const compiled = compiledFromSource(loaded.B);
    assert.equal(runProgram(loaded.B, 'import textwrap\nprint(textwrap.dedent("  x"))').status, 'finished');
    assert.equal(loaded.take().log, 'x\n');
    assert.deepEqual(compiled, [], 'modules compiled from source');
    assert.ok(fresh.B.VFS.turtle, 'turtle is in the library');
  });

  test('what a package\'s body imports is its own, also when a module inside it is imported first', () => {
    const files = compileLibrary({ aheadNames: ['copy'], among: ['unittest.util', 'unittest'] });
    const imports = readLibraryImports(asBuffer(files.usual));
    assert.ok(imports.unittest?.includes('unittest.case'), JSON.stringify(imports.unittest));
    assert.ok(!imports['unittest.util']?.includes('unittest.case'), JSON.stringify(imports['unittest.util']));
  });

  test('an entry named __main__ never stands for the learner\'s program', () => {
    const { B } = loadBrython();
    const bytes = asBuffer(libraryBytes({ __main__: 'throw new Error("not the program")' }));
    assert.deepEqual(installCompiledLibrary(B, bytes), []);
    assert.equal(Object.hasOwn(B.precompiled, '__main__'), false);
  });

  test('bytes of another form add nothing', () => {
    const { B } = loadBrython();
    const encode = (text) => asBuffer(Buffer.from(text));
    const cases = [
      ['no index line', encode('{"copy":[0,3]}')],
      ['an index that is not JSON', encode('{copy\nabc')],
      ['a range past the end', encode('{"copy":[0,99]}\nabc')],
      ['a list for an index', encode('[1]\nabc')],
      ['not an ArrayBuffer', 'text'],
    ];
    for (const [name, bytes] of cases) {
      assert.equal(readCompiledLibrary(bytes), null, name);
      assert.deepEqual(installCompiledLibrary(B, bytes), [], name);
    }
  });
});

describe('an import of a module that is not in the library', () => {
  const { B, take } = interpreter();
  const cases = [
    ['a misspelt name', 'استورد randon', 1, 'الوحدة غير موجودة: randon'],
    ['a misspelt name after from', 'س = 1\nمن randon استورد choice', 2, 'الوحدة غير موجودة: randon'],
    ["a name of the learner's own", 'اطبع(1)\nاستورد برنامجي', 2, 'الوحدة غير موجودة: برنامجي'],
    ['a module inside a package that does not exist', 'استورد xml.nothing', 1, 'الوحدة غير موجودة: xml'],
    ['a module a package does not have', 'استورد json.nothing', 1, 'الوحدة غير موجودة: json.nothing'],
    ['a module of a module that is no package', 'استورد os.nothing', 1, 'الوحدة غير موجودة: os.nothing'],
    ['a module the interpreter lists but does not carry', 'استورد sha256', 1, `خطأ في الاستيراد: ${libraryRefusedMessage('sha256')}`],
  ];
  for (const [name, learnerCode, line, errorLine] of cases) {
    test(name, () => {
      const source = translateArabicPython(learnerCode);
      const outcome = runProgram(B, source);
      assert.equal(outcome.status, 'raised');
      const written = take();
      assert.deepEqual(written, { log: learnerCode.startsWith('اطبع') ? '1\n' : '', error: '' }, 'only what the program printed');
      const learnerLine = learnerCode.split('\n')[line - 1];
      assert.equal(
        formatter.formatPythonError({ ...outcome.record, text: learnerLine }, learnerCode),
        [`  السطر ${line}`, `    ${learnerLine}`, errorLine].join('\n'),
      );
      assert.doesNotMatch(JSON.stringify(outcome.record), /JavascriptError|محظورة/);
    });
  }
});
