// The Run action end to end with the real interpreter: what the terminal shows for each kind
// of outcome (output and its timing line, markup kept as text, no output, error output, a
// run-time error, syntax errors with the caret under the learner's own Arabic text), the
// Run button's loading and disabled states with the status indicator, a second run refused
// while one runs, the learning hook after clean runs only, and the throttle of unexpected
// problems.
import assert from 'node:assert/strict';
import { describe, openPage, sharedPage, test } from '../support/harness.mjs';
import { bundlePage, serveBundle } from '../support/page-bundle.mjs';
import { PATIENT_LIMITS } from '../support/runner-page.mjs';

// Operations no control of the page reaches yet (the run menu, the line-number gutter).
const EXPORTS = {
  runCode: 'workbench/run/run-action.js',
  onRunButton: 'workbench/run/run-action.js',
  reportUnexpectedProblem: 'workbench/terminal/problem-reporter.js',
  showError: 'workbench/terminal/terminal.js',
  showRunOutput: 'workbench/terminal/terminal.js',
  appendTerminalLine: 'page/terminal-lines.js',
  renderSymbolSpans: 'workbench/terminal/terminal.js',
};

// Width stand-in: every character measures one space (10 px), so the caret's column can be
// worked out by hand; the terminal's own font plays no part in the count of spaces.
function measureEveryCharacterAsOneSpace() {
  CanvasRenderingContext2D.prototype.measureText = function measure(text) {
    return { width: [...String(text)].length * 10 };
  };
}

// One page for the runs: the interpreter loads once.
let page;
sharedPage(async (t, session) => { page = await openRunPage(t, session); });

async function openRunPage(t, session) {
  const page = await openPage(t, session, {
    open: false,
    initScripts: [measureEveryCharacterAsOneSpace, `window.__runnerTestLimits = ${JSON.stringify(PATIENT_LIMITS)};`],
  });
  await serveBundle(page, await bundlePage({ exports: EXPORTS }));
  await page.goto(session.url('/index.html'), { waitUntil: 'load', timeout: 120000 });
  return page;
}


const terminalLines = (p) => p.evaluate(() => [...document.getElementById('terminal-content').children]
  .map((el) => ({ kind: el.className, text: el.textContent, elements: el.children.length })));

const runButtonState = (p) => p.evaluate(() => {
  const button = document.getElementById('run-terminal-btn');
  return { disabled: button.disabled, loading: button.classList.contains('loading'), disabledClass: button.classList.contains('disabled') };
});

const statusState = (p) => p.evaluate(() => {
  const dot = document.getElementById('status-dot');
  return {
    text: dot.parentNode.lastChild.textContent,
    running: dot.classList.contains('running'),
    background: dot.style.background,
    glow: dot.style.boxShadow,
  };
});

// Sets the editor text and a recording learning hook.
async function prepare(p, code, hook = 'record') {
  await p.evaluate(([text, kind]) => {
    window.__eduRuns = 0;
    window.eduOnRun = kind === 'record'
      ? () => { window.__eduRuns += 1; }
      : () => { throw new Error('عطل في الخطاف'); };
    window._editorInstance.setValue(text);
  }, [code, hook]);
}

// Presses the Run button and waits until the run's outcome is shown.
async function pressRun(p) {
  await p.click('#run-terminal-btn');
  await p.waitForFunction(() => !document.getElementById('run-terminal-btn').classList.contains('loading'), null, { timeout: 120000 });
}

const TIMING = /^تم التنفيذ في \d+\.\d{4} من الثانية$/;
const outputLines = (text) => [
  { kind: 'terminal-line terminal-block', text, elements: 0 },
  { kind: 'terminal-line highlight info', text: TIMING },
];

function assertLines(actual, expected) {
  assert.equal(actual.length, expected.length, JSON.stringify(actual));
  expected.forEach((want, i) => {
    assert.equal(actual[i].kind, want.kind, `line ${i}`);
    if (want.text instanceof RegExp) assert.match(actual[i].text, want.text, `line ${i}`);
    else assert.equal(actual[i].text, want.text, `line ${i}`);
    if (want.elements !== undefined) assert.equal(actual[i].elements, want.elements, `elements of line ${i}`);
  });
}

