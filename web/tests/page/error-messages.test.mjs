// The mistakes the course makes on purpose, run as a learner runs them (the editor and the Run
// button, the real translator and interpreter): the terminal's last line is one Arabic
// sentence, with no English left in it, and code inside a sentence is drawn as code.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { COURSE_ERROR_REPORTS } from '../support/course-error-reports.mjs';
import { openRunnerPage } from '../support/runner-page.mjs';

// One page for both tables: each run still gets a fresh worker, as every press of Run does.
let page;
sharedPage(async (t, session) => {
  page = await openRunnerPage(t, session);
  await page.waitForFunction(() => window._editorInstance && typeof window.brython_run === 'function');
});

// Program → the report's last line.
const programs = [
  ['اطبع("العدد:" 42)', 'خطأ نحوي: هل نسيت الفاصلة , بين قيمتين؟'],
  ['اطبع("العدد:"، 42)', 'خطأ نحوي: استخدم الفاصلة , بدلا من الفاصلة العربية ،'],
  ['س = 5\nإذا س = 5:\n    اطبع(س)', 'خطأ نحوي: للمقارنة استخدم == (علامتين)، فالعلامة = وحدها تعطي قيمة لمتغير'],
  ['اطبع(10 => 5)', 'خطأ نحوي: هل تقصد `>=`؟ تكتب العلامة `>` أولا ثم `=`'],
  ['عداد = 1\nطالما عداد <= 5:\nاطبع(عداد)', "خطأ في المحاذاة: يجب أن يبدأ هذا السطر بأربع مسافات أكثر من سطر 'طالما' الذي فوقه"],
  ['س = 5\nإذا س > 3:\n    اطبع(1)\nوإلا_إذا س > 1:\nاطبع(2)', "خطأ في المحاذاة: يجب أن يبدأ هذا السطر بأربع مسافات أكثر من سطر 'وإلا_إذا' الذي فوقه"],
  ['س = 5\nإذا س > 3:\n    اطبع(1)\nوإلا:\n    اطبع(2)\nوإلا_إذا س > 1:\n    اطبع(3)', "خطأ نحوي: لا تأتي 'وإلا_إذا' بعد 'وإلا': اجعل 'وإلا' آخر الأجزاء"],
  ['أوقف', "خطأ نحوي: 'أوقف' تستخدم داخل حلقة فقط"],
  ['أكمل', "خطأ نحوي: 'أكمل' تستخدم داخل حلقة فقط"],
  ['5 = س', 'خطأ نحوي: لا يمكن إعطاء قيمة لقيمة ثابتة: اكتب اسم المتغير أولا، ثم =، ثم القيمة'],
  ['ل = []\nل.إزالة()', 'خطأ في الفهرس: لا يوجد عنصر في هذا الموقع لإزالته: القائمة فارغة أو الموقع خارج حدودها'],
  ['ل = ["علي"]\nل.حذف("منى")', 'خطأ في القيمة: القيمة منى ليست في القائمة'],
  ['ل = [1]\nل.اضافة(2)', "خطأ في الخاصية: الكائن من نوع 'قائمة' ليس له خاصية 'اضافة'. هل تقصد `إضافة`؟"],
  ['اطبع["مرحبا"]', 'خطأ في النوع: لا تستخدم الأقواس المربعة [ ] مع دالة: استدعها بالأقواس ( )'],
];

// The terminal's error lines after a press of the Run button.
const runForErrors = (page, code) => page.evaluate(async (text) => {
  window._editorInstance.setValue(text);
  const button = document.getElementById('run-terminal-btn');
  button.click();
  await new Promise((resolve) => { setTimeout(resolve, 0); });
  while (button.classList.contains('loading')) await new Promise((resolve) => { setTimeout(resolve, 20); });
  return [...document.querySelectorAll('#terminal-content .terminal-line.error')].map((el) => el.textContent);
}, code);

test('the course\'s own mistakes are reported in Arabic sentences', async () => {
  for (const [code, expected] of programs) {
    const lines = await runForErrors(page, code);
    assert.equal(lines.at(-1), expected, code);
  }
});

test('every mistake a lesson names: its whole report, wholly Arabic, through the Run button', async () => {
  for (const [code, expected] of COURSE_ERROR_REPORTS) {
    const lines = await runForErrors(page, code);
    const located = expected.length > 1;
    assert.deepEqual(lines.filter((line) => !/^ *\^~*$/.test(line)), expected, code);
    assert.equal(lines.length, located ? expected.length + 1 : expected.length, `${code}: a caret line where the line is shown`);
  }
});

test('a report draws its back-ticked code as code, the back-ticks kept unseen; the learner\'s code line as written', async () => {
  const drawn = async (code) => {
    await runForErrors(page, code);
    return page.evaluate(() => [...document.querySelectorAll('#terminal-content .terminal-line.error')].map((line) => ({
      seen: line.innerText,
      codes: [...line.querySelectorAll('code.terminal-code')].map((el) => [el.innerText, el.textContent]),
      marks: [...line.querySelectorAll('.terminal-code-mark')].map((el) => getComputedStyle(el).display),
    })));
  };
  const attribute = await drawn('ل = [1]\nل.اضافة(2)');
  assert.deepEqual(attribute.at(-1).codes, [['إضافة', '`إضافة`']]);
  assert.deepEqual(attribute.at(-1).marks, ['none', 'none']);
  assert.equal(attribute.at(-1).seen.includes('`'), false);
  // A code line holding back-ticks is the learner's text: drawn as it stands.
  const located = await drawn('س = `ص`');
  assert.equal(located[1].seen.trim(), 'س = `ص`');
  assert.deepEqual(located[1].codes, []);
});

test('Tab in the editor types the four spaces the lessons ask for: a block typed with spaces and Tab runs', async () => {
  await page.evaluate(() => {
    window._editorInstance.setValue('');
    window._editorInstance.focus();
  });
  // One line indented by four typed spaces, the next by the Tab key.
  await page.keyboard.type('إذا 1 > 0:');
  await page.keyboard.press('Enter');
  await page.keyboard.type('    اطبع("أ")');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Tab');
  await page.keyboard.type('اطبع("ب")');
  assert.equal(await page.evaluate(() => window._editorInstance.getValue()), 'إذا 1 > 0:\n    اطبع("أ")\n    اطبع("ب")');
  const errors = await page.evaluate(async () => {
    const button = document.getElementById('run-terminal-btn');
    button.click();
    await new Promise((resolve) => { setTimeout(resolve, 0); });
    while (button.classList.contains('loading')) await new Promise((resolve) => { setTimeout(resolve, 20); });
    return [...document.querySelectorAll('#terminal-content .terminal-line.error')].map((el) => el.textContent);
  });
  assert.deepEqual(errors, []);
  // Lines selected: each indented by one level of four spaces.
  await page.evaluate(() => {
    window._editorInstance.setValue('اطبع(1)\nاطبع(2)');
    window._editorInstance.execCommand('selectAll');
  });
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => window._editorInstance.getValue()), '    اطبع(1)\n    اطبع(2)');
});
