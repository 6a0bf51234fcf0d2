// print, the streams' writes and dict.get as the runner installs them, on the real
// interpreter, against what CPython gives for the same programs (the expected texts are
// CPython 3.11's output); whole beginner programs that read input() beside the same; and each
// run starting on the interpreter's own streams.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import vm from 'node:vm';
import { prepareInterpreter, runProgram } from '../../src/runner/worker/interpreter-run.js';
import { BEGINNER_PROGRAMS } from '../support/beginner-programs.mjs';
import { loadBrython } from '../../../scripts/brython-node.mjs';

let brython;
// What the interpreter's streams wrote, apart from the console the interpreter itself uses.
const written = { log: '', error: '' };
let answers = []; // the lines input() reads next
let onPrompt = () => {};
before(() => {
  brython = loadBrython();
  prepareInterpreter(brython.B, { log: (text) => { written.log += text; }, error: (text) => { written.error += text; } });
  brython.context.prompt = (text) => {
    onPrompt(text);
    return answers.shift() ?? '';
  };
});

function run(source, input = []) {
  written.log = '';
  written.error = '';
  answers = [...input];
  const ended = runProgram(brython.B, source);
  return { ended, log: written.log, error: written.error };
}

const HELPERS = `import io, sys
class Bad:
    def __str__(self): raise ValueError("no text")
class S(str): pass
class Log:
    def __init__(self): self.calls = []
    def write(self, text): self.calls.append(("write", text))
    def flush(self): self.calls.append(("flush",))
def show(f):
    try: f()
    except Exception as e: sys.stdout.write(f"{type(e).__name__}: {e}\\n")
`;

// [what, program, CPython's standard output]
const PRINT_CASES = [
  ['sep and end None are the defaults', 'show(lambda: print("a", "b", sep=None, end=None))', 'a b\n'],
  ['a sep that is not text fails before anything is written', 'show(lambda: print("a", sep=1))', 'TypeError: sep must be None or a string, not int\n'],
  ['an end that is not text fails too', 'show(lambda: print("a", end=b"x"))', 'TypeError: end must be None or a string, not bytes\n'],
  ['text subclasses are accepted', 'show(lambda: print("a", "b", sep=S("+"), end=S("!\\n")))', 'a+b!\n'],
  ['file=None is sys.stdout', 'show(lambda: print("a", file=None))', 'a\n'],
  ['keywords through **', 'show(lambda: print(**{"sep": "-", "end": ".\\n"}))', '.\n'],
  ['end=""', 'print("no end", end="")\nprint()', 'no end\n'],
  ['NUL is written as it is', 'print("a\\0b")', 'a\0b\n'],
  ['a failing __str__: what came before is written', 'show(lambda: print(1, Bad(), 3))', '1 ValueError: no text\n'],
  ['a StringIO', 'buf = io.StringIO()\nprint("x", 2, sep="-", file=buf)\nprint(repr(buf.getvalue()))', "'x-2\\n'\n"],
  ['another file: one write per piece, no flush', 'log = Log()\nprint("p", "q", file=log)\nprint(log.calls)',
    "[('write', 'p'), ('write', ' '), ('write', 'q'), ('write', '\\n')]\n"],
  ['flush only when asked', 'log = Log()\nprint("p", file=log, flush=True)\nprint(log.calls)', "[('write', 'p'), ('write', '\\n'), ('flush',)]\n"],
  ['a failing __str__ on another file', 'log = Log()\nshow(lambda: print("p", Bad(), file=log))\nprint(log.calls)',
    "ValueError: no text\n[('write', 'p'), ('write', ' ')]\n"],
  ['sys.stdout.write and print keep their order', 'sys.stdout.write("w1 ")\nprint("p1")\nsys.stdout.write("w2\\n")', 'w1 p1\nw2\n'],
  ['a replaced sys.stdout gets the writes', 'old = sys.stdout\nsys.stdout = log = Log()\nprint("to log")\nsys.stdout = old\nprint(log.calls)',
    "[('write', 'to log'), ('write', '\\n')]\n"],
  ['write gives the number of characters written', 'n = sys.stdout.write("h\u00e9llo\\U0001F600\\n")\nprint(n, sys.stderr.write(""))', 'h\u00e9llo\u{1F600}\n7 0\n'],
  ['write takes text subclasses, and only text', 'sys.stdout.write(S("sub\\n"))\nshow(lambda: sys.stdout.write(5))', 'sub\nTypeError: write() argument must be str, not int\n'],
  ['sys.stdout None: nothing written, not even a bad sep fails', 'old = sys.stdout\nsys.stdout = None\nprint("lost")\nprint("lost", sep=1)\nsys.stdout = old\nprint("back")', 'back\n'],
];

