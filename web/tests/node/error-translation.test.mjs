// The error tables and the translation of Python error types, messages and tracebacks.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { errorMessageTable, errorTypeNames } from '../../src/runner/errors/error-tables.js';
import {
  messageRewriteRules, translateErrorClassNames, translateErrorType, translateMessage,
} from '../../src/runner/errors/error-translation.js';

const entry = (n) => errorMessageTable[n - 1]; // entries are numbered from 1
const braces = (text) => text.split('{}').length - 1;
const operandText = (verb, preposition) => `نوع معامل غير مدعوم: لا يمكن حسابيا ${verb} "نص" ${preposition} "نص" آخر`;

test('the tables have their sizes, unique keys and the documented shape', () => {
  assert.equal(errorTypeNames.length, 48);
  assert.equal(errorMessageTable.length, 293);
  assert.equal(messageRewriteRules.length, 17);
  assert.equal(new Set(errorTypeNames.map(([k]) => k)).size, 48);
  assert.equal(new Set(errorMessageTable.map(([k]) => k)).size, 293);
  for (const [name, arabic] of errorTypeNames) {
    assert.match(name, /^[A-Za-z_][A-Za-z0-9_]*$/);
    assert.doesNotMatch(arabic, /[A-Za-z]/, name);
  }
  for (const [key] of errorMessageTable) assert.match(key, /^[\x20-\x7e]+$/, key);
  const withEnglish = errorMessageTable.flatMap(([, value], i) => (/[A-Za-z]/.test(value) ? [i + 1] : []));
  assert.deepEqual(withEnglish, [55, 81, 95, 96, 112]);
});

test('"{}" keys sit at the listed entries and their values carry as many pieces', () => {
  const wildcards = errorMessageTable.flatMap(([key], i) => (key.includes('{}') ? [i + 1] : []));
  assert.deepEqual(wildcards, [32, 33, 34, 37, 42, 43, 60, 61, 67, 69, 70, 72, 74, 75, 76, 77, 78, 79, 80, 82, 86,
    87, 91, 95, 96, 100, 101, 102, 114, 116, 119, 120, 122, 123, 124, 125, 126, 127, 128, 129, 132]);
  for (const [key, value] of errorMessageTable) assert.equal(braces(value), braces(key), key);
});

test('the class-name entries keep their places and take their Arabic from the class-name table', () => {
  const typeNames = new Map(errorTypeNames);
  const classEntries = errorMessageTable.flatMap(([key, value], i) => (typeNames.has(key) ? [[i + 1, key, value]] : []));
  assert.deepEqual(classEntries.map(([n]) => n), [15, 16, 17, 18, 19, 20, 21, 22, 23,
    ...Array.from({ length: 25 }, (_, i) => 136 + i)]);
  for (const [, key, value] of classEntries) assert.equal(value, typeNames.get(key));
  const without = errorTypeNames.map(([k]) => k).filter((k) => !classEntries.some(([, key]) => key === k));
  assert.deepEqual(without, ['TabError', 'LookupError', 'ArithmeticError', 'SystemExit', 'GeneratorExit', 'Warning',
    'UserWarning', 'DeprecationWarning', 'PendingDeprecationWarning', 'SyntaxWarning', 'RuntimeWarning',
    'FutureWarning', 'ImportWarning', 'ResourceWarning']);
});

