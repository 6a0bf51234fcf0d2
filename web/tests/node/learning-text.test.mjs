// The learning system's text helpers, the lessons list's lock and progress rules, and the
// lesson page's explanation block in both of its record forms. Every input carries markup
// and quotes, so an unescaped character shows as a difference in the expected markup.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { renderLessonExplanation } from '../../src/learning/lesson-explanation.js';
import { isLessonDone, isLessonLocked, isLessonOpen, lessonPercent, lessonStepCount, percentOf } from '../../src/learning/lesson-status.js';
import { toArabicIndicNumber } from '../../src/learning/arabic-digits.js';
import { escapeHtml } from '../../src/learning/dom.js';
import { HIGHLIGHT_BUILTINS, HIGHLIGHT_KEYWORDS, highlightCodeLine, renderInlineCode } from '../../src/learning/lesson-markup.js';

const code = (inner, dir = 'rtl') => `<code class="inline-code"${dir ? ` dir="${dir}"` : ''}>${inner}</code>`;
// Compact spans for the expected markup of highlightCodeLine.
const kw = (t) => `<span class="cm-keyword">${t}</span>`;
const bi = (t) => `<span class="cm-builtin">${t}</span>`;
const str = (t) => `<span class="cm-string">${t}</span>`;
const num = (t) => `<span class="cm-number">${t}</span>`;
const cmt = (t) => `<span class="cm-comment">${t}</span>`;
const sym = (t) => `<span class="cm-symbol-token">${t}</span>`;
const nm = (t) => `<span class="edu-code-name">${t}</span>`;
const PAD = '<span class="cm-symbol-token cm-symbol-padding">\u00a0</span>';

test('escapeHtml replaces the five characters, the ampersand first, and takes the text form of other values', () => {
  const cases = [
    ['<b>"x" & \'y\'</b>', '&lt;b&gt;&quot;x&quot; &amp; &#39;y&#39;&lt;/b&gt;'],
    ['&amp;', '&amp;amp;'],
    ['&lt;', '&amp;lt;'],
    ['اطبع("مرحبا")', 'اطبع(&quot;مرحبا&quot;)'],
    ['', ''],
    [12, '12'],
    [true, 'true'],
    [null, 'null'],
  ];
  for (const [input, expected] of cases) assert.equal(escapeHtml(input), expected, String(input));
});

test('renderInlineCode: pairs of backticks make inline code, a lone backtick codes the rest, nothing else is read', () => {
  const cases = [
    ['اكتب `اطبع("<b>")` ثم شغل', `اكتب ${code('اطبع(&quot;&lt;b&gt;&quot;)')} ثم شغل`],
    ['`أ` و `ب`', `${code('أ')} و ${code('ب')}`],
    ['قبل `بعد <i>\'x\'', `قبل ${code('بعد &lt;i&gt;&#39;x&#39;')}`],
    ['**غامق** و _مائل_ <script>', '**غامق** و _مائل_ &lt;script&gt;'],
    ['``', code('', null)],
    // Inline code takes the direction of its first letter, as an editor line does; code of
    // digits and signs alone has none of its own and follows the editor.
    ['`10 > 5` و `>=` و `٣ + ٤`', `${code('10 &gt; 5', null)} و ${code('&gt;=', null)} و ${code('٣ + ٤', null)}`],
    ['`True` و `"نص" == x` و `5 + ص`', `${code('True', 'ltr')} و ${code('&quot;نص&quot; == x')} و ${code('5 + ص')}`],
    ['& وحده', '&amp; وحده'],
    [5, '5'],
  ];
  for (const [input, expected] of cases) assert.equal(renderInlineCode(input), expected, String(input));
});

test('toArabicIndicNumber covers 1 to 10 and returns every other value unchanged', () => {
  assert.deepEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map(toArabicIndicNumber), ['١', '٢', '٣', '٤', '٥', '٦', '٧', '٨', '٩', '١٠']);
  for (const value of [11, 20, 0, -1, 2.5, '3', '<b>', null]) assert.equal(toArabicIndicNumber(value), value);
});

test('the static colouring knows 54 keywords and 76 built-in names, the translator\'s three spellings among them', () => {
  assert.equal(HIGHLIGHT_KEYWORDS.length, 54);
  assert.equal(HIGHLIGHT_BUILTINS.length, 76);
  assert.equal(new Set([...HIGHLIGHT_KEYWORDS, ...HIGHLIGHT_BUILTINS]).size, 130);
  for (const word of ['ادخل', 'صحيح_لـ', 'رتب', 'أدخل', 'صحيح_رقم', 'مرتب']) assert.ok(HIGHLIGHT_BUILTINS.includes(word), word);
});