describe('print', () => {
  for (const [what, program, expected] of PRINT_CASES) {
    test(what, () => {
      const { ended, log, error } = run(`${HELPERS}${program}`);
      assert.equal(ended.status, 'finished', JSON.stringify(ended.record));
      assert.equal(log, expected);
      assert.equal(error, '');
    });
  }

  test('stderr gets its own line; an unknown keyword is the TypeError CPython raises, before anything is written', () => {
    const toStderr = run('import sys\nprint("err", 2, file=sys.stderr)');
    assert.deepEqual([toStderr.log, toStderr.error], ['', 'err 2\n']);
    for (const call of ['print("a", colour="red")', 'print("a", **{"colour": 1, "size": 2})']) {
      const unknown = run(call);
      assert.equal(unknown.ended.record.type, 'TypeError');
      assert.equal(unknown.ended.record.message, "'colour' is an invalid keyword argument for print()");
      assert.equal(unknown.log, '');
    }
  });

  test('what the streams wrote is handed on before input() asks, whatever the stream', () => {
    const seen = [];
    onPrompt = (text) => seen.push([text, written.log, written.error]);
    try {
      const asked = run('import sys\nsys.stdout.write("guess: ")\nsys.stderr.write("hint")\nx = input()\nprint(x)', ['7']);
      assert.equal(asked.log, 'guess: 7\n');
      const own = run([
        'import sys',
        'class Held:',
        '    def __init__(self): self.held = []',
        '    def write(self, text): self.held.append(text)',
        '    def flush(self):',
        '        sys.__stdout__.write("".join(self.held))',
        '        self.held = []',
        'sys.stdout = Held()',
        'print("held", end="")',
        'x = input("? ")',
      ].join('\n'));
      assert.equal(own.ended.status, 'finished', JSON.stringify(own.ended.record));
    } finally {
      onPrompt = () => {};
    }
    assert.deepEqual(seen, [['', 'guess: ', 'hint'], ['? ', 'held', '']]);
  });
});

const DICT_PROGRAM = `class K:
    calls = []
    def __init__(self, n): self.n = n
    def __hash__(self): K.calls.append("hash"); return self.n % 2
    def __eq__(self, other): K.calls.append("eq"); return isinstance(other, K) and self.n == other.n
class M(dict):
    def __missing__(self, key): return "missing"
def show(f):
    try: print(repr(f()))
    except Exception as e: print(type(e).__name__)
d = {"a": 1}
show(lambda: d.get("a"))
show(lambda: d.get("b"))
show(lambda: d.get("b", 0))
show(lambda: d.get(1, "int key in a text dict"))
show(lambda: d.get(None, "none"))
n = {1: "one", (2, 3): "pair"}
show(lambda: n.get(1))
show(lambda: n.get(True))
show(lambda: n.get((2, 3)))
show(lambda: n.get(5, -1))
show(lambda: n.get([1]))
show(lambda: M(a=1).get("z", "default"))
show(lambda: M(a=1).get("a"))
show(lambda: d.get())
keys = {K(1): "k1", K(3): "k3"}
K.calls.clear()
show(lambda: keys.get(K(3)))
show(lambda: keys.get(K(5), "none"))
print(K.calls)
counts = {}
for w in "a b a c a".split():
    counts[w] = counts.get(w, 0) + 1
print(counts)
`;

test('dict.get: hits, misses and defaults, keys of every kind, a subclass with __missing__, Python __hash__ and __eq__', () => {
  const { ended, log } = run(DICT_PROGRAM);
  assert.equal(ended.status, 'finished', JSON.stringify(ended.record));
  assert.equal(log, [
    '1', 'None', '0', "'int key in a text dict'", "'none'", "'one'", "'one'", "'pair'", '-1', 'TypeError',
    "'default'", '1', 'TypeError', "'k3'", "'none'", "['hash', 'eq', 'eq', 'hash', 'eq', 'eq']",
    "{'a': 3, 'b': 1, 'c': 1}", '',
  ].join('\n'));
});

