// The quiz's judges: each kind of question against a table of given answers, the shuffled
// options of a multiple-choice card, and the tiers of the result card.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  fixRefusal, judgeChoice, judgeDragOrder, judgeFill, judgeFix, judgeTrueFalse, optionMarker, orderOptions,
  resultTier, shuffleInPlace, unansweredText, wholePercent,
} from '../../src/learning/quiz/judges.js';
import { LESSONS } from '../../src/learning/catalogue.js';
import { FIX_FORMS } from '../support/quiz-fix-forms.mjs';

// A small seeded generator (mulberry32), so a shuffle can be replayed.
function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

test('true or false: the button value against a boolean or a text answer', () => {
  const cases = [
    ['true', true, true], ['false', false, true], ['true', false, false], ['false', true, false],
    ['true', 'true', true], ['false', 'true', false], ['true', undefined, false], ['false', null, false],
  ];
  for (const [value, answer, right] of cases) assert.equal(judgeTrueFalse(value, answer), right, `${value} vs ${answer}`);
});

test('multiple choice: after any shuffle the flagged option is the stored answer, code options first', () => {
  const question = { options: ['أ', 'ب', 'ج', 'د'], optionsCode: ['اطبع مرحبا', 'اطبع("مرحبا")', '("مرحبا")اطبع', 'اطبع["مرحبا"]'], answer: 1 };
  const orders = new Set();
  for (let seed = 1; seed <= 40; seed += 1) {
    const shown = orderOptions(question, seeded(seed));
    assert.deepEqual(shown.map((o) => o.index).sort(), [0, 1, 2, 3]);
    assert.ok(shown.every((o) => o.isCode));
    const flagged = shown.filter((o) => o.correct);
    assert.equal(flagged.length, 1);
    assert.equal(flagged[0].text, 'اطبع("مرحبا")');
    orders.add(shown.map((o) => o.index).join());
  }
  assert.ok(orders.size > 5, 'the shuffle moves the options');
  assert.deepEqual(question.optionsCode[1], 'اطبع("مرحبا")', 'the record keeps its order');
  // The same seed gives the same order; the verdict reads only data-correct.
  assert.deepEqual(orderOptions(question, seeded(7)), orderOptions(question, seeded(7)));
  assert.deepEqual([judgeChoice('true'), judgeChoice('false'), judgeChoice(undefined)], [true, false, false]);
  assert.deepEqual(orderOptions({ answer: 0 }), []);
  assert.deepEqual(orderOptions({ options: ['x', 'y'], answer: 0 }, () => 0).map((o) => [o.text, o.isCode, o.correct]), [['y', false, false], ['x', false, true]]);
});

test('shuffle: Fisher–Yates from the end, each draw over the positions not yet fixed', () => {
  const draws = [];
  const list = shuffleInPlace([1, 2, 3, 4], () => { draws.push(draws.length); return 0; });
  assert.deepEqual(list, [2, 3, 4, 1]);
  assert.equal(draws.length, 3);
  assert.deepEqual(shuffleInPlace([1, 2, 3], () => 0.999), [1, 2, 3]);
});

test('option markers: five letters, then the number', () => {
  assert.deepEqual([0, 1, 2, 3, 4].map((p) => optionMarker(p)), ['أ', 'ب', 'ج', 'د', 'هـ']);
  assert.equal(optionMarker(5), '6');
  assert.equal(optionMarker(6, (n) => `#${n}`), '#7');
});

test('fill with an expected text: one quote of either kind off each end, the rest exact', () => {
  const question = { expectedFill: '"مرحبا"', check: () => true };
  const cases = [
    ['مرحبا', true], ['"مرحبا"', true], ["'مرحبا'", true], ['"مرحبا\'', true], ['  "مرحبا"  ', true],
    ['" مرحبا"', false], ['"مرح با"', false], ['""مرحبا""', false], ['مرحبا!', false], ['', false],
    // Editable elements type U+00A0 for a space.
    ['\u00A0"مرحبا"\u00A0', true], ['"مرح\u00A0با"', false],
  ];
  for (const [typed, right] of cases) assert.equal(judgeFill(typed, question), right, JSON.stringify(typed));
  assert.equal(judgeFill('مرح با', { expectedFill: 'مرح با' }), true);
  assert.equal(judgeFill('مرح\u00A0با', { expectedFill: 'مرح با' }), true, 'NBSP inside counts as a space');
  assert.equal(judgeFill('5', { expectedFill: '  5 ' }), true);
});

