// The standard library as the page hands it to a worker: the build's indexed entries give the
// interpreter the table its own script would, each entry read when it is first looked up, and
// programs import from it as before; bytes of another form install nothing.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { standardLibraryBytes } from '../../../scripts/standard-library.mjs';
import { installStandardLibrary } from '../../src/runner/worker/standard-library.js';
import { prepareInterpreter, runProgram } from '../../src/runner/worker/interpreter-run.js';
import { loadBrython } from '../../../scripts/brython-node.mjs';

const script = readFileSync(new URL('../../../node_modules/brython/brython_stdlib.js', import.meta.url), 'utf8');
const characterNames = readFileSync(new URL('../../../node_modules/brython/unicode.txt', import.meta.url), 'utf8');
const asBuffer = (bytes) => bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);

test('the entries give the table the library script gives, read when looked up', () => {
  const whole = loadBrython().B;
  const { B } = loadBrython({ withStandardLibrary: false });
  assert.equal(installStandardLibrary(B, asBuffer(standardLibraryBytes(script))), true);
  assert.equal(B.use_VFS, true);
  // Both are of other realms: compared as plain data.
  const plain = (value) => JSON.parse(JSON.stringify(value));
  assert.deepEqual(plain(B.stdlib_module_names), plain(whole.stdlib_module_names));
  const unread = Object.getOwnPropertyDescriptor(B.VFS, 'textwrap');
  assert.equal(typeof unread.get, 'function', 'an entry nobody looked up is still unread');
  for (const name of ['textwrap', 'random', 'json']) {
    assert.deepEqual(plain(B.VFS[name]), plain(whole.VFS[name]), name);
    assert.equal(B.VFS[name].timestamp, whole.VFS[name].timestamp, name);
  }
  assert.equal(Object.getOwnPropertyDescriptor(B.VFS, 'textwrap').value, B.VFS.textwrap, 'read once, then kept');
});

test('a program imports modules of the library from the entries', () => {
  const loaded = loadBrython({ withStandardLibrary: false });
  installStandardLibrary(loaded.B, asBuffer(standardLibraryBytes(script)));
  prepareInterpreter(loaded.B, loaded.context.console);
  const outcome = runProgram(loaded.B, 'import textwrap\nfrom string import digits\nprint(textwrap.dedent("  x"), digits)');
  assert.equal(outcome.status, 'finished', JSON.stringify(outcome.record));
  assert.equal(loaded.take().log, 'x 0123456789\n');
});

test('the entries hold the character names: \\N{...} escapes and unicodedata find them, an unknown name fails as in CPython', () => {
  const loaded = loadBrython({ withStandardLibrary: false });
  installStandardLibrary(loaded.B, asBuffer(standardLibraryBytes(script, characterNames)));
  assert.deepEqual(loaded.B.stdlib_module_names.filter((name) => name.startsWith('$')), []);
  prepareInterpreter(loaded.B, loaded.context.console);
  const named = runProgram(loaded.B, String.raw`import unicodedata
print("\N{GREEK SMALL LETTER ALPHA}", "\N{em dash}", "\N{ARABIC LETTER ALEF}", "\N{GRINNING FACE}", "\N{DEGREE SIGN}")
print(unicodedata.name("ب"), unicodedata.lookup("BLACK HEART SUIT"), unicodedata.category("٣"), unicodedata.numeric("٣"))`);
  assert.equal(named.status, 'finished', JSON.stringify(named.record));
  assert.equal(loaded.take().log, 'α — ا 😀 °\nARABIC LETTER BEH ♥ Nd 3.0\n');
  const unknown = runProgram(loaded.B, 'print("before")\nprint("\\N{NO SUCH NAME}")');
  assert.equal(unknown.status, 'raised');
  assert.deepEqual([unknown.record.type, unknown.record.lineno], ['SyntaxError', 2]);
  assert.match(unknown.record.message, /^\(unicode error\) .*unknown Unicode character name$/);
  assert.equal(loaded.take().log, '');
});

test('bytes of another form install nothing', () => {
  const encode = (text) => asBuffer(Buffer.from(text));
  const cases = [
    ['no timestamp entry', encode('{"copy":[0,2]}\n{}')],
    ['a timestamp that is not JSON', encode('{"$timestamp":[0,3]}\nabc')],
    ['a range past the end', encode('{"$timestamp":[0,1],"copy":[0,99]}\n1')],
    ['not an ArrayBuffer', 'text'],
  ];
  for (const [name, bytes] of cases) {
    const { B } = loadBrython({ withStandardLibrary: false });
    assert.equal(installStandardLibrary(B, bytes), false, name);
    assert.equal(B.VFS, undefined, name);
  }
});

test('a library script of another form fails the build', () => {
  assert.throws(() => standardLibraryBytes('__BRYTHON__.VFS = {}'), /not of the form/);
});
