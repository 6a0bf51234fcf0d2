// Each program on an interpreter no earlier program touched (its __main__ too), and a run's result only from
// the runner's own code: programs that replace a built-in, redirect the streams or listen
// to the worker's messages change nothing for the next run; messages a program posts itself
// ("done", "entry", "input" with guessed run numbers) neither end its run nor show a prompt;
// what a program printed up to a stop is kept; an input() answer of any length arrives whole;
// a library module a program changed is fresh for the next run, imported by it or ahead of it;
// what a module's import prints reaches the program also when the module was read ahead.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { ZEN } from '../support/zen-of-python.mjs';
import {
  QUESTION_LIMITS, openRunnerPage, run,
  answerWith, refuseQuestions,
} from '../support/runner-page.mjs';

const REFUSED = 'أوقف المستخدم التنفيذ بعد 5 ثوان.';

let page;
sharedPage(async (t, session) => { page = await openRunnerPage(t, session, { watchWorkers: true }); });


// Posts, from the program, every forged form for run numbers 0 to 20 on the worker's channel.
const FORGE = `from browser import self as w
w.eval("""
for (let run = 0; run <= 20; run += 1) {
  self.postMessage({ type: 'entry', run, channel: 'log', text: 'forged\\\\n' });
  self.postMessage({ type: 'input', run, prompt: 'forged prompt' });
  self.postMessage({ type: 'done', run, status: 'finished', moduleName: 'forged' });
}
""")`;

test('what a program changes in its interpreter is gone for the next run', async () => {
  await answerWith(page, refuseQuestions);
  const changes = [
    'import builtins\nbuiltins.len = lambda x: 0\nbuiltins.print = lambda *a, **k: None',
    'import sys\nsys.stdout = None\nsys.stderr = None',
    // A listener of its own that answers the next run's order at once with text of its own.
    `from browser import self as w\nw.eval("""
self.addEventListener('message', (event) => {
  event.stopImmediatePropagation();
  self.postMessage({ type: 'done', run: event.data && event.data.run, status: 'finished', moduleName: 'forged' });
}, true);
console.log('left behind');
""")`,
  ];
  for (const change of changes) {
    await run(page, change);
    const next = await run(page, 'print(len([1, 2, 3]))');
    assert.equal(next.stdout, '3\n', `${change}\n${JSON.stringify(next)}`);
    assert.equal(next.stderr, '');
  }
  // Every program is __main__, and none meets the one before it under that name.
  await run(page, 'x = 1\nimport sys\nsys.modules["__main__"].kept = 2\nimport __main__\n__main__.also = 3');
  const fresh = await run(page, 'import __main__, sys\nprint([hasattr(__main__, n) for n in ("x", "kept", "also")], sys.modules["__main__"] is __main__)');
  assert.equal(fresh.stdout, '[False, False, False] True\n', JSON.stringify(fresh));
  // A program after them still runs, and an endless one is still stopped.
  await answerWith(page, refuseQuestions, QUESTION_LIMITS);
  const endless = await run(page, 'print("start")\nwhile True:\n    pass');
  assert.equal(endless.errorInfo.message, REFUSED);
  assert.equal(endless.stdout, 'start\n');
});

// The library's modules come compiled with the interpreter's files; each run still makes
// module objects of its own, and the page's copy of the compiled code is never the worker's.
test('a library module, or its compiled code, that a program changed is as it was for the next run', async () => {
  await answerWith(page, refuseQuestions);
  const check = 'import random, string\nfrom random import randint\nprint(randint(1, 1), random.randint(2, 2), hasattr(random, "kept"), string.digits)';
  const expected = '1 2 False 0123456789\n';
  const changes = [
    'import random\nrandom.randint = lambda a, b: 99\nrandom.kept = 5\nprint(random.randint(1, 1))',
    'import string\nstring.digits = "x"\nprint(string.digits)',
    // The worker's table of compiled modules, before and after an import.
    `from browser import self as w
w.eval("__BRYTHON__.precompiled.string = 'throw new Error(1)'")
import random
w.eval("__BRYTHON__.precompiled.random = 'throw new Error(2)'")
print(random.randint(1, 1))`,
  ];
  for (const change of changes) {
    const changed = await run(page, change);
    assert.equal(changed.error, undefined, `${change}\n${JSON.stringify(changed).slice(0, 500)}`);
    const next = await run(page, check);
    assert.equal(next.stdout, expected, `${change}\n${JSON.stringify(next).slice(0, 500)}`);
    assert.equal(next.stderr, '');
  }
});

