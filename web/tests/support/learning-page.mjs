// Readings of the learning panel for page tests: which views are shown, the lessons list's
// cards, and the lesson page's model-code viewer once it exists.

// Names of the views shown now: no edu-hidden and no inline display of none.
export function shownViews(page) {
  return page.evaluate(() => [...document.querySelectorAll('#ai-content > .edu-page-scroll')]
    .filter((view) => !view.classList.contains('edu-hidden') && view.style.display !== 'none')
    .map((view) => view.id.replace('edu-view-', '')));
}

// Every view is either shown (neither mark) or hidden (both marks), never half of each.
export function viewMarks(page) {
  return page.evaluate(() => [...document.querySelectorAll('#ai-content > .edu-page-scroll')]
    .map((view) => `${view.id.replace('edu-view-', '')}:${view.classList.contains('edu-hidden') ? 'class' : ''}${view.style.display === 'none' ? '+none' : ''}`));
}

export function lessonCards(page) {
  return page.evaluate(() => [...document.querySelectorAll('#edu-lessons-list-container > .edu-lesson-card')].map((card) => ({
    num: card.querySelector('.edu-lesson-num').textContent,
    name: card.querySelector('.edu-lesson-name').textContent,
    meta: card.querySelector('.edu-lesson-meta').textContent,
    green: card.querySelector('.edu-lesson-meta span')?.style.color ?? null,
    classes: [...card.classList].filter((c) => c !== 'edu-lesson-card').sort(),
    fill: card.querySelector('.edu-lesson-progress-fill').style.width,
  })));
}

export function listTotals(page) {
  return page.evaluate(() => ({
    badge: document.getElementById('edu-lessons-progress-badge').textContent,
    label: document.getElementById('edu-lessons-progress-label').textContent,
    fill: document.getElementById('edu-lessons-progress-fill').style.width,
    count: document.getElementById('edu-stat-lessons').textContent,
  }));
}

// Waits until the lesson page of lessonId holds its code viewer (or its plain fallback).
export async function waitForModelCode(page, lessonId) {
  await page.waitForFunction((id) => {
    const host = document.getElementById(`edu-code-example-${id}`);
    return host && host.hasAttribute('data-cm-done') && host.querySelector('.CodeMirror, .edu-code-fallback');
  }, lessonId);
}

// A click through the element's own click(), so the panel does not scroll the target into view.
export function clickInPage(page, selector) {
  return page.evaluate((s) => document.querySelector(s).click(), selector);
}

// The start-up makes the first lesson current when none is stored; this sets it back to none,
// for tests of a panel without one (needs eduState exported).
export function clearCurrentLesson(page) {
  return page.evaluate(() => { window.__appExports.eduState.currentLessonId = null; });
}
