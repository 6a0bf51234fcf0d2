// The card of one random exercise: a task with its steps revealed one at a time, or a quiz
// question card, under a header with the lesson's title and a level badge. Texts from bank
// files go into the page as text; step texts through renderInlineCode, which escapes them.
import { buildQuestionCard, mountQuestionCardCode } from '../quiz/cards.js';
import { renderInlineCode } from '../lesson-markup.js';
import { button, element } from '../dom.js';

const LOOKS = {
  task: { icon: '✅', background: 'rgba(74,222,128,.12)', colour: '#4ade80', badge: 'edu-badge edu-badge-green' },
  question: { icon: '🎯', background: 'rgba(251,191,36,.12)', colour: '#fbbf24', badge: 'edu-badge edu-badge-yellow' },
};

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

function header(kind, title, badge) {
  const look = LOOKS[kind];
  const head = element('div', 'edu-section-header');
  const titleRow = element('div', 'edu-section-title');
  const icon = element('div', 'edu-section-icon', look.icon);
  icon.style.background = look.background;
  icon.style.color = look.colour;
  titleRow.append(icon, element('span', '', title));
  head.append(titleRow, element('span', look.badge, badge));
  return head;
}

const log = (...parts) => console.log('[EDU-TASK]', ...parts);

// Step k revealed: the later steps hidden, the others shown, k the active one.
function taskCardBody(item) {
  const steps = Array.isArray(item.steps) ? item.steps : [];
  const n = steps.length;
  const list = element('ul', 'edu-task-list');
  const group = element('li', 'edu-task-group');
  const head = element('div', 'edu-task-group-header');
  const info = element('div', 'edu-task-info');
  const title = element('div', 'edu-task-group-title');
  title.append(element('b', '', item.lessonTitle ?? ''), document.createTextNode(` | ${item.title ?? ''}`));
  const stepBadge = element('span', 'edu-badge edu-badge-green', `0 / ${n}`);
  info.append(title, stepBadge);
  const controls = element('div', 'edu-task-controls');
  const start = button('edu-task-start', 'ابدأ المهمة');
  const reset = button('edu-task-reset', '⟳', 'إعادة المحاولة للمهمة');
  const fold = button('edu-task-toggle is-open', '▾', 'طي/فتح المهمة');
  controls.append(start, reset, fold);
  head.append(info, element('div', 'edu-task-spacer'), controls);
  const body = element('div', 'edu-task-group-body');
  const items = steps.map((step, index) => {
    const stepItem = element('div', 'edu-task-item edu-hidden');
    stepItem.dataset.stepIdx = String(index);
    const text = element('span', 'edu-task-text');
    text.innerHTML = renderInlineCode(typeof step === 'string' ? step : step?.text ?? '');
    stepItem.append(element('span', 'edu-task-check'), text);
    body.append(stepItem);
    return stepItem;
  });
  group.append(head, body);
  list.append(group);

  let current = 0;
  function reveal(k) {
    items.forEach((stepItem, index) => {
      stepItem.classList.toggle('edu-hidden', index > k);
      stepItem.classList.toggle('edu-active', index === k);
      stepItem.classList.toggle('edu-step-reveal', index === k);
    });
    current = Math.min(k, n - 1);
    stepBadge.textContent = `${current + 1} / ${n}`;
    log('reveal', current);
  }
  start.addEventListener('click', () => {
    start.classList.add('edu-hidden');
    log('start');
    reveal(0);
  });
  items.forEach((stepItem, index) => stepItem.addEventListener('click', () => {
    if (index !== current || stepItem.classList.contains('edu-hidden')) return;
    stepItem.classList.add('edu-completed');
    stepItem.querySelector('.edu-task-check').classList.add('done');
    log('step done', index);
    if (index < n - 1) reveal(index + 1);
  }));
  reset.addEventListener('click', () => {
    start.classList.remove('edu-hidden');
    items.forEach((stepItem) => {
      stepItem.classList.add('edu-hidden');
      stepItem.classList.remove('edu-completed');
      stepItem.querySelector('.edu-task-check').classList.remove('done');
    });
    log('reset');
  });
  fold.addEventListener('click', () => {
    body.classList.toggle('edu-hidden');
    fold.classList.toggle('is-open');
    log('fold', fold.classList.contains('is-open') ? 'open' : 'closed');
  });
  return list;
}

// A quiz card's ids would repeat those of the quiz's own slides: the explanation and the drag
// rows of card `index` take the names ownId gives their part ('expl', 'drag-slots', 'drag-pool').
export function renameQuizIds(card, index, ownId) {
  for (const part of ['expl', 'drag-slots', 'drag-pool']) {
    const el = card.querySelector(`#edu-${part}-${index}`);
    if (el) el.id = ownId(part);
  }
}

// The card, and what to do once it is in the page (mount the question's code viewers).
export function buildExerciseCard(item) {
  const card = element('div', 'edu-section-card');
  let mount = () => {};
  if (item?.kind === 'task') {
    card.append(header('task', item.title || item.lessonTitle || 'المهام', item.level || 'سهل'), taskCardBody(item));
  } else if (item?.kind === 'question' && isRecord(item.question)) {
    const { question } = item;
    card.append(header('question', item.lessonTitle || 'تمرين سريع', question.difficulty || item.level || 'سهل'));
    const questionCard = buildQuestionCard(question, 0, 1);
    questionCard.classList.add('edu-exercise-card');
    renameQuizIds(questionCard, 0, (part) => `edu-exercise-${part}`);
    card.append(questionCard);
    mount = () => mountQuestionCardCode(questionCard, question);
  } else {
    card.append(document.createTextNode('لا توجد بيانات كافية للتمرين.'));
  }
  return { card, mount };
}