test('group boundaries and the telling entries stand where the table puts them', () => {
  const expected = {
    1: ["':' expected", "متوقع ':'"], 14: ['invalid assignment target', 'هدف إسناد غير صالح'],
    24: ['unexpected indent', 'محاذاة غير متوقعة'], 135: ['list changed size during iteration', 'القائمة تغير حجمها أثناء التكرار'],
    161: ['in <module>', 'في <الوحدة>'], 169: ['The above exception was the direct cause of the following exception', 'الاستثناء أعلاه كان السبب المباشر للاستثناء التالي'],
    170: ['None', 'لاشيء'], 172: ['False', 'خطأ'], 180: ['elif', 'وإلا-إذا'], 184: ['class', 'صنف'], 200: ['nonlocal', 'غير-محلي'],
    204: ['del', 'احذف'], 205: ['print', 'اطبع'], 210: ['int', 'صحيح_لـ'], 215: ['tuple', 'صف'], 228: ['super', 'فائق'],
    229: ['self', 'ذات'], 230: ['cls', 'صنف'], 231: ['__init__', '__إعداد__'], 276: ['__getattribute__', '__احصل-على-السمة__'],
    280: ['__mro__', '__ترتيب-الدقة__'],
  };
  for (const [n, pair] of Object.entries(expected)) assert.deepEqual(entry(Number(n)), pair, `entry ${n}`);
  assert.equal(entry(293)[0], '__cached__');
  for (let n = 231; n <= 293; n += 1) {
    const [key, value] = entry(n);
    assert.match(key, /^__[a-z]+__$/);
    assert.match(value, /^__[^A-Za-z_\s]+(-[^A-Za-z_\s]+)*__$/, key);
  }
});

test('translateErrorType: exact class names only', () => {
  const cases = [
    ['NameError', 'خطأ في الاسم'], ['TabError', 'خطأ في الجدولة'], ['ResourceWarning', 'تحذير مورد'],
    ['nameerror', 'nameerror'], ['MyError', 'MyError'], ['', ''], ['constructor', 'constructor'],
    ['__proto__', '__proto__'], ['toString', 'toString'],
  ];
  for (const [name, expected] of cases) assert.equal(translateErrorType(name), expected, name);
});