test('fill whose answer is a sign, a number or a word: quotes round it make it wrong', () => {
  const cases = [
    ['.', '.', true], ['"."', '.', false], ["'.'", '.', false], ['"+', '+', false], ['+"', '+', false],
    ['#', '#', true], ['"#"', '#', false], ['"*"', '*', false], ['"="', '=', false], ['"%"', '%', false],
    ['11', '11', true], ['"11"', '11', false], ['>=', '>=', true], ['">="', '>=', false],
    ['وإلا', 'وإلا', true], ['"وإلا"', 'وإلا', false], ['  +  ', '+', true],
  ];
  for (const [typed, expectedFill, right] of cases) {
    assert.equal(judgeFill(typed, { expectedFill, check: () => true }), right, `${typed} for ${expectedFill}`);
  }
});

test('fill without an expected text: the check predicate, else a quoted text', () => {
  const seen = [];
  const check = (text) => { seen.push(text); return text === 'س'; };
  assert.equal(judgeFill('  س ', { expectedFill: '', check }), true);
  assert.equal(judgeFill('ص', { check }), false);
  assert.deepEqual(seen, ['س', 'ص'], 'the predicate gets the trimmed text');
  const cases = [['"a"', true], ["'ab'", true], ['"a\'', false], ['""', false], ['"', false], ['a', false], [' "x" ', true]];
  for (const [typed, right] of cases) assert.equal(judgeFill(typed, {}), right, typed);
});

test('fix: white space between tokens outside texts is free; indentation and texts count exactly', () => {
  const answer = 'اطبع("مرحبا")';
  const cases = [
    ['اطبع("مرحبا")', true], ['\n\nاطبع("مرحبا")\n\n', true], ['  اطبع("مرحبا")\t', true],
    // The l01 hint's own spacing, and spaces on every side of the brackets.
    ['اطبع ("مرحبا")', true], ['اطبع( "مرحبا" )', true], ['اطبع\t("مرحبا")  ', true],
    ['اطبع "مرحبا")', false], ['اطبع(" مرحبا")', false], ['اطبع("مرحبا ")', false], ['', false],
    // Either kind of quotes makes the same text; two kinds round one text do not.
    ["اطبع('مرحبا')", true], ["اطبع( 'مرحبا' )", true], ['اطبع("مرحبا\')', false], ["اطبع('مرحبا\")", false],
    ['اط بع("مرحبا")', false],
  ];
  for (const [code, right] of cases) assert.equal(judgeFix(code, answer), right, JSON.stringify(code));
  // l02's answer, its comma typed against the next value.
  assert.equal(judgeFix('اطبع("العمر:" ,12)', 'اطبع("العمر:", 12)'), true);
  assert.equal(judgeFix('اطبع("العمر: ",12)', 'اطبع("العمر:", 12)'), false, 'a space inside the text counts');
  assert.equal(judgeFix('اطبع(10>=5)', 'اطبع(10 >= 5)'), true);
  assert.equal(judgeFix('اطبع(10> =5)', 'اطبع(10 >= 5)'), false, 'a sign split in two is another program');
  assert.equal(judgeFix('اطبع(5 * * 2)', 'اطبع(5 ** 2)'), false);
  assert.equal(judgeFix('اطبع(5** 2)', 'اطبع(5 ** 2)'), true);
  const twoLines = 'إذا س:\n    اطبع(س)';
  assert.equal(judgeFix('\nإذا س:\n    اطبع(س)\n', twoLines), true);
  assert.equal(judgeFix('إذا  س :  \n    اطبع( س )', twoLines), true, 'spaces between tokens and at line ends');
  assert.equal(judgeFix('إذاس:\n    اطبع(س)', twoLines), false, 'two words run together');
  assert.equal(judgeFix('إذا س:\n  اطبع(س)', twoLines), false, 'indentation counts');
  assert.equal(judgeFix('إذا\u00A0س:\n    اطبع(س)', twoLines), true);
  assert.equal(judgeFix('إذا س:\n    \n    اطبع(س)', 'إذا س:\n\n    اطبع(س)'), true, 'a blank line of spaces is blank');
  // A comment's words are kept as written; the spaces before them and after the # are free.
  assert.equal(judgeFix('# يطبع  ترحيبا\nاطبع("مرحبا")', '# يطبع ترحيبا\nاطبع("مرحبا")'), false);
  assert.equal(judgeFix('اطبع(1)   # واحد', 'اطبع(1)  # واحد'), true);
  assert.equal(judgeFix('#يطبع ترحيبا\nاطبع("مرحبا")', '# يطبع ترحيبا\nاطبع("مرحبا")'), true);
  assert.equal(judgeFix('#   يطبع ترحيبا', '# يطبع ترحيبا'), true);
  assert.equal(judgeFix('اطبع("#يطبع")', 'اطبع("# يطبع")'), false, 'a # inside a text is no comment');
  // A quote of the other kind inside a text keeps the text's own quotes.
  assert.equal(judgeFix('اطبع("it\'s")', "اطبع('it\\'s')"), false);
  // Blank lines change no program.
  assert.equal(judgeFix('إذا س:\n\n    اطبع(س)\n\n', twoLines), true);
  // A quote inside a text, escaped, does not end it.
  assert.equal(judgeFix('اطبع("a\\" b")', 'اطبع("a\\" b")'), true);
  assert.equal(judgeFix('اطبع("a\\"  b")', 'اطبع("a\\" b")'), false);
  // A tab in the indentation is four spaces.
  const nested = 'إذا س:\n    إذا ص:\n        اطبع(س)';
  const tabs = [
    ['إذا س:\n\tاطبع(س)', twoLines, true],
    ['إذا س:\n\t\tاطبع(س)', twoLines, false],
    ['إذا س:\n\tإذا ص:\n\t    اطبع(س)', nested, true],
    ['إذا س:\n    اطبع(\tس)', twoLines, true],
    ['إذا\tس:\n    اطبع(س)', twoLines, true],
  ];
  for (const [code, answer, right] of tabs) assert.equal(judgeFix(code, answer), right, JSON.stringify(code));
  assert.equal(judgeFix('anything', ''), true);
  assert.equal(judgeFix('  \n', undefined), false);
});