// The caret's indent by the rules of the report and the terminal, under the stand-in: the
// formatter's column is the characters before the caret plus a quarter for each bracket,
// quote, operator or punctuation mark among them, rounded half up; the terminal adds one
// space per symbol character among the first P characters of the indented code line.
function expectedCaretSpaces(line, editorColumn) {
  const head = line.slice(0, editorColumn - 1);
  const quarters = [...head].filter((ch) => '()[]{}"\'-*/+>#<=:,;'.includes(ch)).length;
  const p = 4 + Math.floor(head.length + quarters / 4 + 0.5);
  const symbols = [...`    ${line}`.slice(0, p)].filter((ch) => '()[]{}"\'-*/+>#<'.includes(ch)).length;
  return p + symbols;
}
const errorLine = (text, elements) => ({ kind: 'terminal-line error', text, elements });

describe('outcomes in the terminal', () => {
  const outcomes = [
    { name: 'hello world with its timing line', code: 'اطبع("مرحبا بالعالم")', lines: outputLines('مرحبا بالعالم'), clean: true },
    {
      name: 'markup in the output is shown as text',
      code: 'اطبع("<b>عريض</b> &amp; <i>مائل</i>")',
      lines: outputLines('<b>عريض</b> &amp; <i>مائل</i>'),
      clean: true,
    },
    { name: 'no output', code: 'س = 1', lines: outputLines('(لا توجد مخرجات)'), clean: true },
    {
      name: 'every line exactly: leading spaces and empty lines kept',
      code: 'اطبع("   أ")\nاطبع()\nاطبع()\nاطبع("  ب")',
      lines: outputLines('   أ\n\n\n  ب'),
      clean: true,
    },
    {
      name: 'a pyramid keeps the spaces of its first line',
      code: 'لكل ع في نطاق(1, 4):\n    اطبع(" " * (3 - ع) + "*" * (2 * ع - 1))',
      lines: outputLines('  *\n ***\n*****'),
      clean: true,
    },
    {
      name: 'only white space printed: its lines, not the notice',
      code: 'اطبع("   ")\nاطبع()',
      lines: [{ kind: 'terminal-line terminal-block ends-with-empty-line', text: '   \n', elements: 0 }, outputLines('')[1]],
      clean: true,
    },
    { name: 'one empty line printed: one empty line', code: 'اطبع()', lines: outputLines(' '), clean: true },
    {
      name: 'error output: the output, then the translated error text',
      code: 'import sys\nاطبع("خرج")\nاطبع("division by zero", file=sys.stderr)',
      lines: [{ kind: 'terminal-line terminal-block', text: 'خرج', elements: 0 }, errorLine('قسمة على صفر', 0)],
      clean: false,
    },
    {
      name: 'a failing program: its output, its error stream, then the report',
      code: 'import sys\nاطبع("قبل")\nاطبع("  مسافة")\nاطبع("تنبيه", file=sys.stderr)\nس = 0\nاطبع(10 / س)',
      lines: [
        { kind: 'terminal-line terminal-block', text: 'قبل\n  مسافة', elements: 0 },
        errorLine('تنبيه', 0),
        errorLine('خطأ القسمة على صفر: قسمة على صفر'),
      ],
      clean: false,
    },
    {
      name: 'an Arabic-Indic digit: a syntax error under that digit',
      code: 'اطبع(٣ + ٤)',
      lines: [
        errorLine('  السطر 1', 0),
        errorLine('    اطبع(٣ + ٤)', 3),
        errorLine(`${' '.repeat(expectedCaretSpaces('اطبع(٣ + ٤)', 6))}^`, 1),
        errorLine('خطأ نحوي: استخدم الأرقام 0 إلى 9 بدلا من الرقم ٣'),
      ],
      clean: false,
    },
    {
      name: 'an Eastern Arabic-Indic digit on a later line, after the output of nothing',
      code: 'س = "٥ في نص"  # ٥ في تعليق\nاطبع(س + ۵)',
      lines: [
        errorLine('  السطر 2', 0),
        errorLine('    اطبع(س + ۵)', 3),
        errorLine(`${' '.repeat(expectedCaretSpaces('اطبع(س + ۵)', 10))}^`, 1),
        errorLine('خطأ نحوي: استخدم الأرقام 0 إلى 9 بدلا من الرقم ۵'),
      ],
      clean: false,
    },
    {
      name: 'a run-time error: one line, its Arabic type and message',
      code: 'س = 0\nاطبع(10 / س)',
      lines: [errorLine('خطأ القسمة على صفر: قسمة على صفر')],
      clean: false,
    },
    {
      // The interpreter puts the caret at column 6 of print("مرحبا"; on the learner's line
      // the bracket stands at column 5.
      name: 'a syntax error: the caret under the bracket of اطبع("مرحبا"',
      code: 'اطبع("مرحبا"',
      lines: [
        errorLine('  السطر 1', 0),
        errorLine('    اطبع("مرحبا"', 3),
        errorLine(`${' '.repeat(expectedCaretSpaces('اطبع("مرحبا"', 5))}^`, 1),
        errorLine("خطأ نحوي: القوس '(' لم يغلق"),
      ],
      clean: false,
    },
    {
      // elif is four characters shorter than وإلا_إذا: the interpreter's column 14 is the
      // learner's column 18, the closing bracket.
      name: 'a syntax error on a line that starts with وإلا_إذا',
      code: 'س = 1\nإذا س == 1:\n    مرر\nوإلا_إذا (س == 2 ] :\n    مرر',
      lines: [
        errorLine('  السطر 4', 0),
        errorLine('    وإلا_إذا (س == 2 ] :', 2),
        errorLine(`${' '.repeat(expectedCaretSpaces('وإلا_إذا (س == 2 ] :', 18))}^`, 1),
        errorLine("خطأ نحوي: القوس المغلق ']' لا يطابق القوس المفتوح '('"),
      ],
      clean: false,
    },
  ];

  for (const outcome of outcomes) {
    test(outcome.name, async () => {
      await prepare(page, outcome.code);
      await pressRun(page);
      assertLines(await terminalLines(page), outcome.lines);
      assert.equal(await page.evaluate(() => window.__eduRuns), outcome.clean ? 1 : 0, 'eduOnRun calls');
      assert.equal((await statusState(page)).text, ' جاهز');
      assert.equal(await page.evaluate(() => window._editorInstance.getValue()), outcome.code, 'the editor text is never changed');
    });
  }

  test('printed empty lines take up a line each, the last one too', async () => {
    const drawnLines = async (code) => {
      await prepare(page, code);
      await pressRun(page);
      return page.evaluate(() => {
        const block = document.querySelector('#terminal-content .terminal-block');
        const style = getComputedStyle(block);
        const height = block.getBoundingClientRect().height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
        return Math.round(height / parseFloat(style.lineHeight));
      });
    };
    const cases = [['اطبع()', 1], ['اطبع()\nاطبع()', 2], ['اطبع("أ")\nاطبع()', 2], ['اطبع()\nاطبع("أ")\nاطبع()\nاطبع()', 4]];
    for (const [code, lines] of cases) assert.equal(await drawnLines(code), lines, code);
  });

  test('a long output keeps every line, laid out in pieces that add no line', async () => {
    await prepare(page, 'لكل ع في نطاق(1200):\n    اطبع(ع)');
    await pressRun(page);
    await page.waitForFunction(() => !document.querySelector('#terminal-content [data-filling]'));
    const shape = await page.evaluate(() => {
      const block = document.querySelector('#terminal-content .terminal-block');
      const pieces = [...block.children];
      pieces[0].scrollIntoView();
      const lineHeight = parseFloat(getComputedStyle(pieces[0]).lineHeight);
      return {
        text: block.textContent,
        pieces: pieces.map((piece) => piece.className),
        firstPieceLines: Math.round(pieces[0].getBoundingClientRect().height / lineHeight),
      };
    });
    assert.equal(shape.text, Array.from({ length: 1200 }, (_, i) => String(i)).join('\n'));
    assert.deepEqual(shape.pieces, ['terminal-output-piece', 'terminal-output-piece', 'terminal-output-piece']);
    assert.equal(shape.firstPieceLines, 500);
  });

  test('an output of long lines is laid out in pieces of a bounded length too', async () => {
    await prepare(page, 'لكل ع في نطاق(40):\n    اطبع(ع, "ب" * 5000)');
    await pressRun(page);
    await page.waitForFunction(() => !document.querySelector('#terminal-content [data-filling]'));
    const shape = await page.evaluate(() => {
      const block = document.querySelector('#terminal-content .terminal-block');
      return { text: block.textContent, pieces: [...block.children].map((piece) => piece.textContent.length) };
    });
    assert.equal(shape.text, Array.from({ length: 40 }, (_, i) => `${i} ${'ب'.repeat(5000)}`).join('\n'));
    assert.ok(shape.pieces.length >= 10 && shape.pieces.every((length) => length <= 25000), JSON.stringify(shape.pieces));
  });

  test('a long output: the last screen is there at once, the rest goes in over several tasks, the scroll stays at the end', async () => {
    await prepare(page, 'لكل ع في نطاق(6000):\n    اطبع(ع)');
    await page.evaluate(() => {
      window.__fillSteps = [];
      const host = document.getElementById('terminal-content');
      // Each task that changes the pieces is seen once by an observer of its own.
      new MutationObserver(() => {
        const block = host.querySelector('.terminal-block');
        if (!block) return;
        window.__fillSteps.push({
          filled: [...block.children].filter((piece) => piece.textContent !== '').length,
          lastShown: block.lastElementChild?.textContent.endsWith('5999') ?? false,
          atBottom: host.scrollTop >= host.scrollHeight - host.clientHeight - 1,
        });
      }).observe(host, { childList: true, subtree: true });
    });
    await pressRun(page);
    await page.waitForFunction(() => !document.querySelector('#terminal-content [data-filling]'));
    const steps = await page.evaluate(() => window.__fillSteps);
    assert.ok(steps.length >= 3, JSON.stringify(steps));
    assert.ok(steps[0].lastShown && steps[0].filled < 12, `the last lines came first: ${JSON.stringify(steps[0])}`);
    assert.equal(steps.at(-1).filled, 12);
    assert.ok(steps.every((step) => step.atBottom), JSON.stringify(steps));
    const text = await page.evaluate(() => document.querySelector('#terminal-content .terminal-block').textContent);
    assert.equal(text, Array.from({ length: 6000 }, (_, i) => String(i)).join('\n'));
  });

  test('what was printed before a prompt is on screen while it waits', async () => {
    await prepare(page, 'اطبع("قبل السؤال")\nس = ادخل("ما اسمك؟")\nاطبع("بعد", س)');
    await page.evaluate(() => {
      window.__seenAtPrompt = null;
      const ask = window.prompt;
      window.prompt = () => {
        window.__seenAtPrompt = document.getElementById('terminal-content').textContent;
        window.prompt = ask;
        return 'علي';
      };
    });
    await pressRun(page);
    assert.equal(await page.evaluate(() => window.__seenAtPrompt), 'قبل السؤال');
    assertLines(await terminalLines(page), outputLines('قبل السؤال\nبعد علي'));
  });

  test('the prompt opens only after a frame has shown what was printed, however late frames come', async () => {
    await prepare(page, 'اطبع("قبل السؤال")\nس = ادخل("ما اسمك؟")\nاطبع("بعد", س)');
    await page.evaluate(() => {
      const frame = window.requestAnimationFrame;
      const ask = window.prompt;
      const later = window.setTimeout;
      const content = document.getElementById('terminal-content');
      // Frames here come late, as on a loaded machine: each one well after it was asked for.
      const seen = { frames: 0, lastFrame: null, atOutput: null, atPrompt: null };
      window.__paintSeen = seen;
      window.requestAnimationFrame = (callback) => frame.call(window, () => later(() => frame.call(window, (time) => {
        if (time !== seen.lastFrame) seen.frames += 1;
        seen.lastFrame = time;
        callback(time);
      }), 400));
      const watch = new MutationObserver(() => {
        if (seen.atOutput === null && content.textContent.includes('قبل السؤال')) seen.atOutput = seen.frames;
      });
      watch.observe(content, { childList: true, subtree: true, characterData: true });
      window.prompt = () => {
        seen.atPrompt = seen.frames;
        watch.disconnect();
        window.prompt = ask;
        window.requestAnimationFrame = frame;
        return 'علي';
      };
    });
    await pressRun(page);
    const seen = await page.evaluate(() => window.__paintSeen);
    assert.notEqual(seen.atOutput, null, JSON.stringify(seen));
    // The frame that drew the output, and the one after it, which tells it is on screen.
    assert.ok(seen.atPrompt >= seen.atOutput + 2, JSON.stringify(seen));
    assertLines(await terminalLines(page), outputLines('قبل السؤال\nبعد علي'));
  });

  test('the middle of a very long output is left out with a line that says how many lines', async () => {
    await prepare(page, 'لكل ع في نطاق(30000):\n    اطبع(ع)');
    await pressRun(page);
    await page.waitForFunction(() => !document.querySelector('#terminal-content [data-filling]'));
    const lines = await terminalLines(page);
    assert.deepEqual(lines.map((line) => line.kind), [
      'terminal-line terminal-block', 'terminal-line info terminal-omitted', 'terminal-line terminal-block', 'terminal-line highlight info',
    ]);
    assert.equal(lines[0].text.split('\n').at(-1), '999');
    assert.equal(lines[1].text, '... أسطر محذوفة من وسط المخرجات: 9000 ...');
    assert.equal(lines[2].text.split('\n')[0], '10000');
    assert.equal(lines[2].text.split('\n').at(-1), '29999');
  });

  test('the caret counts match the stand-in by hand', () => {
    // 4 indent + 4 letters; no symbol before the caret.
    assert.equal(expectedCaretSpaces('اطبع("مرحبا"', 5), 8);
    // 17 characters with "(" and "==" weigh 17.75 → 18; 4 indent; "(" and "]" among the first 22.
    assert.equal(expectedCaretSpaces('وإلا_إذا (س == 2 ] :', 18), 24);
  });

  test('a failing learning hook only logs a warning; the output stays', async () => {
    await prepare(page, 'اطبع("ناتج")', 'throw');
    page.consoleMessages.length = 0;
    await pressRun(page);
    assertLines(await terminalLines(page), outputLines('ناتج'));
    assert.ok(page.consoleMessages.some((m) => m.type === 'warning' && m.text.startsWith('eduOnRun error')), JSON.stringify(page.consoleMessages));
    assert.equal((await statusState(page)).text, ' جاهز');
  });
});