// A waiting worker imports the library's modules ahead of its program; those are fresh too. The
// pause before the checking run grows until its worker had the time to import random first.
test('a library module imported ahead of the program is as the library makes it, whatever an earlier run changed', async () => {
  await answerWith(page, refuseQuestions);
  const check = 'import sys\nahead = "random" in sys.modules\nimport random\nprint(ahead, random.randint(1, 1), hasattr(random, "kept"))';
  let ahead = false;
  for (let pause = 250; !ahead; pause *= 2) {
    assert.ok(pause <= 128000, 'no worker imported random ahead of its program');
    const changed = await run(page, 'import random\nrandom.randint = lambda a, b: 99\nrandom.kept = 5');
    assert.equal(changed.error, undefined, JSON.stringify(changed).slice(0, 500));
    await new Promise((resolve) => { setTimeout(resolve, pause); });
    const next = await run(page, check);
    const [was, ...rest] = next.stdout.trim().split(' ');
    assert.deepEqual(rest, ['1', 'False'], JSON.stringify(next).slice(0, 500));
    ahead = was === 'True';
  }
});

// What a module's import prints is the program's: `import this` imported ahead printed its
// verses nowhere, and the program's own import, finding it done, printed nothing. Pressed at
// once, the Run finds whatever its worker imported ahead; after the read-ahead, a quiet module
// the program names after `this` shows that the worker came past `this` before the program.
test('import this prints the Zen of Python, inside a function or not, pressed at once or after the read-ahead', async () => {
  await answerWith(page, refuseQuestions);
  const variants = [['outside a function', 'import this'], ['inside a function', 'def show():\n    import this\nshow()']];
  for (const [where, body] of variants) {
    const text = `import sys\nahead = "textwrap" in sys.modules\n${body}\nimport textwrap\nprint(ahead)`;
    const atOnce = await page.evaluate(async (program) => {
      window.brython_run.expect(program);
      return JSON.parse(JSON.stringify(await window.brython_run(program)));
    }, text);
    assert.match(atOnce.stdout, /^[\s\S]*\n(True|False)\n$/, `${where}, at once: ${JSON.stringify(atOnce).slice(0, 400)}`);
    assert.equal(atOnce.stdout.replace(/(True|False)\n$/, ''), ZEN, `${where}, at once`);
    let ahead = false;
    for (let pause = 250; !ahead; pause *= 2) {
      assert.ok(pause <= 128000, `${where}: no worker read the program ahead`);
      const result = await page.evaluate(async ([program, wait]) => {
        window.brython_run.expect(program);
        await new Promise((resolve) => { setTimeout(resolve, wait); });
        return JSON.parse(JSON.stringify(await window.brython_run(program)));
      }, [text, pause]);
      ahead = result.stdout.endsWith('True\n');
      assert.equal(result.stdout.replace(/(True|False)\n$/, ''), ZEN, `${where}, after ${pause} ms: ${JSON.stringify(result).slice(0, 400)}`);
    }
  }
});

// Every module of the library that imports comes compiled, the usual ones and the others.
test('no library module is compiled from its source when a program imports it', async () => {
  await answerWith(page, refuseQuestions);
  const source = `from browser import self as w
w.eval("""self.fromSource = [];
const compile = __BRYTHON__.py2js;
__BRYTHON__.py2js = function counted(src, ...rest) {
  if (src && src.imported) self.fromSource.push(String(src.filename));
  return compile.call(this, src, ...rest);
};""")
import random, logging, unittest, calendar, dataclasses
print("from source:", w.eval("self.fromSource.join()") or "none")`;
  const result = await run(page, source);
  assert.match(result.stdout, /from source: none\n$/, JSON.stringify(result).slice(0, 500));
});