test('int repr and str: the interpreter\'s texts and its digit limit, the limit worked out once', () => {
  const program = `import sys
class I(int): pass
def show(f):
    try: print(f())
    except Exception as e: print(type(e).__name__, e)
show(lambda: repr([0, -7, 2**53, -2**70, True, I(5)]))
show(lambda: str(10**30) + " " + str(I(-3)))
sys.set_int_max_str_digits(640)
show(lambda: len(str(10**639)))
show(lambda: str(10**640))
sys.set_int_max_str_digits(0)
show(lambda: len(str(10**5000)))
sys.set_int_max_str_digits(4300)
show(lambda: len(str(list(range(3000)))))
`;
  // The bound's BigInt, counted over the printed list of 3,000 numbers.
  const { context } = brython;
  const ownBigInt = vm.runInContext('BigInt', context);
  let made = 0;
  context.BigInt = Object.assign(function BigInt(value) { made += 1; return ownBigInt(value); }, { asIntN: ownBigInt.asIntN, asUintN: ownBigInt.asUintN });
  let result;
  try {
    result = run(program);
  } finally {
    delete context.BigInt;
  }
  assert.equal(result.ended.status, 'finished', JSON.stringify(result.ended.record));
  assert.equal(result.log, [
    '[0, -7, 9007199254740992, -1180591620717411303424, True, 5]', `1${'0'.repeat(30)} -3`, '640',
    'ValueError Exceeds the limit (640) for integer string conversion', '5001', '16890', '',
  ].join('\n'));
  assert.ok(made < 100, `${made} BigInts made`);
});

test('each run starts on the interpreter\'s own streams, whatever the one before did with them', () => {
  const silencing = [
    'import sys\nsys.stdout = None\nsys.stderr = None',
    'import sys, io\nsys.stdout = io.StringIO()\nsys.stderr = sys.stdout',
    'import _sys\n_sys.stdout = None',
  ];
  for (const program of silencing) {
    run(program);
    const next = run('import sys\nprint("heard")\nprint("also", file=sys.stderr)\nsys.stdout.write("written\\n")');
    assert.deepEqual([next.log, next.error], ['heard\nwritten\n', 'also\n'], program);
  }
});

