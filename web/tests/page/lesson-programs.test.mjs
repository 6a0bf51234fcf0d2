// Every lesson's programs through the real translator and the real runner in chromium: the
// model program, the code sections its test data lists as runnable, every fix question's
// answer and the other fixes the quiz accepts, and every question fact, each compared with
// the exact output the test data records (the runner's stdout, every line end included), and
// the mistakes its warnings name, each of which must stop with an error. A lesson without test data fails.
import assert from 'node:assert/strict';
import { LESSONS } from '../../src/learning/catalogue.js';
import { translateArabicPython } from '../../src/language/translator.js';
import { before, describe, sharedPage, test } from '../support/harness.mjs';
import { openRunnerPage, run } from '../support/runner-page.mjs';
import { loadTestFacts, testFactsName } from '../../../scripts/lessons/lesson-parts.mjs';
import { FIX_FORMS } from '../support/quiz-fix-forms.mjs';


// One page for the whole file: the interpreter loads once.
let page;
sharedPage(async (t, session) => { page = await openRunnerPage(t, session); });

// Runs the learner's code as the Run action does (translated, then brython_run), answering
// input() through the page's prompt with the given answers in order.
async function runLesson(code, input = []) {
  const answers = [...input];
  const prompts = [];
  page.answerDialog = async (dialog) => {
    if (dialog.type() !== 'prompt') return dialog.dismiss();
    prompts.push(dialog.message());
    return answers.length ? dialog.accept(answers.shift()) : dialog.dismiss();
  };
  const result = await run(page, translateArabicPython(code));
  assert.equal(prompts.length, input.length, `input() asked ${prompts.length} time(s), the test data answers ${input.length}`);
  // A clean run: no error and nothing on the error stream, as the Run action counts it.
  return { ...result, ok: !result.error && !result.stderr };
}

async function assertRuns(code, expected, what) {
  const result = await runLesson(code, expected.input);
  assert.equal(result.ok, true, `${what} runs cleanly: ${result.error ?? result.stderr}`);
  assert.equal(result.stdout, expected.stdout, what);
}

for (const lesson of LESSONS) {
  describe(`lesson ${lesson.id}`, () => {
    let data;
    before(async () => {
      data = await loadTestFacts(lesson.id);
    });

    test('has test data', () => {
      assert.ok(data, `${testFactsName(lesson.id)} is missing`);
    });

    test('the model program prints what the test data records', async () => {
      assert.ok(data?.codeExample, 'no codeExample in the test data');
      await assertRuns(lesson.codeExample, data.codeExample, 'codeExample');
    });

    test('the runnable code sections print what the test data records', async () => {
      assert.ok(data, 'no test data');
      for (const [index, expected] of Object.entries(data.sections ?? {})) {
        const section = lesson.sections[index];
        assert.equal(section?.type, 'code', `sections[${index}] is a code section`);
        await assertRuns(section.text, expected, `sections[${index}]`);
      }
    });

    test('every fix answer runs and prints what the test data records', async () => {
      assert.ok(data, 'no test data');
      const fixes = lesson.questions.flatMap((question, i) => (question.type === 'fix' ? [i] : []));
      assert.deepEqual(Object.keys(data.fixAnswers ?? {}).map(Number), fixes, 'one entry per fix question');
      for (const index of fixes) {
        await assertRuns(lesson.questions[index].fixAnswer, data.fixAnswers[index], `questions[${index}].fixAnswer`);
      }
    });

    test('every fix the quiz accepts besides the model prints what the model prints', async () => {
      assert.ok(data, 'no test data');
      const accepted = lesson.questions.flatMap((question, index) => [
        ...(question.fixAlternatives ?? []).map((code) => ({ index, code })),
        ...(data.answers ?? []).filter((answer) => answer.question === index && answer.right && answer.code).map(({ code }) => ({ index, code })),
      ]);
      for (const { index, code } of accepted) await assertRuns(code, data.fixAnswers[index], `questions[${index}] ${JSON.stringify(code)}`);
    });

    test('every mistake a warning names stops with an error', async () => {
      assert.ok(data, 'no test data');
      for (const { section, code } of data.mistakes ?? []) {
        const result = await runLesson(code);
        assert.equal(result.ok, false, `sections[${section}]: ${JSON.stringify(code)} runs without an error`);
      }
    });

    test('the question facts hold, and decide the answers they back', async () => {
      assert.ok(data, 'no test data');
      for (const fact of data.questions ?? []) {
        const question = lesson.questions[fact.question];
        const what = `questions[${fact.question}]${fact.option === undefined ? '' : ` option ${fact.option}`}`;
        assert.ok(question, `${what} exists`);
        const code = fact.code ?? (fact.option === undefined ? question.qCode : question.optionsCode?.[fact.option]);
        assert.equal(typeof code, 'string', `${what} has code to run`);
        const result = await runLesson(code, fact.input ?? []);
        if (fact.ok !== undefined) assert.equal(result.ok, fact.ok, `${what} runs ${fact.ok ? 'cleanly' : 'with an error'}: ${result.error ?? result.stderr}`);
        if (fact.stdout !== undefined) assert.equal(result.stdout, fact.stdout, what);
        if (fact.decides === 'option') {
          assert.equal(question.options[question.answer], fact.stdout.replace(/\n$/, ''), `${what}: the right option is the output`);
        } else if (fact.decides === 'answer') {
          assert.equal(question.answer, fact.ok, `${what}: the answer is whether the code runs`);
        }
      }
    });
  });
}

// The quiz's table of the fixes a learner might give: the ones it takes print what the model
// prints; the ones it refuses print the same or otherwise, as each row says.
test('the fix forms of the quiz table run as the table says', async () => {
  for (const { lesson, question, right, refused } of FIX_FORMS) {
    const expected = (await loadTestFacts(lesson)).fixAnswers[question];
    for (const code of right) await assertRuns(code, expected, `${lesson} ${JSON.stringify(code)}`);
    for (const { code, prints, note } of refused) {
      const result = await runLesson(code, expected.input);
      const same = result.ok && result.stdout === expected.stdout;
      assert.equal(same ? 'same' : 'other', prints, `${lesson} ${note}: ${JSON.stringify(result.stdout)} ${result.error ?? ''}`);
    }
  }
});
