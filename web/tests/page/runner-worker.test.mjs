// The runner with its worker engine in chromium and the real interpreter: output capture,
// what the streams wrote shown before a prompt and up to a stop, input() through the page's
// prompt, the program as __main__, only the program's own output as output, the error record,
// clean exits, the two stops (also inside one long built-in call), a page that stays
// responsive, runs that do not overlap, and the network sandbox.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { BEGINNER_PROGRAMS } from '../support/beginner-programs.mjs';
import { describe, sharedPage, test } from '../support/harness.mjs';
import {
  QUESTION_LIMITS, TEST_LIMITS, expectedReport, openRunnerPage, run,
  answerWith, refuseQuestions,
} from '../support/runner-page.mjs';

const REFUSED = 'أوقف المستخدم التنفيذ بعد 5 ثوان.';
const TIME_LIMIT = 'تجاوز التنفيذ حد 60 ثانية وتم إيقافه.';

// One page for the whole file: its checks run at the end.
let page;
sharedPage(async (t, session) => { page = await openRunnerPage(t, session); });

const acceptQuestions = async (dialog) => dialog.accept('');

function assertFinished(result, stdout, stderr = '', what = '') {
  assert.equal(result.stdout, stdout, `${what} ${JSON.stringify(result)}`);
  assert.equal(result.stderr, stderr, what);
  assert.equal(result.result.__name__, '__main__');
  assert.equal(typeof result.durationMs, 'number');
  assert.equal('error' in result, false);
  assert.equal('errorInfo' in result, false);
}

async function assertStopped(result, message, source) {
  assert.equal(result.errorInfo.type, 'Error');
  assert.equal(result.errorInfo.message, message);
  assert.equal(result.error, await expectedReport(page, result.errorInfo, source));
  assert.equal(result.stderr, result.error);
  assert.equal('result' in result, false);
}

describe('output and input', () => {
  test('print and the error stream are captured; text without a line end stays in its own run', async () => {
    await answerWith(page, refuseQuestions);
    assertFinished(await run(page, 'print("a")\nprint("b")\nprint(1, 2, sep="-")'), 'a\nb\n1-2\n');
    const withError = await run(page, 'import sys\nprint("out")\nprint("oops", file=sys.stderr)');
    const translated = await page.evaluate(() => (window.ErrorFormatter ? window.ErrorFormatter.translateMessage('oops\n') : 'oops\n'));
    assertFinished(withError, 'out\n', translated);
    assertFinished(await run(page, 'import sys\nsys.stdout.write("no line end")'), 'no line end');
    assertFinished(await run(page, 'print("next")'), 'next\n');
  });

  test('the page\'s own console during a run is not program output', async () => {
    await answerWith(page, refuseQuestions);
    const result = await page.evaluate(async () => {
      const timer = setInterval(() => console.log('page log'), 20);
      const answer = await window.brython_run('import time\nt = time.time()\nwhile time.time() - t < 0.3:\n    pass\nprint("done")');
      clearInterval(timer);
      return JSON.parse(JSON.stringify(answer));
    });
    assertFinished(result, 'done\n');
    assert.ok(page.consoleMessages.some((m) => m.text === 'page log'), 'the page logs reach the console');
  });

  test('input() is answered through the prompt dialog; the clock waits while it is open', async () => {
    await answerWith(page, async (dialog) => {
      if (dialog.type() !== 'prompt') return dialog.dismiss();
      // Longer than the confirmation mark: the question must not come.
      await new Promise((resolve) => setTimeout(resolve, QUESTION_LIMITS.confirmMs + 500));
      return dialog.accept('علي');
    }, QUESTION_LIMITS);
    const result = await run(page, 'name = input("الاسم؟ ")\nprint("مرحبا", name)');
    assertFinished(result, 'مرحبا علي\n');
    assert.deepEqual(page.dialogs, [{ type: 'prompt', message: 'الاسم؟ ' }]);
    await answerWith(page, async (dialog) => dialog.dismiss());
    assertFinished(await run(page, 'x = input()\nassert x == ""'), '');
  });
});

