// Helpers for the missions' page tests: the whole page with its real editor, translator and
// runner; a lesson's missions opened the learner's way; runs through the Run button with the
// input() prompts answered; and what the learner sees and what is stored, as plain data.
import { openPage } from './harness.mjs';
import { PATIENT_LIMITS } from './runner-page.mjs';

// Counts the clean runs the learning system hears of, keeping the real hook.
function countCleanRuns() {
  window.__cleanRuns = 0;
  let hook;
  Object.defineProperty(window, 'eduOnRun', {
    configurable: true,
    get: () => (hook ? () => { window.__cleanRuns += 1; hook(); } : undefined),
    set: (value) => { hook = value; },
  });
}

// options.initScripts: more scripts to run before the page's own.
export async function openMissionsPage(t, session, { initScripts = [] } = {}) {
  const page = await openPage(t, session, {
    open: false,
    initScripts: [`window.__runnerTestLimits = ${JSON.stringify(PATIENT_LIMITS)};`, countCleanRuns, ...initScripts],
  });
  // input() answers, taken in order by the prompts of the runs that follow.
  page.answers = [];
  page.prompts = [];
  page.on('dialog', async (dialog) => {
    page.prompts.push(dialog.message());
    if (dialog.type() === 'prompt') await dialog.accept(String(page.answers.shift() ?? ''));
    else await dialog.dismiss();
  });
  await page.goto(session.url('/index.html'), { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction(() => window._editorInstance !== undefined);
  return page;
}

// From the welcome view: the lessons list, the lesson's card, then its missions button.
export async function openLessonMissions(page, lessonId) {
  await page.evaluate((id) => {
    window.__edu_assistant__.renderLessonDetail(id);
    window.showEduView('lesson');
  }, lessonId);
  await page.click('#edu-btn-go-tasks');
}

// Replaces the whole editor text (one edit, as a paste would).
export function setProgram(page, code) {
  return page.evaluate((text) => window._editorInstance.setValue(text), code);
}

// Presses Run, answers the prompts with the given texts, and waits for the outcome; true
// when the run was clean (the learning system heard of it).
export async function runProgram(page, answers = []) {
  const before = await page.evaluate(() => window.__cleanRuns);
  page.answers = [...answers];
  await page.waitForFunction(() => !document.getElementById('run-terminal-btn').disabled);
  await page.click('#run-terminal-btn');
  await page.waitForFunction(() => !document.getElementById('run-terminal-btn').classList.contains('loading'), null, { timeout: 120000 });
  const after = await page.evaluate(() => window.__cleanRuns);
  return after === before + 1;
}

export function terminalText(page) {
  return page.evaluate(() => document.getElementById('terminal-content').textContent);
}

// The stored progress of a lesson and the stored points.
export function stored(page, lessonId) {
  return page.evaluate((id) => {
    const state = JSON.parse(localStorage.getItem('edu-assistant-v1') ?? '{}');
    const points = JSON.parse(localStorage.getItem('learning-points-system') ?? '{}');
    return {
      progress: state.lessonProgress?.[id] ?? null,
      total: points.totalPoints ?? 0,
      history: points.history ?? [],
      shownScore: document.getElementById('edu-stat-score')?.textContent ?? null,
    };
  }, lessonId);
}

// The missions view as the learner sees it.
export function missionView(page) {
  return page.evaluate(() => {
    const view = document.getElementById('edu-view-tasks');
    const group = view.querySelector('.edu-task-group');
    const nav = view.querySelector('.edu-task-nav');
    const [previous, next] = nav ? [...nav.querySelectorAll('button')] : [];
    return {
      shown: !view.classList.contains('edu-hidden') && view.style.display !== 'none',
      title: group?.querySelector('.edu-task-group-title')?.textContent ?? null,
      bold: group?.querySelector('.edu-task-group-title strong')?.textContent ?? null,
      badge: group?.querySelector('.edu-task-info .edu-badge')?.textContent ?? null,
      locked: group?.querySelector('.edu-task-group-body')?.classList.contains('edu-locked') ?? null,
      startShown: group ? group.querySelector('.edu-task-start').style.display !== 'none' : null,
      steps: group ? [...group.querySelectorAll('.edu-task-item')].map((item) => ({
        text: item.querySelector('.edu-task-text').textContent,
        done: item.classList.contains('edu-done'),
        check: item.querySelector('.edu-task-check').textContent,
        hidden: item.classList.contains('edu-step-hidden'),
        active: item.classList.contains('edu-active'),
      })) : [],
      previousShown: previous ? previous.style.display !== 'none' : null,
      nextText: next?.textContent ?? null,
      nextDisabled: next?.disabled ?? null,
      navCards: view.querySelectorAll('.edu-task-nav-card').length,
      lessonBadge: document.getElementById('edu-tasks-badge').textContent,
      percent: document.getElementById('edu-tasks-progress-label').textContent,
      bar: document.getElementById('edu-tasks-progress-fill').style.width,
      hint: document.getElementById('edu-tasks-hint').textContent,
    };
  });
}

export const isShown = (page, id) => page.evaluate((viewId) => {
  const view = document.getElementById(viewId);
  return !view.classList.contains('edu-hidden') && view.style.display !== 'none';
}, id);

export async function pressStart(page) {
  await page.click('#edu-view-tasks .edu-task-start');
}

export async function pressNext(page) {
  await page.click('#edu-view-tasks .edu-task-nav button:last-child');
}