test('fix: the alternatives a question lists are accepted as its model is', () => {
  const alternatives = ['إذا (س > 1) و (س < 9):\n    اطبع(س)'];
  assert.equal(judgeFix('إذا (س>1) و (س<9):\n    اطبع(س)', 'إذا س > 1 و س < 9:\n    اطبع(س)', alternatives), true);
  assert.equal(judgeFix('إذا س > 1 و س < 9:\n    اطبع(س)', 'إذا س > 1 و س < 9:\n    اطبع(س)', alternatives), true);
  assert.equal(judgeFix('إذا (س > 1) و (س < 9):\n  اطبع(س)', 'إذا س > 1 و س < 9:\n    اطبع(س)', alternatives), false);
  assert.equal(judgeFix('اطبع(1)', '', ['اطبع(2)']), false, 'an alternative without a model answer still decides');
});

test('fix: a refused answer is told why, against the nearest accepted form', () => {
  const question = {
    bugCodeText: 'العمر = 30\nإذا العمر >= 18 و <= 60:\n    اطبع("نعم")',
    fixAnswer: 'العمر = 30\nإذا العمر >= 18 و العمر <= 60:\n    اطبع("نعم")',
    fixAlternatives: ['العمر = 30\nإذا (العمر >= 18) و (العمر <= 60):\n    اطبع("نعم")'],
  };
  const cases = [
    [question.fixAnswer, null],
    ["العمر = 30\nإذا (العمر >= 18) و (العمر <= 60):\n\tاطبع('نعم')", null],
    ['  \n ', 'لم يقبل الحل: المحرر فارغ، اكتب فيه الكود بعد إصلاحه.'],
    [`${question.bugCodeText}\n`, 'لم يقبل الحل: الكود كما هو، وفيه الخطأ الذي يطلب السؤال إصلاحه.'],
    ['العمر = 30\nإذا العمر >= 18 و العمر < 60:\n    اطبع("نعم")', 'لم يقبل الحل: يختلف السطر 2 عن الحل المنتظر.'],
    // Numbered as the learner sees the lines, blank ones included.
    ['العمر = 30\n\nإذا العمر >= 18 و العمر <= 60:\n  اطبع("نعم")', 'لم يقبل الحل: تختلف المسافات في أول السطر 4 عن الحل المنتظر.'],
    ['العمر = 30\nإذا (العمر >= 18) و (العمر <= 60):', 'لم يقبل الحل: ينقصه سطر بعد السطر 2.'],
    [`${question.fixAnswer}\nاطبع(1)`, 'لم يقبل الحل: السطر 4 وما بعده زائد على الحل.'],
  ];
  for (const [code, reason] of cases) assert.equal(fixRefusal(code, question), reason, JSON.stringify(code));
});