describe('what the streams wrote reaches the screen', () => {
  test('text written without a line end is shown while input() waits', async () => {
    await answerWith(page, async (dialog) => (dialog.type() === 'prompt' ? dialog.accept('7') : dialog.dismiss()));
    const { result, shown } = await page.evaluate(async () => {
      const seen = [];
      const answer = await window.brython_run(
        'import sys\nsys.stdout.write("line\\n")\nsys.stdout.write("your guess: ")\nx = input()\nsys.stdout.write("got " + x)',
        { onPrompt: (soFar) => seen.push(soFar.stdout) },
      );
      return { result: JSON.parse(JSON.stringify(answer)), shown: seen };
    });
    assert.deepEqual(shown, ['line\nyour guess: ']);
    assertFinished(result, 'line\nyour guess: got 7');
  });

  test('what was written before a stop is shown, on both streams', async () => {
    await answerWith(page, refuseQuestions, QUESTION_LIMITS);
    const source = 'import sys\nsys.stdout.write("line\\n")\nsys.stdout.write("half")\nsys.stderr.write("warned\\n")\nwhile True:\n    pass';
    let result;
    try {
      result = await run(page, source);
    } finally {
      await answerWith(page, refuseQuestions);
    }
    await assertStopped(result, REFUSED, source);
    assert.equal(result.stdout, 'line\nhalf');
    assert.equal(result.errorOutput, await page.evaluate(() => window.ErrorFormatter.translateMessage('warned\n')));
  });

  test('text on both streams without a line end is shown at the end', async () => {
    await answerWith(page, refuseQuestions);
    const result = await run(page, 'import sys\nsys.stdout.write("out")\nsys.stderr.write("err")');
    assertFinished(result, 'out', await page.evaluate(() => window.ErrorFormatter.translateMessage('err')));
  });
});

// [what, program, its standard output as CPython's; or check(result) for what CPython prints
// with a run's details in it]
const MAIN_PROGRAMS = [
  ['the main guard runs', 'def main():\n    print("in main")\n\nif __name__ == "__main__":\n    main()', 'in main\n'],
  ['__name__, and sys.modules["__main__"] is the program', 'x = 5\nimport sys\nprint(__name__, sys.modules["__main__"].x, sys.modules[__name__] is sys.modules["__main__"])',
    '__main__ 5 True\n'],
  ['a class names __main__', 'class Point:\n    pass\nprint(Point, Point.__module__)\nprint(repr(Point()).split(" ")[0])',
    "<class '__main__.Point'> __main__\n<__main__.Point\n"],
  ['a warning names __main__, on the error stream', 'import warnings\nwarnings.warn("careful")\nprint("after")', (result) => {
    assertFinished(result, 'after\n', result.stderr);
    assert.match(result.stderr, /__main__:2: .*careful/);
    assert.doesNotMatch(result.stderr, /python_script_/);
  }],
  // The interpreter writes a console line of its own on the way (a method made of an object).
  ['the interpreter\'s console lines are not output', 'import types\nclass C:\n    def __call__(self, *args):\n        return f"called {args}"\nprint(types.MethodType(C(), 5)())',
    'called (5,)\n'],
];

