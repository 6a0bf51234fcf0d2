// The error record and the report formatter, with a stand-in for canvas text measuring.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createErrorFormatter, MEASURE_FONT } from '../../src/runner/errors/error-formatter.js';

// A measuring context like a 2D canvas: each character has a fixed width (ASCII and the blank
// 10 px, Arabic letters 7 px unless told otherwise). Records every context it makes.
function standIn({ space = 10, ascii = 10, arabic = 7 } = {}) {
  const contexts = [];
  const widthOf = (ch) => (ch === ' ' ? space : /[\u0600-\u06ff]/.test(ch) ? arabic : ascii);
  const createMeasureContext = () => {
    const context = {
      font: '10px sans-serif',
      measured: [],
      measureText(text) {
        context.measured.push({ text, font: context.font });
        return { width: [...text].reduce((sum, ch) => sum + widthOf(ch), 0) };
      },
    };
    contexts.push(context);
    return context;
  };
  return { formatter: createErrorFormatter({ createMeasureContext }), contexts };
}

const { formatter } = standIn();
const { generateCaretLine, formatPythonError, extractErrorInfo } = formatter;

test('the formatter object has exactly its six members', () => {
  assert.deepEqual(Object.keys(formatter).sort(), ['extractErrorInfo', 'formatPythonError', 'generateCaretLine',
    'getVisualWidth', 'translateErrorType', 'translateMessage']);
  assert.equal(formatter.translateErrorType('KeyError'), 'خطأ في المفتاح');
});

test('every measurement uses a fresh context with the code font', () => {
  assert.equal(MEASURE_FONT, '14px "JetBrains Mono", "Fira Code", Consolas, monospace');
  const probe = standIn();
  probe.formatter.generateCaretLine('abc', 2);
  probe.formatter.getVisualWidth('abc', 2);
  assert.equal(probe.contexts.length, 2);
  for (const context of probe.contexts) {
    assert.ok(context.measured.length > 0);
    for (const { font } of context.measured) assert.equal(font, MEASURE_FONT);
  }
});

test('generateCaretLine: columns in spaces, quarter spaces for symbols, tildes to the end', () => {
  const cases = [
    // [line, before, end before, caret text]
    ['abc(def', 3, 6, '   ^~~'], // the documented example: 6¼ spaces round to 6
    ['abc', null, null, '^'],
    ['abc', undefined, undefined, '^'],
    ['abc', -4, null, '^'],
    ['abc', 0, null, '^'],
    ['abc', 99, null, '   ^'],
    ['((((x', 4, null, '     ^'], // 4 + 4 quarters
    ['((x', 2, null, '   ^'], // 2.5 spaces: halves round up
    ['a=b:c,d;e', 8, null, '         ^'], // = : , ; weigh a quarter more too
    ['سسس', 3, null, '  ^'], // 21 px / 10 px = 2.1
    ['abcdef', 1, 1, ' ^'], // end not past the start: no tildes
    ['abcdef', 1, 0, ' ^'],
    ['abcdef', 1, 2, ' ^'], // a span of one character: no tildes
    ['abcdef', 1, 5, ' ^~~~'],
    ['abcdef', 1, 50, ' ^~~~~'], // end beyond the line measures the whole line
  ];
  for (const [line, before, endBefore, caret] of cases) {
    assert.equal(generateCaretLine(line, before, true, endBefore), caret, `${line} ${before} ${endBefore}`);
    assert.equal(generateCaretLine(line, before, false, endBefore), caret, 'the direction flag changes nothing');
  }
});

test('generateCaretLine: a zero-width space counts as one pixel', () => {
  const { formatter: zeroSpace } = standIn({ space: 0, ascii: 2 });
  assert.equal(zeroSpace.generateCaretLine('ab', 2), `${' '.repeat(4)}^`);
});

test('getVisualWidth: the first count characters, rounded, without quarter spaces', () => {
  const { formatter: fractional } = standIn({ ascii: 8.4, space: 8.4 });
  assert.equal(fractional.getVisualWidth('((((', 4), 34); // 33.6
  assert.equal(fractional.getVisualWidth('abc'), 0);
  assert.equal(fractional.getVisualWidth('abc', 99), 25); // 25.2
});