test('fix: the forms and the names the lessons leave to the learner are taken as the same', () => {
  const cases = [
    // A name changed by one operand, written out or with the joined sign.
    ['عداد += 1', 'عداد = عداد + 1', true], ['عداد-=2  # ينقص', 'عداد = عداد - 2  # ينقص', true],
    ['س //= 2', 'س = س // 2', true], ['س **= 2', 'س = س ** 2', true],
    ['س += 1 + 2', 'س = س + 1 + 2', false], ['س += 1', 'س = 1 + س', false], ['س += 1', 'ص = س + 1', false],
    ['س // = 2', 'س //= 2', false],
    // A comparison of two single operands read from either side.
    ['إذا 3 < س:', 'إذا س > 3:', true], ['طالما 3 >= عداد:', 'طالما عداد <= 3:', true],
    ['اطبع(5 <= 10)', 'اطبع(10 >= 5)', true], ['إذا "أ" == س:', 'إذا س == "أ":', true],
    ['إذا 2.5 != س و ليس 4 > ص:', 'إذا س != 2.5 و ليس ص < 4:', true],
    ['إذا (18 <= العمر) و (60 >= العمر):', 'إذا (العمر >= 18) و (العمر <= 60):', true],
    // A side that is more than one operand, a chain and a mistaken sign stay as written.
    ['اطبع(5 < س + 1)', 'اطبع(س + 1 > 5)', false], ['إذا 18 <= العمر <= 60:', 'إذا العمر >= 18 و العمر <= 60:', false],
    ['اطبع(10 =< 5)', 'اطبع(5 >= 10)', false], ['إذا 3 > س:', 'إذا س > 3:', false],
    // An arithmetic sign is no bound of a comparison: its operand belongs to the sum.
    ['إذا رقم % 0 == 2:', 'إذا رقم % 2 == 0:', false], ['اطبع(س * 0 != 3)', 'اطبع(س * 3 != 0)', false],
    ['إذا 2 == س + 1:', 'إذا 1 == س + 2:', false],
    // A sum or a product of two single operands, one of them a number, in either order.
    ['اطبع(3 + 5)', 'اطبع(5 + 3)', true], ['اطبع("ثمن:", 4 * 25)', 'اطبع("ثمن:", 25 * 4)', true],
    ['س = 2 * ص', 'س = ص * 2', true], ['إذا 1 + س > 5:', 'إذا س + 1 > 5:', true],
    ['اطبع(4 - 10)', 'اطبع(10 - 4)', false], ['اطبع(4 / 20)', 'اطبع(20 / 4)', false], ['اطبع(5 % 17)', 'اطبع(17 % 5)', false],
    ['اطبع(10 - 2 + 3)', 'اطبع(10 - 3 + 2)', false], ['اطبع(2 * 4 + 3)', 'اطبع(2 * 3 + 4)', false],
    ['اطبع(8 / 4 * 2)', 'اطبع(8 / 2 * 4)', false], ['اطبع(2 ** 3 * 4)', 'اطبع(2 ** 4 * 3)', false],
    ['اطبع(ب + أ)', 'اطبع(أ + ب)', false], ['اطبع("!" + س)', 'اطبع(س + "!")', false],
    // A side comment after a line the solution leaves without one.
    ['اطبع(20 / 4)  # القسمة', 'اطبع(20 / 4)', true], ['اطبع(20 // 4)  # القسمة', 'اطبع(20 / 4)', false],
    ['اطبع(1)  # واحد', 'اطبع(1)  # عدد', false], ['# القسمة\nاطبع(20 / 4)', 'اطبع(20 / 4)', false],
    // The learner's own names, matched in the order the programs first bind them.
    ['لكل ع في نطاق(3):\n    اطبع(ع)', 'لكل رقم في نطاق(3):\n    اطبع(رقم)', true],
    ['ب = 1\nأ = 2\nاطبع(ب - أ)', 'أ = 1\nب = 2\nاطبع(أ - ب)', true],
    ['ع = 1\nع += 1', 'عداد = 1\nعداد = عداد + 1', true],
    ['ل = [1]\nل.إضافة(2)', 'القائمة = [1]\nالقائمة.إضافة(2)', true],
    ['ل = [1]\nل.ل(2)', 'القائمة = [1]\nالقائمة.إضافة(2)', false],
    ['لكل ع في نطاق(3):\n    اطبع(رقم)', 'لكل رقم في نطاق(3):\n    اطبع(رقم)', false],
    ['س = 5\nاطبع(أ)', 'أ = 5\nاطبع(أ)', false],
    ['نص = 5\nاطبع(نص)', 'أ = 5\nاطبع(أ)', false], ['print = 5\nاطبع(print)', 'أ = 5\nاطبع(أ)', false],
    ['أ = 5\nب = 6\nاطبع(أ)', 'أ = 5\nاطبع(أ)', false],
    ['اطبع("س")\nس = 1', 'اطبع("ع")\nع = 1', false],
  ];
  for (const [code, answer, right] of cases) assert.equal(judgeFix(code, answer), right, `${code} for ${answer}`);
});

