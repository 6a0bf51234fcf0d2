// The quiz's result card: the outcome stored and shown with its tier, the confetti of a
// perfect attempt, and the buttons that lead on (a new attempt, the next lesson or the list).
import { LESSONS } from '../catalogue.js';
import { element } from '../dom.js';
import { openView, renderView } from '../panel-views.js';
import { getLessonProgress, saveEduState } from '../progress-store.js';
import { resultTier } from './judges.js';

const CONFETTI_COLOURS = ['#4ade80', '#fbbf24', '#f87171', '#a78bfa', '#4fc3f7', '#fb923c'];

const byId = (id) => document.getElementById(id);

// Bound by every new attempt, for its lesson.
export function bindResultButtons(lessonId) {
  const retry = byId('edu-btn-retry-quiz');
  if (retry) retry.onclick = () => renderView('quiz', lessonId);
  const nextLesson = byId('edu-btn-next-lesson');
  if (!nextLesson) return;
  const position = LESSONS.findIndex((lesson) => lesson.id === lessonId);
  const following = LESSONS[position + 1];
  nextLesson.onclick = following
    ? () => openView('lesson', following.id)
    : () => openView('lessons');
}

export function showQuizResults(lessonId, right, total) {
  const progress = getLessonProgress(lessonId);
  progress.quizDone = true;
  progress.quizScore = right;
  progress.quizTotal = total;
  saveEduState();
  const tier = resultTier(right, total);
  const write = (id, text) => { const el = byId(id); if (el) el.textContent = text; };
  write('edu-qr-icon', tier.icon);
  write('edu-qr-label', tier.label);
  write('edu-qr-detail', tier.detail);
  write('edu-qr-score', `${right} / ${total}`);
  if (tier.perfect) launchConfetti();
  const isLast = LESSONS.length > 0 && LESSONS[LESSONS.length - 1].id === lessonId;
  write('edu-btn-next-lesson', isLast ? 'عودة للقائمة' : '← الدرس التالي');
  const panel = byId('edu-quiz-result-panel');
  if (panel) {
    panel.classList.remove('edu-hidden');
    panel.scrollIntoView({ behavior: 'smooth', block: 'nearest' });
  }
  if (tier.perfect) setTimeout(launchConfetti, 300);
}

export function launchConfetti() {
  const area = (byId('ai-content') ?? document.body).getBoundingClientRect();
  for (let n = 0; n < 80; n += 1) {
    const piece = element('div', 'edu-confetti-piece');
    const side = 6 + Math.random() * 8;
    Object.assign(piece.style, {
      position: 'fixed',
      top: `${area.top + Math.random() * area.height * 0.3}px`,
      left: `${area.left + Math.random() * area.width}px`,
      width: `${side}px`,
      height: `${side}px`,
      background: CONFETTI_COLOURS[Math.floor(Math.random() * CONFETTI_COLOURS.length)],
      borderRadius: Math.random() > 0.5 ? '50%' : '2px',
      pointerEvents: 'none',
      zIndex: '9999',
      animation: `eduConfettiFall ${0.8 + Math.random() * 1.8}s ease-in ${Math.random() * 0.6}s forwards`,
    });
    piece.addEventListener('animationend', () => piece.remove());
    document.body.append(piece);
  }
}