describe('programs from outside print what CPython prints', () => {
  for (const { name, source, input, stdout, stderr } of BEGINNER_PROGRAMS) {
    test(name, () => {
      const { ended, log, error } = run(source, input);
      assert.equal(ended.status, 'finished', JSON.stringify(ended.record));
      assert.equal(log, stdout);
      assert.equal(error, stderr);
    });
  }
});
// [what, program, CPython 3.11's standard output]: the interpreter's own wrong results that
// the runner mends.
const MENDED_CASES = [
  ['a container the interpreter builds shows its texts as CPython does: the dict views, split with a limit, bytearray.copy',
    String.raw`d = {"a": 1, "ب": "نص"}
print(d.keys(), d.values(), d.items())
print(repr(d.keys()), str(d.values()), f"{d.items()}")
d["self"] = d
print(d.values())
print("k=v".split("=", 1), "k=v=w".split(sep="=", maxsplit=1), "اسم: سارة".split(": ", 1))
print(" a  b c ".split(None, 1), " a".split(), "a\x1cb\x85c\ufeffd".split(), "x,y".split(",", 0))
parts = "k=v".split("=", 1)
print(type(parts).__name__, parts + ["w"], parts == ["k", "v"])
print(bytearray(b"ab").copy(), type(bytearray(b"ab").copy()).__name__)
for bad in [lambda: "a,b".split(",", "1"), lambda: "a,b".split(1), lambda: "a,b".split("")]:
    try:
        bad()
    except Exception as e:
        print(type(e).__name__, e)
`,
    String.raw`dict_keys(['a', 'ب']) dict_values([1, 'نص']) dict_items([('a', 1), ('ب', 'نص')])
dict_keys(['a', 'ب']) dict_values([1, 'نص']) dict_items([('a', 1), ('ب', 'نص')])
dict_values([1, 'نص', {'a': 1, 'ب': 'نص', 'self': {...}}])
['k', 'v'] ['k', 'v=w'] ['اسم', 'سارة']
['a', 'b c '] ['a'] ['a', 'b', 'c\ufeffd'] ['x,y']
list ['k', 'v', 'w'] True
bytearray(b'ab') bytearray
TypeError 'str' object cannot be interpreted as an integer
TypeError must be str or None, not int
ValueError empty separator
`],
  ['list.insert takes only a whole number as the position',
    String.raw`names = ["سارة", "علي"]
for position in ["خالد", 1.0, None, 2**70, -2**63 - 1]:
    try:
        names.insert(position, 0)
    except (TypeError, OverflowError) as e:
        print(type(e).__name__, e)
names.insert(True, "a"); names.insert(-1, "b"); names.insert(100, "c"); names.insert(-100, "d")
names.insert(2**62, "e"); names.insert(-2**62, "f")
class Place:
    def __index__(self): return 1
names.insert(Place(), "g")
print(names)
`,
    String.raw`TypeError 'str' object cannot be interpreted as an integer
TypeError 'float' object cannot be interpreted as an integer
TypeError 'NoneType' object cannot be interpreted as an integer
OverflowError Python int too large to convert to C ssize_t
OverflowError Python int too large to convert to C ssize_t
['f', 'g', 'd', 'سارة', 'a', 'b', 'علي', 'c', 'e']
`],
  ['an int above 2 ** 53 is formatted, and _ groups with underscores',
    String.raw`print(f"{2**70:,}", f"{-2**70:_}", f"{10**6:_}", f"{2**70:d}", f"{2**70:>25}|")
print(f"{2**70:x}", f"{2**70:#_x}", f"{2**64:_b}", f"{2**70:+,}", f"{2**70:e}", f"{12345678:_}")
print("{:,}".format(2**70), format(-2**53 - 1, ","), format(2**70, "030,"), "{:_}".format(2**53 + 1))
`,
    String.raw`1,180,591,620,717,411,303,424 -1_180_591_620_717_411_303_424 1_000_000 1180591620717411303424    1180591620717411303424|
400000000000000000 0x40_0000_0000_0000_0000 1_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000 +1,180,591,620,717,411,303,424 1.180592e+21 12_345_678
1,180,591,620,717,411,303,424 -9,007,199,254,740,993 01,180,591,620,717,411,303,424 9_007_199_254_740_993
`],
  ['an int format: padding after the sign and prefix, zeros grouped, what CPython refuses refused',
    String.raw`for spec in ["010,", "010_x", "#012_b", "*=#8x", " 08", "0=+10,", "^010", "#010x", "=10,", "n", "+"]:
    print(spec, repr(format(1234, spec)), repr(format(-255, spec)))
print(repr(format(1234, "5c")), format(True, ""), format(True, ">5"), format(False, "d"), f"{True:,}")
for value, spec in [(65, "+c"), (65, "#c"), (65, ",c"), (65, "z"), (65, ".2"), (65, ",x"), (65, ",n"), (65, "s"), (-1, "c"), (2**1100, "f")]:
    try:
        print(format(value, spec))
    except (ValueError, OverflowError) as e:
        print(type(e).__name__, e)
`,
    String.raw`010, '00,001,234' '-0,000,255'
010_x '0_0000_04d2' '-0000_00ff'
#012_b '0b100_1101_0010' '-0b1111_1111'
*=#8x '0x***4d2' '-0x***ff'
 08 ' 0001234' '-0000255'
0=+10, '+0,001,234' '-0,000,255'
^010 '0001234000' '000-255000'
#010x '0x000004d2' '-0x00000ff'
=10, '     1,234' '-      255'
n '1234' '-255'
+ '+1234' '-255'
'    Ӓ' True     1 0 1
ValueError Sign not allowed with integer format specifier 'c'
ValueError Alternate form (#) not allowed with integer format specifier 'c'
ValueError Cannot specify ',' with 'c'.
ValueError Negative zero coercion (z) not allowed in integer format specifier
ValueError Precision not allowed in integer format specifier
ValueError Cannot specify ',' with 'x'.
ValueError Cannot specify ',' with 'n'.
ValueError Unknown format code 's' for object of type 'int'
OverflowError %c arg not in range(0x110000)
OverflowError int too large to convert to float
`],
  ['Counter.most_common(n) counts the most common first', `from collections import Counter
words = "the cat and the hat and the bat".split()
print(Counter(words).most_common(2))
print(Counter("abracadabra").most_common(3))`,
    `[('the', 3), ('and', 2)]
[('a', 5), ('b', 2), ('r', 2)]
`],
  ['an import of a name the function declares global binds the global', `heapq = None
def smallest(values):
    global heapq
    if heapq is None:
        import heapq
    return heapq.nsmallest(2, values)
print(smallest([5, 1, 4]), heapq.__name__)`,
    `[1, 4] heapq
`],
  ["an exception of the program's own keeps every argument given to super().__init__", `class NotFound(Exception):
    def __init__(self, code, text):
        super().__init__(code, text)
        self.code = code
try:
    raise NotFound(404, "not found")
except NotFound as e:
    print(e.args, e, repr(e), e.code)
print(ValueError(1, 2), repr(ValueError("x")), repr(Exception()), str(Exception(None)))`,
    `(404, 'not found') (404, 'not found') NotFound(404, 'not found') 404
(1, 2) ValueError('x') Exception() None
`],
  ['OSError takes errno, text and file name', `import errno
e = FileNotFoundError(errno.ENOENT, "No such file or directory", "scores.txt")
print(e, e.args, e.errno == errno.ENOENT, e.strerror, e.filename)
print(OSError(13, "Permission denied"), OSError("plain").errno)`,
    `[Errno 2] No such file or directory: 'scores.txt' (2, 'No such file or directory') True No such file or directory scores.txt
[Errno 13] Permission denied None
`],
  ['a float formatted with no digits after the point', `print(format(0.256, ".0%"), f"{0.005:.0%}", f"{-0.256:.0%}")
print("{:.0f} {:.0f} {:.0f} {:+.0f} {:,.0f} {:#.0f} {:8.0%}|".format(2.5, 3.5, -0.4, 0.5, 1234.5, 2.5, 0.256))
print(format(1e16, ".0f"), format(123.0, ".0g"), format(0.256, ".1%"))`,
    `26% 0% -26%
2 4 -0 +0 1,234 2.      26%|
10000000000000000 1e+02 25.6%
`],
  ['json writes a float as its repr', `import json
print(json.dumps(3.0), json.dumps([1.0, 2.5, 1e20, -0.0, 1e-7]), json.dumps({"a": 3.0}))
print(json.dumps(float("inf")), json.dumps(float("nan")))
try:
    json.dumps(float("nan"), allow_nan=False)
except ValueError as e:
    print(e)`,
    `3.0 [1.0, 2.5, 1e+20, -0.0, 1e-07] {"a": 3.0}
Infinity NaN
Out of range float values are not JSON compliant
`],
  ["round to digits rounds the double's exact value, halves to even", `print(round(2.675, 2), round(0.125, 2), round(-2.675, 2), round(1.005, 2))
print(round(123.456, -1), round(-0.001, 2), round(5e-324, 400), round(1e300, -301), round(2.5), round(3.5))`,
    `2.67 0.12 -2.67 1.0
120.0 -0.0 5e-324 0.0 2 4
`],
  ['Fraction reads a decimal text', `from fractions import Fraction
print(Fraction("3.141592653589793"), Fraction("-2.5e-3"), Fraction(" 1/3 "), Fraction("1e3"), Fraction("1.5"))`,
    `3141592653589793/1000000000000000 -1/400 1/3 1000 3/2
`],
  ['rsplit on whitespace, with and without a limit', String.raw`print("a b".rsplit(maxsplit=1), "a b c".rsplit(), "  a  b c  ".rsplit(None, 1), " x y ".rsplit(None, 0))
print("\tيوم سعيد جدا\n".rsplit(maxsplit=1), "".rsplit(), "   ".rsplit(), "a\u3000b\x1fc".rsplit(), "a b c".rsplit(maxsplit=-3))
print("k=v=w".rsplit("=", 1), "a b".rsplit(sep=None, maxsplit=5))`,
    `['a', 'b'] ['a', 'b', 'c'] ['  a  b', 'c'] [' x y']
['\\tيوم سعيد', 'جدا'] [] [] ['a', 'b', 'c'] ['a', 'b', 'c']
['k=v', 'w'] ['a', 'b']
`],
  ['doctest and code compiled for the prompt show a value by its repr, through sys.displayhook', `def greet(name):
    """
    >>> greet("سارة")
    'مرحبا سارة'
    >>> [greet("a"), None]
    ['مرحبا a', None]
    >>> greet("b").split()
    ['مرحبا', 'b']
    >>> None
    >>> print(greet("c"))
    مرحبا c
    """
    return "مرحبا " + name
import doctest, sys
print(doctest.testmod())
exec(compile("'ab'", "<in>", "single"))
exec(compile("x = 5", "<in>", "single"))
print(x)
sys.displayhook = lambda value: print("shown:", value)
exec(compile("1 + 1", "<in>", "single"))
exec(compile("None", "<in>", "single"))`,
    `TestResults(failed=0, attempted=5)
'ab'
5
shown: 2
shown: None
`],
  ['a file the runner cannot give is a file that is not there to pathlib and os', `import os
from pathlib import Path
p = Path("x.txt")
print(p.exists(), p.is_file(), p.is_dir(), p.is_symlink(), os.path.exists("x.txt"), os.path.isfile("data.csv"))
for f in (p.stat, lambda: os.stat("x.txt"), lambda: os.path.getsize("notes.txt"), p.read_text):
    try:
        f()
    except OSError as e:
        print(type(e).__name__, e.errno, e)`,
    `False False False False False False
FileNotFoundError 2 [Errno 2] No such file or directory: 'x.txt'
FileNotFoundError 2 [Errno 2] No such file or directory: 'x.txt'
FileNotFoundError 2 [Errno 2] No such file or directory: 'notes.txt'
FileNotFoundError 2 [Errno 2] No such file or directory: 'x.txt'
`],
  ['the streams write lines with writelines', `import sys
print(sys.stdout.writelines(["a\\n", "b", "c\\n"]))
sys.stdout.writelines(f"{n};" for n in range(3))
sys.stdout.writelines([])
print()
try:
    sys.stdout.writelines(["ok ", 5])
except TypeError as e:
    print(e)`,
    `a
bc
None
0;1;2;
ok write() argument must be str, not int
`],
  ['json writes keys True, False, None and floats as CPython does', `import json
print(json.dumps({True: 1, False: 2, None: 3}), json.dumps({None: "x"}), json.dumps({2.5: 1, 10: 2, "s": 3}))
print(json.dumps({True: 1}, sort_keys=True), json.dumps({(1, 2): 1}, skipkeys=True))
try:
    json.dumps({(1, 2): "pair"})
except TypeError as e:
    print(e)`,
    `{"true": 1, "false": 2, "null": 3} {"null": "x"} {"2.5": 1, "10": 2, "s": 3}
{"true": 1} {}
keys must be str, int, float, bool or None, not tuple
`],
  ["the recursion limit is CPython's", `import sys
print(sys.getrecursionlimit())
def depth(n):
    return 0 if n == 0 else 1 + depth(n - 1)
print(depth(950))`,
    `1000
950
`],
  ['SystemExit has its code', `import sys
print(SystemExit(3).code, SystemExit().code, SystemExit(1, 2).code, SystemExit("bye").code)
for leave in (lambda: sys.exit(4), lambda: exit("bye"), sys.exit):
    try:
        leave()
    except SystemExit as e:
        print(repr(e.code))`,
    `3 None (1, 2) bye
4
'bye'
None
`],
  ["a container whose item's repr failed once shows its items after", `class Item:
    ready = False
    def __repr__(self):
        if not Item.ready:
            raise ValueError("not ready")
        return "Item"
items = [Item()]
table = {"k": (Item(),)}
for value in (items, table):
    try:
        print(repr(value))
    except ValueError as e:
        print("failed:", e)
Item.ready = True
print(items, table)
loop = [1]
loop.append(loop)
box = {"self": None}
box["self"] = box
print(loop, box)`,
    `failed: not ready
failed: not ready
[Item] {'k': (Item,)}
[1, [...]] {'self': {...}}
`],
  ['a float formatted with a precision and no type', `print(f"{5.0:.2}", f"{100.0:.3}", f"{123.0:.3}", f"{12.0:.3}", f"{1e20:.3}", f"{0.5:.2}", f"{2.0:.1}", f"{0.0001234:.2}", f"{0.00001234:.2}")
print(f"{-5.0:.2}", f"{5.0:+.2}", f"{5.0:8.2}|", f"{5.0:<8.2}|", f"{-5.0:08.2}", f"{1234567.0:,.10}", f"{3.14159:.3}", f"{2.5:.1}", f"{5.0:#.2}")
print(f"{float('inf'):.2}", f"{-float('inf'):.3}", f"{float('nan'):.2}", f"{-0.0:.2}", f"{0.0:.1}", f"{5.0:.0}", f"{1e23:.3}", f"{9.995:.3}", f"{0.125:.2}", f"{1e16:.17}")
print("{:.4}".format(2/3), format(1/3, ".5"), f"{1234.5:_.6}", f"{99.96:.3}")`,
    `5.0 1e+02 1.23e+02 12.0 1e+20 0.5 2e+00 0.00012 1.2e-05
-5.0 +5.0      5.0| 5.0     | -00005.0 1,234,567.0 3.14 2e+00 5.0
inf -inf nan -0.0 0e+00 5e+00 1e+23 9.99 0.12 1e+16
0.6667 0.33333 1_234.5 1e+02
`],
  ["a zero keeps its sign when formatted", `x = -0.0
print(f"{x:.1f}", f"{x:.3f}", format(x, ".2e"), f"{x:g}", f"{x:.1%}", f"{x:+.1f}", f"{x:z.1f}", f"{x:6.1f}|", f"{x:<6.1f}|", f"{x:06.1f}")
print(f"{0.0:+.1f}", f"{0.0: .1f}", f"{-0.0:.0f}", f"{-0.0}", f"{-0.0:10}|", "{:.2f}".format(-0.0), f"{-1e-9:.1f}")`,
    `-0.0 -0.000 -0.00e+00 -0 -0.0% -0.0 0.0   -0.0| -0.0  | -000.0
+0.0  0.0 -0 -0.0       -0.0| -0.00 -0.0
`],
];