test('extractErrorInfo: defaults, interpreter errors and page errors', () => {
  const defaults = { type: 'خطأ', message: '', lineno: null, offset: null, end_lineno: null, end_offset: null, text: '', traceback: null };
  assert.deepEqual(extractErrorInfo(null), defaults);
  assert.deepEqual(extractErrorInfo(undefined), defaults);
  assert.deepEqual(Object.keys(extractErrorInfo({})), Object.keys(defaults));

  const traceback = { frames: [] };
  const pyNone = { __class__: { __name__: 'NoneType' } };
  const cases = [
    ['a syntax error: its detail tuple wins over its attributes',
      { __class__: { __name__: 'SyntaxError' }, msg: 'invalid syntax', lineno: 9, offset: 9, end_lineno: 9, end_offset: 9, text: 'old',
        args: ['invalid syntax', ['<string>', 2, 5, 'x = = 1\n', 2, 6]], __traceback__: traceback },
      { type: 'SyntaxError', message: 'invalid syntax', lineno: 2, offset: 5, end_lineno: 2, end_offset: 6, text: 'x = = 1\n', traceback }],
    ['a run-time error: message from args, no location',
      { __class__: { __name__: 'NameError' }, args: ["name 'x' is not defined"], __traceback__: traceback },
      { ...defaults, type: 'NameError', message: "name 'x' is not defined", traceback }],
    ['attributes are copied whatever they hold',
      { __class__: { __name__: 'IndentationError' }, msg: 'unexpected indent', lineno: null, offset: pyNone, text: pyNone, args: ['m'] },
      { ...defaults, type: 'IndentationError', message: 'unexpected indent', lineno: null, offset: pyNone, text: pyNone }],
    ['a short detail tuple replaces only what it holds',
      { __class__: { __name__: 'SyntaxError' }, msg: 'bad', offset: 4, args: ['bad', ['f', 3]] },
      { ...defaults, type: 'SyntaxError', message: 'bad', lineno: 3, offset: 4 }],
    ['an empty detail tuple and a non-sequence second argument change nothing',
      { __class__: { __name__: 'ValueError' }, lineno: 1, args: [7, []] },
      { ...defaults, type: 'ValueError', message: '7', lineno: 1 }],
    ['a text second argument is not a detail tuple',
      { __class__: { __name__: 'ValueError' }, args: ['a', 'bcdef'] },
      { ...defaults, type: 'ValueError', message: 'a' }],
    ['an empty class name', { __class__: { __name__: '' }, msg: '', message: 'from message' },
      { ...defaults, message: 'from message' }],
    ['a page error', new TypeError('boom'), { ...defaults, type: 'TypeError', message: 'boom' }],
    ['a thrown text', 'boom', defaults],
    ['a thrown number', 42, defaults],
  ];
  for (const [name, error, expected] of cases) assert.deepEqual(extractErrorInfo(error), expected, name);
});

test('extractErrorInfo never throws, even on hostile objects', () => {
  const hostile = new Proxy({}, { get() { throw new Error('no'); }, has() { throw new Error('no'); } });
  assert.deepEqual(extractErrorInfo(hostile).type, 'خطأ');
  const getters = { get __class__() { throw new Error('no'); }, get msg() { throw new Error('no'); }, name: 'X', lineno: 4 };
  const info = extractErrorInfo(getters);
  assert.equal(info.type, 'خطأ');
  assert.equal(info.lineno, 4);
});

const source = 'x = 1\nاطبع("مرحبا"\nprint "hi"\n';
const syntax = (fields) => ({ type: 'SyntaxError', message: 'invalid syntax', ...fields });

// A bare "invalid syntax" always gets a sentence: here no token tells more than the caret.
const AT_CARET = 'خطأ نحوي: في كتابة هذا السطر خطأ عند العلامة ^: راجع الكلمات والعلامات حولها';
const NO_CARET = 'خطأ نحوي: في كتابة هذا السطر خطأ: راجع كلماته وعلاماته';