// (Python text, Arabic result). The first group is the documented behaviour; then each rule;
// then the "{}" pieces and the multiplication message for types other than str.
const messageCases = [
  ["name 'x' is not defined", "الاسم 'x' غير معرف"],
  ["NAME 'x' IS NOT DEFINED", "الاسم 'x' غير معرف"],
  ["name 'self' is not defined", "الاسم 'ذات' غير معرف"],
  ["name 'for_each' is not defined", "الاسم 'for_each' غير معرف"],
  ["Missing parentheses in call to 'print'. Did you mean print(...)?", "نقص أقواس في استدعاء 'اطبع'. هل تقصد اطبع(... )?"],
  ["Missing parentheses in call to 'exec'. Did you mean exec(...)?", "نقص أقواس في استدعاء 'exec'. هل تقصد exec(... )?"],
  ["unsupported operand type(s) for +: 'int' and 'list'", "نوع معامل غير مدعوم لـ +: 'صحيح_لـ' و 'قائمة'"],
  ['BaseException', 'استثناء أساسي'],
  ['catching classes that do not inherit from BaseException is not allowed', 'التقاط أصناف لا ترث من استثناء أساسي غير مسموح'],
  ['None', 'لاشيء'],
  ['NONE', 'NONE'],
  ['None or none', 'لاشيء أو لاشيء'],
  ['Traceback (most recent call last):\nZeroDivisionError: division by zero', 'تتبع الاستدعاء (الأحدث أولا):\nخطأ القسمة على صفر: قسمة على صفر'],
  ['line 2, in <module>', 'line 2, في <الوحدة>'],
  ["unmatched ')'", "قوس ')' بدون نظير"],
  ['unmatched )', "قوس ')' بدون نظير"],
  // "invalid syntax. Perhaps you forgot a comma?" is one of the course's sentences (below).
  ['MyTypeError', 'MyTypeError'],
  ['UserWarning', 'تحذير مستخدم'],
  // The rewrite rules.
  ["MISSING parentheses in call to 'Print'. did you mean Print(\n...)?", "نقص أقواس في استدعاء 'اطبع'. هل تقصد اطبع(... )?"],
  ["Missing parentheses in call to 'اطبع'. Did you mean اطبع(...)?", "نقص أقواس في استدعاء 'اطبع'. هل تقصد اطبع(... )?"],
  ["Missing parentheses in call to 'exec'\nDid you mean exec(...)?", "نقص أقواس في استدعاء 'exec'\nDid you mean exec(...)?"],
  ['name "total" is not defined', "الاسم 'total' غير معرف"],
  ["'(' was never closed", "القوس '(' لم يغلق"],
  ['unterminated string literal (detected at line 12)', 'نص غير مغلق (تم اكتشافه في السطر 12)'],
  ['unterminated string literal', 'نص غير مغلق'],
  ['EOL while scanning string literal', 'نهاية السطر أثناء قراءة نص'],
  ['EOF while scanning string literal', 'نهاية الملف أثناء قراءة نص'],
  ["expected ':'", "متوقع ':'"],
  ['unexpected EOF while parsing', 'نهاية ملف غير متوقعة أثناء التحليل'],
  ['unexpected EOF', 'نهاية ملف غير متوقعة'],
  ['Unmatched ]', "قوس ']' بدون نظير"],
  ["can't multiply sequence by non-int of type 'str'", operandText('ضرب', 'في')],
  ["unsupported operand type(s) for /: 'str' and 'str'", operandText('قسمة', 'على')],
  ["unsupported operand type(s) for -: 'str' and 'str'", operandText('طرح', 'من')],
  ["unsupported operand type(s) for *: 'str' and 'str'", operandText('ضرب', 'في')],
  ["unsupported operand type(s) for **: 'str' and 'str'", operandText('رفع', 'للأس')],
  // The multiplication rule covers str only; a decimal or a list gets the course's own sentence.
  ["can't multiply sequence by non-int of type 'float'", 'لا يمكن ضرب نص أو قائمة إلا في عدد صحيح'],
  ["can't multiply sequence by non-int of type 'list'", 'لا يمكن ضرب نص أو قائمة إلا في عدد صحيح'],
  // "{}" stands for a piece without blanks or apostrophes, carried into the value in order.
  ["'int' object is not subscriptable", "الكائن من نوع 'صحيح_لـ' لا يدعم الفهرسة"],
  ["'NoneType' object is not callable", "الكائن من نوع 'NoneType' غير قابل للاستدعاء"],
  ["module 'math' has no attribute 'sqroot'", "الوحدة 'math' ليس لها خاصية 'sqroot'"],
  ["closing parenthesis ']' does not match opening parenthesis '('", "القوس المغلق ']' لا يطابق القوس المفتوح '('"],
  ['f() takes 1 positional argument but 2 were given', 'f() يأخذ 1 معامل موضعي لكن 2 تم تمريرها'],
  ["f() missing 2 required positional arguments: 'a' and 'b'", "f() نقص 2 معامل موضعي مطلوب: 'a' و 'b'"],
  ["'colour' is an invalid keyword argument for print()", "'colour' ليس معامل كلمة مفتاحية صالح للدالة اطبع()"],
  ["'$1' object is not callable", "الكائن من نوع '$1' غير قابل للاستدعاء"],
  ["'{}' object is not subscriptable", "الكائن من نوع '{}' لا يدعم الفهرسة"],
  ["name 'a b' is parameter and global", "name 'a b' هو parameter و عام"],
  ["'int' OBJECT IS NOT SUBSCRIPTABLE", "'صحيح_لـ' OBJECT IS NOT SUBSCRIPTABLE"],
  ["'int' object is not subscriptable; 'str' OBJECT IS NOT SUBSCRIPTABLE", "الكائن من نوع 'صحيح_لـ' لا يدعم الفهرسة; الكائن من نوع 'نص' لا يدعم الفهرسة"],
  ["asynchronous context manager 'Lock' does not implement __aenter__", "مدير السياق غير المتزامن 'Lock' لا ينفذ __دخول-غير-متزامن__"],
  ['Traceback (most recent call last):\n  File "<string>", line 3, in <module>\nTypeError: \'int\' object is not subscriptable\n',
    'تتبع الاستدعاء (الأحدث أولا):\n  File "<string>", line 3, في <الوحدة>\nخطأ في النوع: الكائن من نوع \'صحيح_لـ\' لا يدعم الفهرسة\n'],
  // English left in a value is translated by a later entry; an unknown one stays.
  ['str.join() argument must be an iterable', 'معامل نص.join() يجب أن يكون كائنا قابلا للتكرار'],
  ['from __future__ imports must occur at the beginning of the file', 'استيرادات من __future__ يجب أن تكون في بداية الملف'],
  ['TabError: inconsistent use of tabs', 'خطأ في الجدولة: inconsistent use of tabs'],
];