describe('the Run button and the status indicator', () => {
  // Runs until the test lets it end: each input() is answered at once, with "تم" only then, so
  // the checks of a pending run hold however slowly the machine runs them.
  const PENDING_RUN = 'while input() != "تم":\n    pass\nاطبع("انتهى")';
  const WORKING = { text: ' يعالج...', running: true, background: 'rgb(221, 182, 108)', glow: 'rgba(221, 182, 108, 0.8) 0px 0px 8px' };
  const READY = { text: ' جاهز', running: false, background: 'rgb(78, 201, 176)', glow: 'rgba(78, 201, 176, 0.8) 0px 0px 8px' };

  test('loading while a run is pending; a second run is refused; the state follows the text afterwards', async () => {
    await prepare(page, PENDING_RUN);
    await page.evaluate(() => {
      document.getElementById('terminal-content').replaceChildren();
      window.__keptPrompt = window.prompt;
      window.__runMayEnd = false;
      window.prompt = () => (window.__runMayEnd ? 'تم' : '');
    });
    assert.deepEqual(await runButtonState(page), { disabled: false, loading: false, disabledClass: false });

    await page.click('#run-terminal-btn');
    // From the press until the outcome is shown: loading and disabled, without the class.
    assert.deepEqual(await runButtonState(page), { disabled: true, loading: true, disabledClass: false });

    await page.waitForFunction(() => document.getElementById('status-dot').classList.contains('running'));
    assert.deepEqual(await statusState(page), WORKING);
    assert.deepEqual(await terminalLines(page), [{ kind: 'terminal-line info', text: '... جاري تشغيل Brython', elements: 0 }]);

    // The run menu's way in while the program runs: one warning line, nothing else changes.
    await page.evaluate(() => window.__appExports.runCode());
    assertLines(await terminalLines(page), [
      { kind: 'terminal-line info', text: '... جاري تشغيل Brython' },
      { kind: 'terminal-line terminal-warning', text: 'البرنامج السابق ما زال يعمل، انتظر حتى ينتهي.' },
    ]);
    assert.deepEqual(await statusState(page), WORKING);

    // Emptying the editor meanwhile keeps the pending button disabled without the class;
    // pressing it again does nothing.
    await page.evaluate(() => { window._editorInstance.setValue('  \n'); window.__appExports.onRunButton(); });
    assert.deepEqual(await runButtonState(page), { disabled: true, loading: true, disabledClass: false });
    await page.evaluate(() => { window.__runMayEnd = true; });

    await page.waitForFunction(() => !document.getElementById('run-terminal-btn').classList.contains('loading'), null, { timeout: 120000 });
    assertLines(await terminalLines(page), outputLines('انتهى'));
    assert.equal(await page.evaluate(() => window.__eduRuns), 1);
    assert.deepEqual(await statusState(page), READY);
    assert.deepEqual(await runButtonState(page), { disabled: true, loading: false, disabledClass: true });
    await page.evaluate(() => { window.prompt = window.__keptPrompt; });
  });

  // Once a program of the page has imported, the program in the editor is read after a pause
  // in the edits and the waiting worker imports its modules: a Run without the button's press
  // finds them done. Each try names a module no earlier program of the page imported, with a
  // longer pause, until the worker had the time.
  test('after a pause in the edits the waiting worker imports the modules the program names, before its Run', async () => {
    await prepare(page, 'import math\nاطبع(1)');
    await page.evaluate(() => window.__appExports.runCode());
    const modules = ['textwrap', 'calendar', 'heapq', 'pprint', 'difflib', 'shlex', 'fnmatch', 'html'];
    let ahead = false;
    for (let at = 0, pause = 500; !ahead; at += 1, pause *= 2) {
      assert.ok(at < modules.length, 'no worker imported the written program\'s module ahead');
      const name = modules[at];
      await prepare(page, `import sys\nاطبع("${name}" in sys.modules)\nimport ${name}\nاطبع(${name}.__name__)`);
      await new Promise((resolve) => { setTimeout(resolve, pause); });
      await page.evaluate(() => window.__appExports.runCode());
      const [output] = await terminalLines(page);
      const [was, named] = output.text.split('\n');
      assert.equal(named, name, JSON.stringify(output));
      ahead = was === 'True';
    }
  });

  test('a blank editor: the button is disabled and ignores a press; the menu\'s way shows a line and leaves the status', async () => {
    await prepare(page, ' \t\n\u00a0\n');
    assert.deepEqual(await runButtonState(page), { disabled: true, loading: false, disabledClass: true });
    await page.evaluate(() => window.__appExports.onRunButton());
    assert.deepEqual(await runButtonState(page), { disabled: true, loading: false, disabledClass: true });
    await page.evaluate(() => {
      const dot = document.getElementById('status-dot');
      dot.parentNode.lastChild.textContent = ' حالة سابقة';
      return window.__appExports.runCode();
    });
    assert.deepEqual(await terminalLines(page), [{ kind: 'terminal-line info', text: 'لا يوجد كود للتنفيذ.', elements: 0 }]);
    assert.equal((await statusState(page)).text, ' حالة سابقة');
    assert.equal(await page.evaluate(() => window.__eduRuns), 0);

    await prepare(page, 'اطبع(1)');
    assert.deepEqual(await runButtonState(page), { disabled: false, loading: false, disabledClass: false });
  });

  test('the clear button puts back the ready line', async () => {
    await page.click('#clear-terminal');
    assert.deepEqual(await terminalLines(page), [{ kind: 'terminal-line info', text: 'جاهز لتشغيل كود بايثون العربي.', elements: 0 }]);
  });
});

