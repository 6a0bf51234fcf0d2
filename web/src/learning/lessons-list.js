// The lessons list: one card per lesson of the catalogue with its lock, its completion and
// its progress, and the totals above it. Rebuilt whole at every call; record texts go into
// the page as text.
import { LESSONS } from './catalogue.js';
import { isLessonDone, isLessonLocked, lessonPercent, percentOf } from './lesson-status.js';
import { openView } from './panel-views.js';
import { getLessonProgress } from './progress-store.js';
import { toArabicIndicNumber } from './arabic-digits.js';
import { element } from './dom.js';

const DONE_GREEN = '#4ade80';

function lessonCard(lesson, index, done, locked) {
  const card = element('div', 'edu-lesson-card');
  card.classList.toggle('edu-done', done);
  card.classList.toggle('edu-locked', locked);
  const number = locked ? '🔒' : done ? '✓' : String(toArabicIndicNumber(index + 1));
  card.append(element('div', 'edu-lesson-num', number));

  const info = element('div', 'edu-lesson-info');
  info.append(element('div', 'edu-lesson-name', `${lesson.icon ?? ''} ${lesson.title ?? ''}`));
  const meta = element('div', 'edu-lesson-meta', `${lesson.points ?? ''} نقطة · ${lesson.minutes ?? ''} دقائق · ${lesson.level ?? ''}`);
  if (done) {
    meta.append(' · ');
    const mark = element('span', null, 'مكتمل ✓');
    mark.style.color = DONE_GREEN;
    meta.append(mark);
  }
  info.append(meta);
  card.append(info);

  const bar = element('div', 'edu-lesson-progress-bar');
  const fill = element('div', 'edu-lesson-progress-fill');
  fill.style.width = `${lessonPercent(lesson, getLessonProgress(lesson.id))}%`;
  bar.append(fill);
  card.append(bar);

  if (!locked) {
    card.addEventListener('click', () => openView('lesson', lesson.id));
  }
  return card;
}

export function renderLessonsList() {
  const host = document.getElementById('edu-lessons-list-container');
  if (!host) return;
  host.replaceChildren();
  let doneCount = 0;
  LESSONS.forEach((lesson, index) => {
    const done = isLessonDone(getLessonProgress(lesson.id));
    if (done) doneCount += 1;
    const locked = isLessonLocked(LESSONS, index, getLessonProgress);
    host.append(lessonCard(lesson, index, done, locked));
  });

  const overall = percentOf(doneCount, LESSONS.length);
  const fill = document.getElementById('edu-lessons-progress-fill');
  if (fill) fill.style.width = `${overall}%`;
  const label = document.getElementById('edu-lessons-progress-label');
  if (label) label.textContent = `${overall}%`;
  const badge = document.getElementById('edu-lessons-progress-badge');
  if (badge) badge.textContent = `${doneCount} / ${LESSONS.length}`;
  const count = document.getElementById('edu-stat-lessons');
  if (count) count.textContent = String(LESSONS.length);
}

export const lessonsView = { name: 'lessons', render: renderLessonsList };