describe('the interpreter\'s own faults, mended', () => {
  for (const [what, program, expected] of MENDED_CASES) {
    test(what, () => {
      const { ended, log, error } = run(program);
      assert.equal(ended.status, 'finished', JSON.stringify(ended.record));
      assert.equal(log, expected);
      assert.equal(error, '');
    });
  }
});

// [program, the type and message CPython ends it with] (for SystemExit, what it prints, or the
// exit status).
const UNCAUGHT_CASES = [
  ['names = ["سارة", "علي"]\nnames.insert("خالد", 0)', 'TypeError', "'str' object cannot be interpreted as an integer"],
  ['import sys\nsys.exit(3)', 'SystemExit', '3'],
  ['import sys\nsys.exit("bye now")', 'SystemExit', 'bye now'],
  ['import sys\nsys.exit(True)', 'SystemExit', '1'],
  ['class NotFound(Exception):\n    pass\nraise NotFound(404, "not found")', 'NotFound', "(404, 'not found')"],
  ['open("scores.txt")', 'FileNotFoundError', "[Errno 2] No such file or directory: 'scores.txt'"],
  ['raise KeyError(5)', 'KeyError', '5'],
];

test('a recursion that runs the stack out before the recursion limit is a RecursionError, caught or reported', () => {
  const program = `import sys
sys.setrecursionlimit(10 ** 6)
def depth(n):
    return 0 if n == 0 else 1 + depth(n - 1)
try:
    depth(10 ** 5)
except RecursionError as e:
    print(type(e).__name__, e)
depth(10 ** 5)`;
  const { ended, log } = run(program);
  assert.equal(log, 'RecursionError maximum recursion depth exceeded\n');
  assert.equal(ended.status, 'raised');
  assert.deepEqual([ended.record.type, ended.record.message], ['RecursionError', 'maximum recursion depth exceeded']);
});

test('an error that gave no text first is reported by what CPython prints after its type', () => {
  for (const [program, type, message] of UNCAUGHT_CASES) {
    const { ended } = run(program);
    assert.equal(ended.status, 'raised', program);
    assert.deepEqual([ended.record.type, ended.record.message], [type, message], program);
  }
});
