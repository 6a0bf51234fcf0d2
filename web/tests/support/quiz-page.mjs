// Page-test helpers for the quiz: a page whose lesson catalogue may be a fixture, the quiz of
// a lesson opened as the missions view opens it, and a driver that answers one question
// right from its record (never from the card's own verdict attributes).
import { openLearningPage } from './fixture-catalogue.mjs';

// Opens the page (with a fixture catalogue from support/catalogues/ when one is named) once
// the learning panel has published its operations.
export async function openQuizPage(t, session, { catalogue = null, ...options } = {}) {
  const page = await openLearningPage(t, session, { catalogue, interpreter: false, ...options });
  await page.waitForFunction(() => typeof window.__edu_assistant__?.renderQuiz === 'function');
  return page;
}

// The quiz view with a new attempt of the lesson, as the last mission's button opens it.
export async function showQuiz(page, lessonId) {
  await page.evaluate((id) => {
    window.showEduView('quiz');
    window.__edu_assistant__.renderQuiz(id);
  }, lessonId);
  await page.locator('.edu-question-slide[data-qidx="0"].edu-active').waitFor();
}

export const slide = (page, i) => page.locator(`#edu-quiz-exercises-container .edu-question-slide[data-qidx="${i}"]`);

// The stored points total.
export function storedPoints(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('learning-points-system') ?? '{}').totalPoints ?? 0);
}

// Waits until the slide's code hosts hold their viewers.
async function viewersMounted(page, i) {
  await page.waitForFunction((index) => {
    const s = document.querySelector(`#edu-quiz-exercises-container .edu-question-slide[data-qidx="${index}"]`);
    const hosts = [...s.querySelectorAll('.codemirror-wrapper')];
    return hosts.every((host) => host.dataset.cmDone === '1' && host.querySelector('.CodeMirror'));
  }, i);
}

// Types the code into the fix editor of question i (its slide shown) and presses its check.
export async function checkFix(page, i, code) {
  const s = slide(page, i);
  await viewersMounted(page, i);
  await s.evaluate((el, text) => el.querySelector('.edu-fix-code-wrap .CodeMirror').CodeMirror.setValue(text), code);
  await s.locator('.edu-fix-check-btn').click();
}

// Answers question i (its slide shown) right, deriving the answer from the record, and waits
// until the card is closed.
export async function answerRight(page, question, i) {
  const s = slide(page, i);
  await viewersMounted(page, i);
  switch (question.type) {
    case 'tf':
      await s.locator(question.answer === true || question.answer === 'true' ? '.edu-tf-true-btn' : '.edu-tf-false-btn').click();
      break;
    case 'mcq': {
      const rightText = (question.optionsCode ?? question.options)[question.answer];
      const position = await s.evaluate((el, { text, isCode }) => [...el.querySelectorAll('.edu-option-btn')].findIndex((btn) => (isCode
        ? btn.querySelector('.CodeMirror').CodeMirror.getValue() === text
        : btn.querySelector('span:not(.edu-option-marker)').textContent === text)), { text: rightText, isCode: Array.isArray(question.optionsCode) });
      if (position < 0) throw new Error(`question ${i}: no option shows ${rightText}`);
      await s.locator('.edu-option-btn').nth(position).locator('.edu-option-marker').click();
      break;
    }
    case 'fill':
      await s.locator('.edu-fill-blank').click();
      await page.keyboard.type(question.expectedFill);
      await s.locator('.edu-fill-check-btn').click();
      break;
    case 'fix':
      await checkFix(page, i, question.fixAnswer);
      break;
    case 'drag':
      for (const piece of question.answer) {
        const position = await s.evaluate((el, text) => [...el.querySelectorAll('.edu-code-frag')]
          .findIndex((chip) => !chip.classList.contains('edu-placed') && chip.dataset.frag === text), piece);
        if (position < 0) throw new Error(`question ${i}: no free chip ${JSON.stringify(piece)}`);
        await s.locator('.edu-code-frag').nth(position).click();
      }
      break;
    default:
      throw new Error(`question ${i}: no way to answer ${question.type}`);
  }
  await s.locator('.edu-exercise-card.edu-completed').waitFor({ state: 'attached' });
}

// The next slide through the next button.
export async function nextSlide(page, i) {
  await page.locator('#edu-btn-q-next').click();
  await slide(page, i + 1).locator('xpath=self::*[contains(@class, "edu-active")]').waitFor();
}

// Answers every question of the lesson right, slide by slide, and finishes the quiz.
export async function finishAllRight(page, lesson) {
  for (const [i, question] of lesson.questions.entries()) {
    await answerRight(page, question, i);
    if (i < lesson.questions.length - 1) await nextSlide(page, i);
  }
  await page.locator('#edu-btn-q-next.edu-primary').click();
  await page.locator('#edu-quiz-result-panel:not(.edu-hidden)').waitFor();
}