test('highlightCodeLine: strings, comments, numbers, symbol groups and words, spaced for reading', () => {
  const cases = [
    // A call with one string, no spaces, then two spaces and a comment.
    ['اطبع("مرحبا")  # تعليق', `${bi('اطبع')} ${sym('(')}${PAD}${str('&quot;مرحبا&quot;')}${PAD} ${sym(')')} ${cmt('# تعليق')}`],
    // An assignment without spaces gets one on each side; ">=" stays one group.
    ['س=5', `${nm('س')} ${sym('=')} ${num('5')}`],
    ['إذا س>=10:', `${kw('إذا')} ${nm('س')} ${sym('&gt;=')} ${num('10')} ${sym(':')} `],
    // The two-character operators are one symbol each, so no gap is drawn inside them; other
    // runs of symbols stay one span per character.
    ['أ==ب!=ج<=د**2//3', `${nm('أ')} ${sym('==')} ${nm('ب')} ${sym('!=')} ${nm('ج')} ${sym('&lt;=')} ${nm('د')} ${sym('**')} ${num('2')} ${sym('//')} ${num('3')}`],
    ['س += 1)=ص -= 2', `${nm('س')} ${sym('+=')} ${num('1')} ${sym(')')}${sym('=')} ${nm('ص')} ${sym('-=')} ${num('2')}`],
    ['اطبع(10 => 5)', `${bi('اطبع')} ${sym('(')} ${num('10')} ${sym('=')}${sym('&gt;')} ${num('5')} ${sym(')')} `],
    ['س   =   ٣', `${nm('س')} ${sym('=')} ${nm('٣')}`],
    // Markup and quotes in code: escaped, a "<" and an "&" are symbols.
    ['x<b> & y', `${nm('x')} ${sym('&lt;')} ${nm('b')} ${sym('&gt;')} ${sym('&amp;')} ${nm('y')}`],
    ['# <b>"x"</b>', cmt('# &lt;b&gt;&quot;x&quot;&lt;/b&gt;')],
    ['\'<i>\' + "a\\"b"', `${PAD}${str('&#39;&lt;i&gt;&#39;')}${PAD} ${sym('+')}${PAD}${str('&quot;a\\&quot;b&quot;')}${PAD}`],
    ['اطبع("بلا نهاية', `${bi('اطبع')} ${sym('(')}${PAD}${str('&quot;بلا نهاية')}${PAD}`],
    ['اطبع( "أ" )', `${bi('اطبع')} ${sym('(')}${PAD}${str('&quot;أ&quot;')}${PAD} ${sym(')')} `],
    // Numbers: digits and full stops; a digit inside a name is a number.
    ['ط = 3.14', `${nm('ط')} ${sym('=')} ${num('3.14')}`],
    ['س2', `${nm('س')}${num('2')}`],
    // Longest word first, at word starts only.
    ['صحيح_رقم(س)', `${bi('صحيح_رقم')} ${sym('(')} ${nm('س')} ${sym(')')} `],
    ['وإلا_إذا أ و ب', `${kw('وإلا_إذا')} ${nm('أ')} ${kw('و')} ${nm('ب')}`],
    ['اطبعها مطبع print_x xprint', [nm('اطبعها'), nm('مطبع'), nm('print_x'), nm('xprint')].join(' ')],
    ['أ.ب', `${nm('أ')}.${nm('ب')}`],
    // The translator's spellings are built-in names; the words of neither list stay plain.
    ['ادخل صحيح_لـ رتب', `${bi('ادخل')} ${bi('صحيح_لـ')} ${bi('رتب')}`],
    ['أخيرا ارفع مع لامدا عام غير_محلي is finally async await', 'أخيرا ارفع مع لامدا عام غير_محلي is finally async await'.split(' ').map(nm).join(' ')],
    // Each level of indentation is a span of its own, the levels alternating.
    ['        لكل ع في نطاق(3):', `<span class="cm-indent-level cm-indent-level-odd">    </span><span class="cm-indent-level cm-indent-level-even">    </span>${kw('لكل')} ${nm('ع')} ${kw('في')} ${bi('نطاق')} ${sym('(')} ${num('3')} ${sym(')')}${sym(':')} `],
    ['    لكل ع في نطاق(3):', `<span class="cm-indent-level cm-indent-level-odd">    </span>${kw('لكل')} ${nm('ع')} ${kw('في')} ${bi('نطاق')} ${sym('(')} ${num('3')} ${sym(')')}${sym(':')} `],
    ['', ''],
  ];
  for (const [input, expected] of cases) assert.equal(highlightCodeLine(input), expected, input);
});

test('lock and done: only the quiz of the lesson before unlocks, and done and locked are independent', () => {
  const lessons = [{ id: 'a' }, { id: 'b' }, { id: 'c' }, { id: 'd' }];
  const progress = { a: { quizDone: false }, b: { quizDone: true }, c: { quizDone: true }, d: {} };
  const progressOf = (id) => progress[id];
  assert.deepEqual(lessons.map((_, i) => isLessonLocked(lessons, i, progressOf)), [false, true, false, false]);
  assert.deepEqual(lessons.map(({ id }) => isLessonDone(progress[id])), [false, true, true, false]);
  // b is done and yet locked: its predecessor's quiz is not.
  assert.equal(isLessonDone(progress.b) && isLessonLocked(lessons, 1, progressOf), true);
  // Only the boolean true counts as done.
  assert.equal(isLessonDone({ quizDone: 'true' }), false);
  // A lesson at or before the current one is open, locked or not.
  assert.deepEqual(lessons.map((_, i) => isLessonOpen(lessons, i, progressOf)), [true, false, true, true]);
  assert.deepEqual(lessons.map((_, i) => isLessonOpen(lessons, i, progressOf, { upTo: 1 })), [true, true, true, true]);
});