test('fix: every fix question takes the right fixes a learner might give and tells why it refuses the others', () => {
  const fixes = LESSONS.flatMap((lesson) => lesson.questions.flatMap((question, index) => (question.type === 'fix' ? [`${lesson.id} ${index}`] : [])));
  assert.deepEqual(FIX_FORMS.map(({ lesson, question }) => `${lesson} ${question}`), fixes, 'one row per fix question');
  for (const { lesson: id, question: index, right, refused } of FIX_FORMS) {
    const question = LESSONS.find((lesson) => lesson.id === id).questions[index];
    for (const code of right) assert.equal(fixRefusal(code, question), null, `${id} ${JSON.stringify(code)}`);
    for (const { code, note } of refused) {
      // A refused fix is told it differs from the solution, never that a line of it is wrong.
      const reason = fixRefusal(code, question);
      assert.match(reason ?? '', /^لم يقبل الحل: /, `${id} ${note}`);
      assert.doesNotMatch(reason, /غير صحيح/, `${id} ${note}`);
    }
  }
});

test('the unanswered questions are named by their numbers', () => {
  assert.equal(unansweredText([2]), 'لم تجب بعد عن السؤال 3. أجب عنه ثم اضغط «إنهاء الاختبار».');
  assert.equal(unansweredText([0, 4, 11]), 'لم تجب بعد عن الأسئلة 1، 5، 12. أجب عنها ثم اضغط «إنهاء الاختبار».');
});

test('drag: zone texts against the answer, outer white space of each ignored', () => {
  const answer = ['اطبع', '(', '"مرحبا"', ')'];
  assert.equal(judgeDragOrder(['اطبع', '(', '"مرحبا"', ')'], answer), true);
  assert.equal(judgeDragOrder(['(', 'اطبع', '"مرحبا"', ')'], answer), false);
  assert.equal(judgeDragOrder(['اطبع', null, '"مرحبا"', ')'], answer), null, 'not judged until full');
  const padded = ['إذا س:', '\n    اطبع(س)', ' \nوإلا:\n', '    اطبع(0)'];
  assert.equal(judgeDragOrder(['إذا س:  ', 'اطبع(س)\n', 'وإلا:', '\n\n    اطبع(0)'], padded), true);
  assert.equal(judgeDragOrder(['إذا س:', 'وإلا:', 'اطبع(س)', 'اطبع(0)'], padded), false);
  // Two pieces with one text are interchangeable.
  const twins = ['اطبع(1)', '\nاطبع(1)', '\nاطبع(2)'];
  assert.equal(judgeDragOrder(['\nاطبع(1)', 'اطبع(1)', 'اطبع(2)'], twins), true);
  assert.equal(judgeDragOrder(['اطبع(2)', 'اطبع(1)', 'اطبع(1)'], twins), false);
});

test('result tiers by the rounded percentage', () => {
  const cases = [
    [12, 12, 100, '🏆', 'رائع! جميع إجاباتك صحيحة! أنت متميز!', 'ممتاز! يمكنك المتابعة'],
    [6, 8, 75, '🎉', 'أحسنت! اجتزت التمرين', 'ممتاز! يمكنك المتابعة'],
    [7, 10, 70, '🎉', 'أحسنت! اجتزت التمرين', 'ممتاز! يمكنك المتابعة'],
    [5, 8, 63, '🎉', 'أحسنت! اجتزت التمرين', 'حاول مرة أخرى لتحسين نتيجتك'],
    [3, 5, 60, '🎉', 'أحسنت! اجتزت التمرين', 'حاول مرة أخرى لتحسين نتيجتك'],
    [7, 12, 58, '📚', 'تحتاج إلى مراجعة — لا تستسلم!', 'حاول مرة أخرى لتحسين نتيجتك'],
    [0, 7, 0, '📚', 'تحتاج إلى مراجعة — لا تستسلم!', 'حاول مرة أخرى لتحسين نتيجتك'],
  ];
  for (const [right, total, percent, icon, label, detail] of cases) {
    assert.deepEqual(resultTier(right, total), { percent, icon, label, detail, perfect: percent === 100 }, `${right}/${total}`);
  }
  // Halves round up; nothing to count gives 0.
  assert.deepEqual([wholePercent(1, 8), wholePercent(1, 200), wholePercent(1, 3), wholePercent(0, 0)], [13, 1, 33, 0]);
});