describe('terminal writes', () => {
  const call = (name, args) => page.evaluate(([n, a]) => {
    document.getElementById('terminal-content').replaceChildren();
    window.__appExports[n](...a);
  }, [name, args]);

  const cases = [
    { name: 'output lines: empty ones kept', call: ['showRunOutput', [['a', '', 'b'], 'وقت']], lines: [
      { kind: 'terminal-line terminal-block', text: 'a\n\nb' }, { kind: 'terminal-line highlight info', text: 'وقت' }] },
    { name: 'output lines: none gives one space', call: ['showRunOutput', [[], 'وقت']], lines: [
      { kind: 'terminal-line terminal-block', text: ' ' }, { kind: 'terminal-line highlight info', text: 'وقت' }] },
    { name: 'an error text without a record: plain lines', call: ['showError', ['x(1)\ny']], lines: [errorLine('x(1)', 0), errorLine('y', 0)] },
    { name: 'an empty error text', call: ['showError', ['']], lines: [errorLine('خطأ غير معروف', 0)] },
    {
      name: 'a record wins over the text given with it',
      call: ['showError', ['نص المشغل', { type: 'NameError', message: "name 'x' is not defined", lineno: null }]],
      lines: [errorLine("خطأ في الاسم: الاسم 'x' غير معرف")],
    },
    { name: 'an appended line without a kind is a notice', call: ['appendTerminalLine', ['ملاحظة']], lines: [
      { kind: 'terminal-line terminal-info', text: 'ملاحظة', elements: 0 }] },
  ];
  for (const entry of cases) {
    test(entry.name, async () => {
      await call(...entry.call);
      assertLines(await terminalLines(page), entry.lines);
    });
  }

  test('symbol spans: tight alone, spaced beside another symbol, a whole operator in one span', async () => {
    const spans = await page.evaluate(() => ['a(b)', 'f()', 'س >= (ص ** 2)', 'أ == ب'].map((text) => {
      const el = document.createElement('div');
      window.__appExports.renderSymbolSpans(el, text);
      return [...el.childNodes].map((node) => (node.nodeType === 3 ? node.textContent : `${node.textContent}:${node.className.split('--')[1]}`));
    }));
    assert.deepEqual(spans, [
      ['a', '(:tight', 'b', '):tight'],
      ['f', '(:spaced', '):spaced'],
      ['س ', '>=:tight', ' ', '(:tight', 'ص ', '**:tight', ' 2', '):tight'],
      ['أ == ب'],
    ]);
  });
});