describe('the program is __main__', () => {
  for (const [what, source, expected] of MAIN_PROGRAMS) {
    test(what, async () => {
      await answerWith(page, refuseQuestions);
      const result = await run(page, source);
      if (typeof expected === 'function') expected(result);
      else assertFinished(result, expected);
    });
  }

  // unittest is compiled at the run (many seconds on a loaded machine): no question comes.
  test('unittest.main() finds the tests of the program; the interpreter\'s own console lines are not output', async () => {
    await answerWith(page, acceptQuestions, { confirmMs: 600000, timeLimitMs: 600000, workerStartMs: 600000 });
    const source = [
      'import unittest',
      'class Sums(unittest.TestCase):',
      '    def test_good(self):',
      '        self.assertEqual(1 + 1, 2)',
      '    def test_bad(self):',
      '        self.assertEqual(1 + 1, 3)',
      'if __name__ == "__main__":',
      '    unittest.main()',
    ].join('\n');
    let result;
    try {
      result = await run(page, source);
    } finally {
      await answerWith(page, refuseQuestions);
    }
    assert.equal(result.stdout, '', JSON.stringify(result).slice(0, 1000));
    // unittest.main() ends with sys.exit(True), status 1, when a test failed, as under CPython.
    assert.deepEqual([result.errorInfo.type, result.errorInfo.message], ['SystemExit', '1']);
    assert.match(result.errorOutput, /test_bad \(__main__\.Sums\.test_bad\)/);
    assert.match(result.errorOutput, /Ran 2 tests/);
    assert.match(result.errorOutput, /\(failures=1\)/);
    assert.doesNotMatch(result.errorOutput, /test_good \(|\$infos|python_script_/);
  });

  test('beginner programs from outside print what CPython prints, their input through the prompt', async () => {
    for (const { name, source, input, stdout, stderr } of BEGINNER_PROGRAMS) {
      const answers = [...input];
      await answerWith(page, async (dialog) => (dialog.type() === 'prompt' ? dialog.accept(answers.shift() ?? '') : dialog.dismiss()));
      const result = await run(page, source);
      assert.equal(result.stdout, stdout, `${name}: ${JSON.stringify(result).slice(0, 500)}`);
      assert.equal(result.stderr, await page.evaluate((text) => window.ErrorFormatter.translateMessage(text), stderr), name);
      assert.equal(result.result?.__name__, '__main__', name);
      assert.deepEqual(answers, [], name);
    }
  });

  test('print with a keyword it does not take: CPython\'s message, in Arabic', async () => {
    await answerWith(page, refuseQuestions);
    const source = 'print("before")\nprint("a", foo=1)';
    const result = await run(page, source);
    assert.equal(result.stdout, 'before\n');
    assert.deepEqual([result.errorInfo.type, result.errorInfo.message], ['TypeError', "'foo' is an invalid keyword argument for print()"]);
    assert.equal(result.error, await expectedReport(page, result.errorInfo, source));
    assert.match(result.error, /'foo' ليس معامل كلمة مفتاحية صالح للدالة اطبع\(\)/);
  });
});

describe('a way out of an input() loop', () => {
  test('prompts cancelled one after another come to the question, whose refusal stops the run', async () => {
    // Each prompt is cancelled after 400 ms: that time counts, so the question (at 1 s) comes
    // by the third prompt at the latest.
    await answerWith(page, async (dialog) => {
      if (dialog.type() === 'prompt') await new Promise((resolve) => setTimeout(resolve, 400));
      return dialog.dismiss();
    }, QUESTION_LIMITS);
    const source = 'while True:\n    x = input("اكتب رقما")\n    assert x == ""';
    let result;
    let types;
    try {
      result = await run(page, source);
      types = page.dialogs.map((d) => d.type);
    } finally {
      // The tests after this one run with the patient limits.
      await answerWith(page, refuseQuestions);
    }
    await assertStopped(result, REFUSED, source);
    const prompts = types.filter((type) => type === 'prompt').length;
    assert.ok(prompts >= 1 && prompts <= 3, JSON.stringify(types));
    assert.deepEqual(types.slice(prompts), ['confirm']);
  });
});

describe('failures and exits', () => {
  test('a syntax error gives the record of the interpreter and the runner\'s report', async () => {
    const source = 'x = 1\ny = (2,\n';
    const result = await run(page, source);
    const record = result.errorInfo;
    assert.equal(record.type, 'SyntaxError');
    assert.equal(record.message, "'(' was never closed");
    assert.deepEqual([record.lineno, record.offset, record.end_lineno, record.end_offset], [2, 5, 2, 6]);
    assert.equal(record.text, 'y = (2,\n');
    assert.equal(record.traceback, null);
    assert.deepEqual(record.rawError, { name: 'SyntaxError', message: "'(' was never closed" });
    assert.equal(result.stdout, '');
    assert.equal(result.error, await expectedReport(page, record, source));
    assert.equal(result.stderr, result.error);
    assert.ok(!result.error.includes('Traceback'));
  });

  test('a run-time error: class name and message, no location', async () => {
    const result = await run(page, 'print("before")\n1/0');
    assert.equal(result.stdout, 'before\n');
    assert.equal(result.errorInfo.type, 'ZeroDivisionError');
    assert.equal(result.errorInfo.message, 'division by zero');
    assert.equal(result.errorInfo.lineno, null);
    assert.equal(result.error, await expectedReport(page, result.errorInfo, 'print("before")\n1/0'));
  });

  const exits = [
    ['import sys\nprint("a")\nsys.exit()', true],
    ['import sys\nsys.exit(0)', true],
    ['exit()', true],
    ['quit(0)', true],
    ['import sys\nsys.exit(3)', false],
    ['exit("bye")', false],
  ];
  test('exit with no code or 0 finishes; another code fails as an exception whose report names it', async () => {
    for (const [source, clean] of exits) {
      const result = await run(page, source);
      if (clean) assertFinished(result, source.includes('print') ? 'a\n' : '');
      else assert.equal(result.errorInfo.type, 'SystemExit', source);
    }
    for (const [source, code] of [['import sys\nsys.exit(3)', '3'], ['exit("bye")', 'bye']]) {
      const result = await run(page, source);
      assert.equal(result.errorInfo.message, code, source);
      assert.equal(result.error, await expectedReport(page, result.errorInfo, source));
      assert.equal(result.error.split('\n').at(-1), `خروج النظام: ${code}`);
    }
  });

  test('modules of earlier runs are released', async () => {
    const count = 'import sys\nprint([m for m in sys.modules if m == "__main__" or m.startswith("python_script_")])';
    await run(page, 'big = list(range(1000))');
    assertFinished(await run(page, count), "['__main__']\n");
    assertFinished(await run(page, count), "['__main__']\n");
  });
});

describe('files', () => {
  // [what, program, CPython 3.11's standard output in a folder it may neither read nor write]
  const caught = [
    ['a read caught as FileNotFoundError', `try:
    open("scores.txt")
except FileNotFoundError as e:
    print("missing:", e.filename, e.errno)
print("after")`,
      `missing: scores.txt 2
after
`],
    ['a read caught as OSError, with errno.ENOENT', `import errno
try:
    with open("scores.txt", encoding="utf-8") as f:
        print(f.read())
except OSError as e:
    print(type(e).__name__, e.errno == errno.ENOENT, e)`,
      `FileNotFoundError True [Errno 2] No such file or directory: 'scores.txt'
`],
    ['a write caught as PermissionError', `try:
    with open("scores.txt", "w") as f:
        f.write("10")
except PermissionError as e:
    print(type(e).__name__, isinstance(e, OSError), e)`,
      `PermissionError True [Errno 13] Permission denied: 'scores.txt'
`],
    ['a read through io.open', `import io
try:
    io.open("scores.txt", "rb")
except OSError as e:
    print(type(e).__name__, e)`,
      `FileNotFoundError [Errno 2] No such file or directory: 'scores.txt'
`],
    ['doctest passing, texts among its results, and pdb.Pdb()', `def add(a, b):
    """
    >>> add(2, 3)
    5
    >>> add("a", "b")
    'ab'
    """
    return a + b
import doctest
print(doctest.testmod())
import pdb
print(type(pdb.Pdb()).__name__)`,
      `TestResults(failed=0, attempted=2)
Pdb
`],
    ["pathlib's questions about a file the runner cannot give", `from pathlib import Path
p = Path("scores.txt")
print(p.exists(), p.is_file(), p.is_dir())`,
      `False False False
`],
  ];
  const failingDoctest = `def add(a, b):
    """
    >>> add(2, 3)
    6
    """
    return a + b
import doctest
print(doctest.testmod())`;
  // pdb and doctest are compiled at the run (seconds on a loaded machine): no question comes.
  test('a file the runner cannot give is refused as CPython refuses a missing or unwritable one; doctest and pdb work', async () => {
    await answerWith(page, acceptQuestions, { confirmMs: 600000, timeLimitMs: 600000, workerStartMs: 600000 });
    try {
      for (const [what, source, stdout] of caught) assertFinished(await run(page, source), stdout, '', what);
      const failed = await run(page, failingDoctest);
      assert.equal(failed.stderr, '', JSON.stringify(failed));
      assert.match(failed.stdout, /^\*{70}\nFile "[^"]*", line 3, in __main__\.add\nFailed example:\n    add\(2, 3\)\nExpected:\n    6\nGot:\n    5\n/);
      assert.match(failed.stdout, /\nTestResults\(failed=1, attempted=1\)\n$/);
    } finally {
      await answerWith(page, refuseQuestions);
    }
  });

  // [program, type, message, what the report's message reads]
  const uncaught = [
    ['print("before")\nopen("scores.txt")', 'FileNotFoundError', "[Errno 2] No such file or directory: 'scores.txt'",
      "الملف غير موجود: لا يوجد ملف باسم 'scores.txt': البرنامج لا يصل إلى ملفات الجهاز في وضع التشغيل الآمن"],
    ['print("before")\nopen("my scores.txt", "a")', 'PermissionError', "[Errno 13] Permission denied: 'my scores.txt'",
      "خطأ في الإذن: لا يمكن الكتابة في الملف 'my scores.txt': البرنامج لا يحفظ ملفات في وضع التشغيل الآمن"],
  ];
  test('uncaught, each has its Arabic report; what was printed before stays', async () => {
    for (const [source, type, message, report] of uncaught) {
      const result = await run(page, source);
      assert.equal(result.stdout, 'before\n', JSON.stringify(result));
      assert.deepEqual([result.errorInfo.type, result.errorInfo.message], [type, message]);
      assert.equal(result.error, await expectedReport(page, result.errorInfo, source));
      assert.equal(result.error.split('\n').at(-1), report);
    }
  });
});

describe('the interpreter in the worker', () => {
  // [what, program, CPython 3.11's standard output]
  const cases = [
    ['\\N{...} escapes find their characters', `print("\\N{GREEK SMALL LETTER PI}", "\\N{em dash}", "\\N{ARABIC LETTER ALEF}", "\\N{GRINNING FACE}")`,
      `π — ا 😀
`],
    ["recursion as deep as CPython's limit lets it, and no deeper", `def depth(n):
    return 0 if n == 0 else 1 + depth(n - 1)
print(depth(995))
def endless(n): return endless(n + 1)
try:
    endless(0)
except RecursionError as e:
    print(type(e).__name__, e)`,
      `995
RecursionError maximum recursion depth exceeded
`],
  ];
  test('what the set-up mends holds in the worker', async () => {
    await answerWith(page, refuseQuestions);
    for (const [what, source, stdout] of cases) assertFinished(await run(page, source), stdout, '', what);
  });

  test('a recursion that runs the worker\'s stack out first is a RecursionError', async () => {
    await answerWith(page, refuseQuestions);
    const source = `class Tree:
    def __init__(self, kids): self.kids = kids
    def __repr__(self): return f"Tree({self.kids!r})"
t = Tree([])
for _ in range(20000): t = Tree([t])
try:
    repr(t)
except RecursionError as e:
    print(type(e).__name__, e)`;
    assertFinished(await run(page, source), 'RecursionError maximum recursion depth exceeded\n');
    const uncaught = await run(page, 'import sys\nsys.setrecursionlimit(10 ** 6)\ndef depth(n):\n    return 0 if n == 0 else 1 + depth(n - 1)\ndepth(10 ** 5)');
    assert.deepEqual([uncaught.errorInfo.type, uncaught.errorInfo.message], ['RecursionError', 'maximum recursion depth exceeded']);
  });
});

describe('stops', () => {
  test('refused at the question: stopped, while the page kept ticking; the next run works', async () => {
    await answerWith(page, refuseQuestions, QUESTION_LIMITS);
    const source = 'print("start")\nwhile True:\n    pass';
    const { result, ticks } = await page.evaluate(async (text) => {
      let count = 0;
      const timer = setInterval(() => { count += 1; }, 50);
      const answer = await window.brython_run(text);
      clearInterval(timer);
      return { result: JSON.parse(JSON.stringify(answer)), ticks: count };
    }, source);
    await assertStopped(result, REFUSED, source);
    assert.equal(result.stdout, 'start\n');
    assert.ok(ticks >= 3, `the page's timer ticked ${ticks} times`);
    assert.deepEqual(page.dialogs.map((d) => d.type), ['confirm']);
    assert.equal(page.dialogs[0].message, 'استغرق التنفيذ أكثر من 5 ثوان. المتابعة حتى 60 ثانية؟');
    assertFinished(await run(page, 'print("again")'), 'again\n');
  });

  test('accepted: one long built-in call is stopped at the time limit', async () => {
    await answerWith(page, acceptQuestions, TEST_LIMITS);
    const source = 'x = sum(range(10**12))';
    const started = Date.now();
    const result = await run(page, source);
    await assertStopped(result, TIME_LIMIT, source);
    assert.ok(Date.now() - started >= TEST_LIMITS.timeLimitMs);
    assert.deepEqual(page.dialogs.map((d) => d.type), ['confirm']);
  });

  test('a second run while one is under way is refused and changes nothing', async () => {
    await answerWith(page, refuseQuestions);
    const [first, second] = await page.evaluate(async () => {
      const one = window.brython_run('import time\nt = time.time()\nwhile time.time() - t < 0.3:\n    pass\nprint("one")');
      const two = await window.brython_run('print("two")');
      return [JSON.parse(JSON.stringify(await one)), JSON.parse(JSON.stringify(two))];
    });
    assertFinished(first, 'one\n');
    assert.equal(second.errorInfo.message, 'برنامج آخر قيد التشغيل. انتظر حتى ينتهي.');
    assert.equal(second.stdout, '');
  });
});

describe('network sandbox', () => {
  test('the page\'s request object and socket throw, fetch still works', async () => {
    const page_ = await page.evaluate(async () => {
      const attempt = (fn) => { try { fn(); return 'no error'; } catch (error) { return error.message; } };
      return {
        xhr: attempt(() => new XMLHttpRequest()),
        socket: attempt(() => new WebSocket('ws://127.0.0.1:1')),
        scripts: attempt(() => importScripts('/x.js')),
        fetched: (await fetch('/index.html')).ok,
      };
    });
    assert.deepEqual(page_, {
      xhr: 'الشبكة محظورة في وضع التشغيل الآمن.',
      socket: 'WebSocket محظور في وضع التشغيل الآمن.',
      scripts: 'تحميل مكتبات إضافية محظور.',
      fetched: true,
    });
  });

  // Imports are looked for in the interpreter's library only, never over the network.
  const imports = [
    ['a misspelt name', 'import randon', 'ModuleNotFoundError', 'randon', 1],
    ["a name of the learner's own", 'print(1)\nimport my_program', 'ModuleNotFoundError', 'my_program', 2],
    ['a module inside a package that does not exist', 'import xml.nothing', 'ModuleNotFoundError', 'xml', 1],
    ['a module the interpreter lists but does not carry', 'import sha256', 'ImportError',
      "تحميل الوحدة 'sha256' محظور في وضع التشغيل الآمن، فهي غير مرفقة بالمفسر.", 1],
  ];
  test('an import of a module not in the library: only its Arabic report, on the import\'s line', async () => {
    for (const [name, source, type, message, line] of imports) {
      const result = await run(page, source);
      assert.equal(result.stdout, source.startsWith('print') ? '1\n' : '', `${name}: ${JSON.stringify(result)}`);
      assert.equal(result.errorOutput, '', name);
      assert.deepEqual([result.errorInfo.type, result.errorInfo.message, result.errorInfo.lineno], [type, message, line], name);
      assert.equal(result.error, await expectedReport(page, result.errorInfo, source), name);
      assert.match(result.error, new RegExp(`^  السطر ${line}\n`), name);
      assert.doesNotMatch(result.error, /JavascriptError|Error:|محظورة/, name);
    }
  });

  test('the program in the worker reaches no server: fetch and server-sent events are gone there', async () => {
    let requests = 0;
    const server = createServer((request, response) => {
      requests += 1;
      response.writeHead(200, { 'Content-Type': 'text/event-stream', 'Access-Control-Allow-Origin': '*' });
      response.end('data: x\n\n');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
      const url = `http://127.0.0.1:${server.address().port}/probe`;
      const result = await run(page, [
        'from browser import self as scope',
        'def by_fetch():',
        `    scope.fetch("${url}", {"mode": "no-cors"})`,
        'def by_events():',
        `    scope.EventSource.new("${url}")`,
        'for attempt in [by_fetch, by_events]:',
        '    try:',
        '        attempt()',
        '        print("sent")',
        '    except Exception as problem:',
        '        print("blocked")',
      ].join('\n'));
      // The interpreter may write its own note about the refused constructor before the line.
      assert.deepEqual(result.stdout.match(/blocked|sent/g), ['blocked', 'blocked'], JSON.stringify(result));
      // Give a request that was sent after all the time to arrive before counting.
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
      assert.equal(requests, 0);
      assert.equal(await page.evaluate(async () => (await fetch('/index.html')).ok), true, 'the page keeps its fetch');
    } finally {
      await new Promise((resolve) => server.close(resolve));
    }
  });
});