test('formatPythonError: the report with its location lines', () => {
  const cases = [
    ['an absent record', null, 'خطأ غير معروف'],
    ['a run-time error has the error line alone', { type: 'NameError', message: "name 'x' is not defined" },
      "خطأ في الاسم: الاسم 'x' غير معرف"],
    ['line 0', syntax({ lineno: 0, offset: 1 }), NO_CARET],
    ['a negative line', syntax({ lineno: -1, offset: 1 }), NO_CARET],
    ['a line past the source', syntax({ lineno: 5, offset: 1 }), NO_CARET],
    ['a line number that is not a whole number', syntax({ lineno: '1', offset: 1 }), NO_CARET],
    ['a line number but no column', syntax({ lineno: 1 }), `  السطر 1\n    x = 1\n${NO_CARET}`],
    ['column 1', syntax({ lineno: 1, offset: 1 }), `  السطر 1\n    x = 1\n    ^\n${AT_CARET}`],
    ['a column past the end', syntax({ lineno: 1, offset: 40 }), `  السطر 1\n    x = 1\n         ^\n${AT_CARET}`],
    ['a span gets tildes', syntax({ lineno: 1, offset: 1, end_offset: 4 }), `  السطر 1\n    x = 1\n    ^~~\n${AT_CARET}`], // "x =" weighs 3¼ spaces
    ['an end equal to the start', syntax({ lineno: 1, offset: 3, end_offset: 3 }), `  السطر 1\n    x = 1\n      ^\n${AT_CARET}`],
    ['an end of zero', syntax({ lineno: 1, offset: 3, end_offset: 0 }), `  السطر 1\n    x = 1\n      ^\n${AT_CARET}`],
    ['the empty last line of a source ending in a line break', syntax({ lineno: 4, offset: 1 }),
      `  السطر 4\n    \n    ^\n${AT_CARET}`],
    ['an Arabic line is measured, not counted', { type: 'SyntaxError', message: "'(' was never closed", lineno: 2, offset: 5, text: 'اطبع(("مرحبا"' },
      '  السطر 2\n    اطبع("مرحبا"\n       ^\nخطأ نحوي: القوس \'(\' لم يغلق'],
    // The lesson's own form of the call, in code, and an Arabic question mark.
    ['print with a quote after invalid syntax', syntax({ lineno: 3, offset: 7, text: '  print "hi"\n' }),
      '  السطر 3\n    print "hi"\n          ^\nخطأ نحوي: نقص أقواس في استدعاء `اطبع`. هل تقصد `اطبع(...)`؟'],
    ['اطبع with a quote, message in capitals', syntax({ message: 'INVALID SYNTAX', text: "اطبع 'hi'" }),
      'خطأ نحوي: نقص أقواس في استدعاء `اطبع`. هل تقصد `اطبع(...)`؟'],
    ['invalid syntax with another text', syntax({ text: 'printer "hi"' }), NO_CARET],
    ['an unclosed quote puts the caret past the line end',
      { type: 'SyntaxError', message: "'(' was never closed", lineno: 2, offset: 5, end_offset: 9, text: 'اطبع("مرحبا\n' },
      '  السطر 2\n    اطبع("مرحبا"\n              ^\nخطأ نحوي: نص غير مغلق: لم تغلق علامة التنصيص'], // 93 px plus three quarter spaces: column 10
    ["an apostrophe inside a string counts (it's)", { type: 'SyntaxError', message: "'(' was never closed", text: 'print("it\'s"' },
      'خطأ نحوي: نص غير مغلق: لم تغلق علامة التنصيص'],
    ['"was never closed" in capitals is not the unclosed-quote case', { type: 'SyntaxError', message: "'(' WAS NEVER CLOSED", text: '"' },
      "خطأ نحوي: القوس '(' لم يغلق"],
    ['an empty type', { type: '', message: 'division by zero' }, 'خطأ: قسمة على صفر'],
    ['a type and message that are not text', { type: 5, message: { a: 1 }, text: 7, lineno: 1 }, '  السطر 1\n    x = 1\nخطأ: '],
    ['a message with a line break adds a line', { type: 'ValueError', message: 'a\nb' }, 'خطأ في القيمة: a\nb'],
  ];
  for (const [name, record, expected] of cases) {
    const copy = structuredClone(record);
    assert.equal(formatPythonError(record, source, true), expected, name);
    assert.equal(formatPythonError(record, source, false), expected, `${name}: direction flag false`);
    assert.deepEqual(record, copy, `${name}: the record is not changed`);
    assert.ok(!expected.endsWith('\n'));
  }
});