test('translateMessage: rules, phrases and class names in their order', () => {
  for (const [python, arabic] of messageCases) assert.equal(translateMessage(python), arabic, python);
});

// The interpreter's messages for the mistakes the course provokes (its "⚠️" examples, the bug
// code of its fix questions, its wrong code options, its missions), each with the one Arabic
// sentence the learner reads.
const courseCases = [
  ['invalid syntax. Perhaps you forgot a comma?', 'هل نسيت الفاصلة , بين قيمتين؟'],
  ["invalid syntax. Maybe you meant '==' or ':=' instead of '='?", 'للمقارنة استخدم == (علامتين)، فالعلامة = وحدها تعطي قيمة لمتغير'],
  // A statement giving a value to a value is an assignment the wrong way round, never a comparison.
  ["cannot assign to literal here. Maybe you meant '==' instead of '='?", 'لا يمكن إعطاء قيمة لقيمة ثابتة: اكتب اسم المتغير أولا، ثم =، ثم القيمة'],
  ["cannot assign to function call here. Maybe you meant '==' instead of '='?", 'لا يمكن إعطاء قيمة لاستدعاء دالة: اكتب اسم المتغير أولا، ثم =، ثم الاستدعاء'],
  ['cannot assign to literal', 'لا يمكن إعطاء قيمة لقيمة ثابتة: اكتب اسم المتغير أولا، ثم =، ثم القيمة'],
  ['expression cannot contain assignment, perhaps you meant "=="?', 'لا يمكن وضع = داخل التعبير. هل تقصد == أو >= أو <=؟'],
  // The report's header names the line to indent: the sentence names no second line, and
  // speaks of four spaces more than the block's own line, which may itself be indented.
  ["expected an indented block after 'if' statement on line 2", "يجب أن يبدأ هذا السطر بأربع مسافات أكثر من سطر 'إذا' الذي فوقه"],
  ["expected an indented block after 'else' statement on line 4", "يجب أن يبدأ هذا السطر بأربع مسافات أكثر من سطر 'وإلا' الذي فوقه"],
  ["expected an indented block after 'elif' statement on line 3", "يجب أن يبدأ هذا السطر بأربع مسافات أكثر من سطر 'وإلا_إذا' الذي فوقه"],
  ["expected an indented block after 'for' statement on line 1", "يجب أن يبدأ هذا السطر بأربع مسافات أكثر من سطر 'لكل' الذي فوقه"],
  ["expected an indented block after 'while' statement on line 12", "يجب أن يبدأ هذا السطر بأربع مسافات أكثر من سطر 'طالما' الذي فوقه"],
  ["'elif' block follows an 'else' block", "لا تأتي 'وإلا_إذا' بعد 'وإلا': اجعل 'وإلا' آخر الأجزاء"],
  ["'break' outside loop", "'أوقف' تستخدم داخل حلقة فقط"],
  ["'continue' not properly in loop", "'أكمل' تستخدم داخل حلقة فقط"],
  ['pop index out of range', 'لا يوجد عنصر في هذا الموقع لإزالته: القائمة فارغة أو الموقع خارج حدودها'],
  ['list index out of range', 'لا يوجد عنصر في هذا الموقع من القائمة: المواقع تبدأ من 0، وآخرها أقل من طول القائمة بواحد'],
  ["unsupported operand type(s) for +: 'str' and 'int'", 'لا يمكن لصق نص بعدد صحيح بالعلامة +: حول العدد إلى نص بـ نص()، أو افصل بينهما بالفاصلة ,'],
  ["invalid literal for int() with base 10: '3.5'", "لا يمكن تحويل النص '3.5' إلى عدد صحيح: يجب أن يكون فيه أرقام فقط، بلا نقطة عشرية ولا حروف"],
  // A text the learner typed keeps its blanks: the prompt given to صحيح_لـ in place of ادخل.
  ["invalid literal for int() with base 10: 'كم عمرك؟ '", "لا يمكن تحويل النص 'كم عمرك؟ ' إلى عدد صحيح: يجب أن يكون فيه أرقام فقط، بلا نقطة عشرية ولا حروف"],
  ["could not convert string to float: 'ثلاثة ونصف'", "لا يمكن تحويل النص 'ثلاثة ونصف' إلى عدد عشري: يجب أن يكون فيه رقم فقط"],
  ["invalid character '×' (U+00D7)", 'العلامة × لا تستخدم في البرمجة: اكتب * للضرب'],
  ['منى is not in list', 'القيمة منى ليست في القائمة'],
  ['-1 is not in list', 'القيمة -1 ليست في القائمة'],
  ["'أسود' is not in list", "القيمة 'أسود' ليست في القائمة"],
  ["'أحمر فاتح' is not in list", "القيمة 'أحمر فاتح' ليست في القائمة"],
  ["'builtin_function_or_method' object is not subscriptable", 'لا تستخدم الأقواس المربعة [ ] مع دالة: استدعها بالأقواس ( )'],
  // The type name left in the sentence is translated by the later passes; the learner's name stays.
  ["'list' object has no attribute 'اضافة'", "الكائن من نوع 'قائمة' ليس له خاصية 'اضافة'"],
  ["'str' object has no attribute 'append'", "الكائن من نوع 'نص' ليس له خاصية 'append'"],
  ["invalid character '،' (U+060C)", 'استخدم الفاصلة , بدلا من الفاصلة العربية ،'],
  ["invalid character '؟' (U+061F)", 'هل نسيت علامتي الاقتباس حول السؤال؟'],
  ['invalid syntax. Is this intended to be part of the string?', 'هل نسيت الفاصلة , بين قيمتين؟'],
  // The interpreter's wordings that the phrase table leaves half English.
  ["can't multiply sequence by non-int of type 'float'", 'لا يمكن ضرب نص أو قائمة إلا في عدد صحيح'],
  ["'<' not supported between instances of 'str' and 'int'", "لا يمكن المقارنة بالعلامة < بين 'نص' و'صحيح_لـ': يجب أن تكون القيمتان عددين أو نصين"],
  ["bad operand type for unary -: 'str'", 'لا توضع العلامة - قبل هذه القيمة'],
  ["int() argument must be a string, a bytes-like object or a real number, not 'list'", "`صحيح_لـ` تأخذ نصا أو عددا، لا 'قائمة'"],
  ["type str doesn't define __round__ method", 'لا يمكن تقريب قيمة من نوع نص'],
  ['Blocking functions like time.sleep() are not supported in the browser. Use functions in module browser.timer instead.',
    'الدالة `time.sleep()` لا تعمل في هذا البرنامج: لا يمكن إيقاف التنفيذ للانتظار'],
  // Inside a whole error text, the sentence replaces its message only.
  ["Traceback (most recent call last):\nAttributeError: 'int' object has no attribute 'x'", "تتبع الاستدعاء (الأحدث أولا):\nخطأ في الخاصية: الكائن من نوع 'صحيح_لـ' ليس له خاصية 'x'"],
  // Messages outside the course keep the word-by-word translation.
  ['invalid syntax', 'خطأ نحوي'],
  ["invalid character '$' (U+0024)", "حرف غير صالح '$' (U+0024)"],
  ["'int' object is not subscriptable", "الكائن من نوع 'صحيح_لـ' لا يدعم الفهرسة"],
  ['INVALID SYNTAX. PERHAPS YOU FORGOT A COMMA?', 'خطأ نحوي. PERHAPS YOU FORGOT A COMMA?'], // not as the interpreter writes it
];

test('translateMessage: the course\'s own mistakes read as whole Arabic sentences', () => {
  for (const [python, arabic] of courseCases) assert.equal(translateMessage(python), arabic, python);
});

test('translateMessage passes empty and absent texts through', () => {
  for (const value of ['', null, undefined]) assert.equal(translateMessage(value), value);
  assert.equal(translateMessage(new String('None')), 'لاشيء');
});

test('translateErrorClassNames: whole words in exact letter case', () => {
  assert.equal(translateErrorClassNames('Warning, UserWarning; MyWarning warning'), 'تحذير, تحذير مستخدم; MyWarning warning');
});
