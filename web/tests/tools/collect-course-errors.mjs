// Runs every program the course shows as a mistake (the bug code of the fix questions, every
// code option, the code of the bullets under each lesson's heading of mistakes, and a few
// mistakes the lessons describe in words) through the real runner in the built page, and
// prints each interpreter message with the Arabic the learner sees, the untranslated ones
// first. Needs build/web:
//   node web/tests/tools/collect-course-errors.mjs
import { test } from 'node:test';
import { startSession } from '../support/harness.mjs';
import { openRunnerPage } from '../support/runner-page.mjs';
import { LESSONS } from '../../src/learning/catalogue.js';

// Mistakes the lessons describe in words rather than show as code.
const DESCRIBED = [
  ['l02', 'اطبع("العدد:"، 42)'],
  ['l12', 'س = 5\nإذا س = 5:\n    اطبع(س)'],
  ['l12', 'س = 5\nإذا س > 3\n    اطبع(س)'],
  ['l12', 'س = 5\nإذا س > 3:\nاطبع(س)'],
  ['l13', 'س = 5\nإذا س > 3:\n    اطبع(1)\nوإلا:\nاطبع(2)'],
  ['l14', 'س = 5\nإذا س > 3:\n    اطبع(1)\nوإلا:\n    اطبع(2)\nوإلا_إذا س > 1:\n    اطبع(3)'],
  ['l14', 'س = 5\nإذا س > 3:\n    اطبع(1)\nوإلا إذا س > 1:\n    اطبع(3)'],
  ['l16', 'لكل رقم في نطاق(3):\nاطبع(رقم)'],
  ['l17', 'أوقف'],
  ['l17', 'أكمل'],
  ['l18', 'ل = [1, 2]\nاطبع(ل[5])'],
  ['l19', 'ل = []\nل.إزالة()'],
  ['l19', 'ل = [1]\nل.اضافة(2)'],
  ['l19', 'ل = ["علي"]\nل.حذف("منى")'],
  ['l19', 'ل = [1]\nاطبع(ل.فهرس(5))'],
  ['l20', 'عداد = 1\nطالما عداد <= 5:\nاطبع(عداد)'],
  ['l05', '5 = س'],
  ['l09', 'ادخل() = س'],
  ['l01', 'اطبع["مرحبا"]'],
  ['l11', 'اطبع(10 => 5)'],
];

async function programs() {
  const found = [...DESCRIBED.map(([id, code]) => ({ id, where: 'described', code }))];
  for (const lesson of LESSONS) {
    (lesson.questions ?? []).forEach((q, i) => {
      if (q.bugCodeText) found.push({ id: lesson.id, where: `q${i + 1} bug`, code: q.bugCodeText });
      (q.optionsCode ?? []).forEach((code, o) => found.push({ id: lesson.id, where: `q${i + 1} option ${o}`, code }));
    });
    let warned = false;
    for (const section of lesson.sections ?? []) {
      if (section.type === 'heading') warned = section.text.includes('أخطاء');
      if (!warned || section.type === 'heading') continue;
      const pieces = section.text.split('`').filter((_, i) => i % 2 === 1);
      for (const code of pieces) found.push({ id: lesson.id, where: 'warning', code });
    }
  }
  return found;
}

// One program through the Run button, as a learner runs it: the interpreter's own record and
// the terminal's error lines.
async function runAsLearner(page, code) {
  return page.evaluate(async (text) => {
    const original = window.brython_run;
    let result = null;
    window.brython_run = (source) => {
      const answer = original(source);
      return Promise.resolve(answer).then((r) => { result = typeof r === 'string' ? JSON.parse(r) : r; return r; });
    };
    window._editorInstance.setValue(text);
    document.getElementById('run-terminal-btn').click();
    while (result === null || document.getElementById('run-terminal-btn').classList.contains('loading')) {
      await new Promise((resolve) => { setTimeout(resolve, 20); });
    }
    window.brython_run = original;
    const lines = [...document.querySelectorAll('#terminal-content .error')].map((el) => el.textContent);
    return { info: result.errorInfo ?? null, error: result.error ? String(result.error) : '', stderr: result.stderr ?? '', lines };
  }, code);
}

test('course error messages', async (t) => {
  const session = await startSession();
  t.after(() => session.close());
  const page = await openRunnerPage(t, session);
  await page.waitForFunction(() => window._editorInstance && typeof window.brython_run === 'function');
  const seen = new Map();
  for (const program of await programs()) {
    const { info, error, stderr, lines } = await runAsLearner(page, program.code);
    if (!info && !error && !stderr) continue;
    const key = info ? `${info.type}: ${info.message}` : (error || stderr);
    if (!seen.has(key)) seen.set(key, { shown: lines[lines.length - 1] ?? '', where: [] });
    seen.get(key).where.push(`${program.id} ${program.where}: ${JSON.stringify(program.code)}`);
  }
  const english = (text) => /[A-Za-z]{3,}/.test(text.replace(/U\+[0-9A-F]+/g, ''));
  const rows = [...seen.entries()].sort(([, a], [, b]) => english(b.shown) - english(a.shown));
  for (const [key, { shown, where }] of rows) {
    console.log(`${english(shown) ? 'EN ' : 'ok '} ${key}\n    → ${shown}\n    ${where.join('\n    ')}`);
  }
});