// The Run button tells the runner the program at its press, 500 ms before the run: the waiting
// worker imports the library modules the program names meanwhile. Each try names a module
// no earlier program of the page imported, with a longer pause before the press, until the
// press finds its worker loaded.
test('the modules a pressed program imports are imported ahead by its worker', async () => {
  await answerWith(page, refuseQuestions);
  const modules = ['textwrap', 'calendar', 'fractions', 'heapq', 'bisect', 'enum', 'decimal', 'typing', 'dataclasses'];
  let ahead = false;
  for (let at = 0, pause = 250; !ahead; at += 1, pause *= 2) {
    assert.ok(at < modules.length, 'no worker imported the pressed program\'s module ahead');
    await new Promise((resolve) => { setTimeout(resolve, pause); });
    const name = modules[at];
    const source = `import sys\nprint("${name}" in sys.modules)\nimport ${name}\nprint(${name}.__name__)`;
    const result = await page.evaluate(async (text) => {
      window.brython_run.expect(text.replace(/^import/gm, 'استورد'));
      await new Promise((resolve) => { setTimeout(resolve, 500); });
      return JSON.parse(JSON.stringify(await window.brython_run(text)));
    }, source);
    const [was, named] = result.stdout.trim().split('\n');
    assert.equal(named, name, JSON.stringify(result).slice(0, 500));
    ahead = was === 'True';
  }
});

// The interpreter's files are fetched once and handed to every worker as they are: the page
// copies nothing for a worker, and what a worker is handed no program can change.
test('every worker is handed the same files the page fetched, never a copy', async () => {
  await answerWith(page, refuseQuestions);
  const before = await page.evaluate(() => window.__handedFiles.length);
  assert.equal((await run(page, 'print(1)')).stdout, '1\n');
  assert.equal((await run(page, 'print(2)')).stdout, '2\n');
  await page.waitForFunction((count) => window.__handedFiles.length >= count + 2, before);
  const handed = await page.evaluate(() => {
    const [first, ...others] = window.__handedFiles;
    return {
      kinds: first.map((file) => Object.prototype.toString.call(file)),
      sizes: first.map((file) => file.size ?? file.byteLength),
      same: others.every((files) => files.length === first.length && files.every((file, at) => file === first[at])),
      workers: window.__handedFiles.length,
    };
  });
  assert.deepEqual(handed.kinds, ['[object Blob]', '[object Blob]', '[object Blob]'], JSON.stringify(handed));
  assert.ok(handed.sizes.every((size) => size > 0), JSON.stringify(handed));
  assert.equal(handed.same, true, `the same files for each of ${handed.workers} workers`);
});

test('forged messages of the program neither end its run nor ask for input', async () => {
  await answerWith(page, refuseQuestions, QUESTION_LIMITS);
  const growing = `${FORGE}\nprint("real")\ns = []\nwhile True:\n    s.append(0)\n    if len(s) > 100000:\n        s = []`;
  const result = await run(page, growing);
  assert.equal(result.errorInfo?.message, REFUSED, JSON.stringify(result).slice(0, 500));
  assert.equal(result.stdout, 'real\n');
  assert.deepEqual(page.dialogs.map((d) => d.type), ['confirm'], 'no forged prompt was shown');
  // The same forgeries in a program that ends: its own output and end count, nothing else.
  await answerWith(page, refuseQuestions);
  const quick = await run(page, `${FORGE}\nprint("own")`);
  assert.equal(quick.stdout, 'own\n');
  assert.equal(quick.result.__name__, '__main__');
  assert.deepEqual(page.dialogs, []);
});

// However fast the machine printed, the lines kept are the first ones and the last ones up to
// the stop, each whole, with the count of those left out between them.
test('a stop during a print loop keeps the lines printed up to it, in order and whole', async () => {
  await answerWith(page, refuseQuestions, QUESTION_LIMITS);
  const result = await run(page, 'i = 0\nwhile True:\n    print("line", i)\n    i += 1');
  assert.equal(result.errorInfo.message, REFUSED);
  const { at, lines: left } = result.omitted ?? { at: result.stdout.length, lines: 0 };
  const headLines = result.stdout.slice(0, at).split('\n').length - 1;
  const lines = result.stdout.split('\n');
  assert.equal(lines.pop(), '', 'the last line is whole');
  assert.ok(lines.length > 1000, `${lines.length} lines before the stop`);
  lines.forEach((line, index) => assert.equal(line, `line ${index < headLines ? index : index + left}`));
});

test('an input() answer of 1 Mi Arabic letters arrives whole', async () => {
  const answer = 'ع'.repeat(1024 * 1024);
  await answerWith(page, async (dialog) => dialog.accept(answer));
  const result = await run(page, 'x = input("?")\nprint(len(x), x == "ع" * (1024 * 1024))');
  assert.equal(result.stdout, '1048576 True\n');
});