test('formatPythonError: no source, or a source that is not text, gives the error line alone', () => {
  const record = syntax({ lineno: 1, offset: 1 });
  assert.equal(formatPythonError(record), NO_CARET);
  assert.equal(formatPythonError(record, ''), NO_CARET);
  assert.equal(formatPythonError(record, null), NO_CARET);
  assert.equal(formatPythonError(extractErrorInfo(new RangeError('bad')), source), 'RangeError: bad');
  // A plain error of the page, a stop for one, has no class name to show.
  assert.equal(formatPythonError(extractErrorInfo(new Error('أوقف المستخدم التنفيذ بعد 5 ثوان.')), source), 'خطأ: أوقف المستخدم التنفيذ بعد 5 ثوان.');
});

// A text joined to a number by +: the advice follows what the text holds, read from the program
// (the run-time record names only the line of its innermost frame). An answer of ادخل cannot run
// outside a page, so these records stand for the interpreter's.
test('formatPythonError: a number kept as a text is told to become a number, other texts to take the number in', () => {
  const joined = (lineno) => ({ type: 'TypeError', message: "unsupported operand type(s) for +: 'str' and 'int'", traceback: { lines: [lineno] } });
  const TO_NUMBER = 'خطأ في النوع: لا يمكن جمع نص وعدد بالعلامة +: ';
  const TO_TEXT = 'خطأ في النوع: لا يمكن لصق نص بعدد صحيح بالعلامة +: حول العدد إلى نص بـ نص()، أو افصل بينهما بالفاصلة ,';
  const cases = [
    ['an answer of ادخل', 'العمر = ادخل("كم عمرك؟ ")\nاطبع(العمر + 10)', 2,
      `${TO_NUMBER}جواب \`ادخل\` نص دائما، فحوله إلى عدد بـ \`صحيح_لـ()\` قبل الجمع، مثل \`صحيح_لـ(العمر)\``],
    ['the last value given counts', 'أ = "5"\nأ = "عمري "\nاطبع(أ + 3)', 3, TO_TEXT],
    ['a text of letters', 'اطبع("عمري " + 12)', 1, TO_TEXT],
    ['a name the program never gave a value here', 'اطبع(ب + 1)', 1, TO_TEXT],
  ];
  for (const [name, code, lineno, expected] of cases) assert.equal(formatPythonError(joined(lineno), code), expected, name);
});

// A text compared with a number, or a number joined to a text: an answer of ادخل is told to
// become a number before the comparison (never to make both texts, which compares «9» after
// «18»), whichever side of the sign it stands on.
test('formatPythonError: an answer of ادخل compared or added is told to become a number', () => {
  const failed = (message, lineno) => ({ type: 'TypeError', message, traceback: { lines: [lineno] } });
  const ASKED = 'العمر = ادخل("كم عمرك؟ ")\n';
  const COMPARED = 'خطأ في النوع: لا يمكن المقارنة بالعلامة ';
  const ANSWER = 'جواب `ادخل` نص دائما: حوله بـ `صحيح_لـ()` قبل المقارنة، مثل `صحيح_لـ(العمر)`';
  const cases = [
    ['the answer on the left', `${ASKED}إذا العمر >= 18:\n    اطبع("بالغ")`, "'>=' not supported between instances of 'str' and 'int'", 2,
      `${COMPARED}>= بين نص وعدد: ${ANSWER}`],
    ['the answer on the right', `${ASKED}إذا 12 < العمر:\n    اطبع("أكبر")`, "'<' not supported between instances of 'int' and 'str'", 2,
      `${COMPARED}< بين نص وعدد: ${ANSWER}`],
    ['inside a loop\'s condition', `${ASKED}طالما العمر <= 3.5:\n    أوقف`, "'<=' not supported between instances of 'str' and 'float'", 2,
      `${COMPARED}<= بين نص وعدد: ${ANSWER}`],
    ['added to a number', `${ASKED}اطبع(10 + العمر)`, "unsupported operand type(s) for +: 'int' and 'str'", 2,
      'خطأ في النوع: لا يمكن جمع عدد ونص بالعلامة +: جواب `ادخل` نص دائما، فحوله إلى عدد بـ `صحيح_لـ()` قبل الجمع، مثل `صحيح_لـ(العمر)`'],
  ];
  for (const [name, code, message, lineno, expected] of cases) assert.equal(formatPythonError(failed(message, lineno), code), expected, name);
});