test('step counts and percentages: a mission without steps counts one, results rounded and kept within 0 to 100', () => {
  assert.equal(lessonStepCount({ tasks: [{ steps: ['a', 'b', 'c'] }, { title: 'x' }, { steps: [] }] }), 4);
  assert.equal(lessonStepCount({ tasks: ['a', 'b'] }), 2);
  assert.equal(lessonStepCount({}), 0);
  const lesson = { tasks: [{ steps: ['1', '2', '3', '4', '5', '6', '7', '8'] }] };
  const cases = [[[], 0], [['m0-s0'], 13], [['a', 'b', 'c'], 38], [['a', 'b', 'c', 'd'], 50]];
  for (const [done, expected] of cases) assert.equal(lessonPercent(lesson, { tasksDone: done }), expected, done.join());
  // More keys than steps (stored older keys) stay at 100 %.
  assert.equal(lessonPercent({ tasks: [{ steps: ['x'] }] }, { tasksDone: ['a', 'b', 'c'] }), 100);
  assert.equal(lessonPercent({ tasks: [] }, { tasksDone: ['a'] }), 0);
  assert.equal(lessonPercent(lesson, { tasksDone: 'a' }), 0);
  assert.deepEqual([percentOf(1, 8), percentOf(1, 200), percentOf(3, 2), percentOf(-1, 2), percentOf(1, 0)], [13, 1, 100, 0, 0]);
});

const BLOCK_HEAD = '<h4 class="edu-sub-title">📖 شرح الدرس</h4><div class="edu-explanation-box">';
const BLOCK_TAIL = '</div><div class="edu-divider"></div>';

test('the explanation block from sections: one element per section type, texts escaped', () => {
  const lesson = {
    sections: [
      { type: 'intro', text: 'مقدمة <b>`اطبع`</b>' },
      { type: 'heading', text: '📌 "عنوان" & شيء:' },
      { type: 'text', text: 'فقرة \'x\'' },
      { type: 'code', text: 'اطبع("<b>")\n# تعليق' },
      { type: 'bullet', text: '•  نقطة <i>  ' },
      { type: 'bullet', text: ' نقطة بلا علامة ' },
      { type: 'other', text: 'نوع <آخر>' },
    ],
    explanation: ['سطر لا يظهر'],
  };
  assert.equal(renderLessonExplanation(lesson), BLOCK_HEAD
    + `<p class="edu-expl-line" style="color: var(--text-primary); font-size: calc(13px * var(--zoom,1))">مقدمة &lt;b&gt;${code('اطبع')}&lt;/b&gt;</p>`
    + '<p class="edu-expl-heading">📌 &quot;عنوان&quot; &amp; شيء:</p>'
    + '<p class="edu-expl-line">فقرة &#39;x&#39;</p>'
    + `<pre class="edu-expl-code-block">${bi('اطبع')} ${sym('(')}${PAD}${str('&quot;&lt;b&gt;&quot;')}${PAD} ${sym(')')} \n${cmt('# تعليق')}</pre>`
    + '<p class="edu-expl-bullet">نقطة &lt;i&gt;</p>'
    + '<p class="edu-expl-bullet"> نقطة بلا علامة </p>'
    + '<p class="edu-expl-line">نوع &lt;آخر&gt;</p>'
    + BLOCK_TAIL);
});

test('the explanation block from the older explanation lines, and none without either', () => {
  const lines = ['', '💡 فكرة `<x>`', '📌 ثابت', '🔍 بحث', '⚠️ تنبيه & "حذر"', '• نقطة \'أ\' ', 'سطر <عادي>'];
  const expected = BLOCK_HEAD
    + `<p class="edu-expl-heading">💡 فكرة ${code('&lt;x&gt;', 'ltr')}</p>`
    + '<p class="edu-expl-heading">📌 ثابت</p><p class="edu-expl-heading">🔍 بحث</p>'
    + '<p class="edu-expl-heading">⚠️ تنبيه &amp; &quot;حذر&quot;</p>'
    + '<p class="edu-expl-bullet">نقطة &#39;أ&#39;</p><p class="edu-expl-line">سطر &lt;عادي&gt;</p>'
    + BLOCK_TAIL;
  assert.equal(renderLessonExplanation({ sections: [], explanation: lines }), expected);
  assert.equal(renderLessonExplanation({ explanation: lines }), expected);
  for (const lesson of [{}, { sections: [], explanation: [] }, { sections: null }]) assert.equal(renderLessonExplanation(lesson), '');
});