// Last in the file: it freezes the page's wall clock.
test('unexpected problems: at most one every 3000 ms, logged only with an error', async () => {
  const start = Date.now() + 24 * 3600 * 1000; // far from any problem the page met itself
  const report = async (offsetMs, context, withError) => {
    await page.clock.setFixedTime(start + offsetMs);
    await page.evaluate(([c, e]) => window.__appExports.reportUnexpectedProblem(c, e ? new Error('تفاصيل') : undefined), [context, withError]);
  };
  page.consoleMessages.length = 0;
  await page.evaluate(() => { document.getElementById('terminal-content').replaceChildren(); window.__appExports.appendTerminalLine('قبل'); });
  await report(0, 'حساب ارتفاع السطر', true);
  await report(1000, 'مجرى الأرقام', true);
  await report(2999, 'مجرى الأرقام', true);
  await report(3000, 'مزامنة مجرى الأرقام', false);
  await report(4000, 'النظام', true);

  // Only the unexpected-problem lines: the page's own timers run on the real clock here, and
  // its emergency save (no host in the browser) may write a warning of its own meanwhile.
  const warnings = (await terminalLines(page))
    .filter((line) => line.kind === 'terminal-line terminal-warning' && line.text.startsWith('تنبيه ('));
  assert.deepEqual(warnings.map((line) => line.text.split('.')[0]), [
    'تنبيه (حساب ارتفاع السطر): حدثت مشكلة غير متوقعة',
    'تنبيه (مزامنة مجرى الأرقام): حدثت مشكلة غير متوقعة',
  ]);
  assert.match(warnings[0].text, /bash scripts\/run\.sh/);
  const logged = page.consoleMessages.filter((m) => m.type === 'error' && m.text.startsWith('['));
  assert.deepEqual(logged.map((m) => m.text.split(' ')[0]), ['[حساب']);
  assert.ok(logged[0].text.includes('تفاصيل'), logged[0].text);
  // Appended below what was there, and scrolled into view.
  const host = await page.evaluate(() => {
    const el = document.getElementById('terminal-content');
    return { first: el.firstElementChild.textContent, atBottom: el.scrollTop >= el.scrollHeight - el.clientHeight - 1 };
  });
  assert.deepEqual(host, { first: 'قبل', atBottom: true });
});