// The mends that write the learner's code out again do so for short code only: a line of
// 100,000 words is not doubled in its report.
test('formatPythonError: a mend spells the code out again only where it is short', () => {
  const words = Array.from({ length: 100_000 }, () => 'كلمة').join(' ');
  const cases = [
    ['words without quotes in a print', `اطبع(مرحبا ${words})`, 12, 'خطأ نحوي: هل نسيت علامتي الاقتباس حول النص؟'],
    ['a note after a command', `اطبع("مرحبا") ${words}`, 15, 'خطأ نحوي: لتكتب ملاحظة بعد الأمر ابدأها بالعلامة #'],
    ['a loop without في', `لكل ع ${words.replaceAll(' ', '+')}:`, 7, 'خطأ نحوي: بعد اسم المتغير اكتب `في`'],
  ];
  for (const [name, line, offset, expected] of cases) {
    const report = formatPythonError({ type: 'SyntaxError', message: 'invalid syntax', lineno: 1, offset, text: line }, line);
    assert.equal(report.split('\n').at(-1), expected, name);
    assert.ok(report.length < 3 * line.length, `${name}: the line is shown once`);
  }
  const signed = `${Array.from({ length: 100_000 }, () => 'عدد').join('-')} = 5`;
  const report = formatPythonError({ type: 'SyntaxError', message: "cannot assign to expression here. Maybe you meant '==' instead of '='?", lineno: 1, offset: 1, text: signed }, signed);
  assert.equal(report.split('\n').at(-1), 'خطأ نحوي: لا توضع العلامة `-` داخل اسم المتغير: اكتب `_` بدلها');
});

// A name of three million letters gets no hint: the report holds it once, not again in a hint.
test('formatPythonError: a long unknown name is reported once, without a hint', () => {
  const name = 'ب'.repeat(3_000_000);
  const report = formatPythonError({ type: 'NameError', message: `name '${name}' is not defined` }, 'اطبع(1)');
  assert.equal(report, `خطأ في الاسم: الاسم '${name}' غير معرف`);
});

// A list position that is not a whole number: the interpreter raises what CPython raises once
// the runner mends its insert, so these records stand for it. Swapping the two values of
// إدراج is the likeliest slip, told with the learner's own names.
test('formatPythonError: إدراج given its value first is told that the position comes first', () => {
  const failed = (kind) => ({ type: 'TypeError', message: `'${kind}' object cannot be interpreted as an integer`, traceback: { lines: [2] } });
  const cases = [
    ['a text first', 'str', 'الأسماء = ["سارة", "علي"]\nالأسماء.إدراج("خالد", 0)', 'خطأ في النوع: `إدراج` تأخذ الموقع أولا ثم القيمة: `الأسماء.إدراج(0, "خالد")`'],
    ['a fraction first', 'float', 'الأرقام = [1, 2]\nالأرقام.إدراج(2.5, 1)', 'خطأ في النوع: `إدراج` تأخذ الموقع أولا ثم القيمة: `الأرقام.إدراج(1, 2.5)`'],
    ['inside a call', 'str', 'ل = []\nاطبع(ل.إدراج(ادخل("?"), 0))', 'خطأ في النوع: `إدراج` تأخذ الموقع أولا ثم القيمة: `ل.إدراج(0, ادخل("?"))`'],
    // إزالة given a value keeps its own mend.
    ['إزالة given a value', 'str', 'ل = ["علي"]\nل.إزالة("علي")', 'خطأ في النوع: `إزالة` تأخذ موقعا، أي عددا صحيحا، لا قيمة. لحذف قيمة باسمها استخدم `حذف`'],
    ['elsewhere', 'float', 'ل = [1]\nاطبع(ل[1.5 // 1 + ل.فهرس(1)])', "خطأ في النوع: يلزم هنا عدد صحيح، لا قيمة من نوع 'عشري'"],
  ];
  for (const [name, kind, code, expected] of cases) assert.equal(formatPythonError(failed(kind), code), expected, name);
});
