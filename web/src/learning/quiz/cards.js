// The question card of the quiz, of any of the five kinds, and the code viewers inside it.
// A card is markup only: the quiz flow answers and judges it by the classes and ids given
// here. Every text from a record goes in as text, never as markup; where a hint or the card's
// look asks for it, escaped with its back-ticked code drawn as code.
import { findLesson } from '../catalogue.js';
import { createLessonCodeViewer, currentEditorDirection } from '../code-viewer.js';
import { OPTION_LETTERS, optionMarker, orderOptions, shuffleInPlace } from './judges.js';
import { arabicIndicDigits } from '../arabic-digits.js';
import { renderInlineCode, setCodeDirection } from '../lesson-markup.js';
import { button, element } from '../dom.js';

export { shuffleInPlace };

const KINDS = {
  tf: { label: 'صح / خطأ', colour: '#4ade80' },
  mcq: { label: 'اختيار متعدد', colour: '#4fc3f7' },
  fill: { label: 'أكمل الكود', colour: '#fbbf24' },
  fix: { label: 'أصلح الخطأ', colour: '#f87171' },
  drag: { label: 'سحب وإفلات', colour: '#a78bfa' },
};

// The fix editor of each quiz slide's fix host, where the flow's judge and reset read it.
const fixEditors = new WeakMap();

export function fixEditorOf(host) {
  return host ? fixEditors.get(host) ?? null : null;
}

// Plain-text editing keeps pasted markup out; where the value is unknown, a paste handler
// inserts the clipboard's plain text instead.
export function setBlankEditable(blank, editable) {
  if (!editable) {
    blank.contentEditable = 'false';
    return;
  }
  try {
    blank.contentEditable = 'plaintext-only';
  } catch {
    // An engine without the value refuses it.
  }
  if (blank.contentEditable === 'plaintext-only') return;
  blank.contentEditable = 'true';
  if (blank.dataset.plainPaste) return;
  blank.dataset.plainPaste = '1';
  blank.addEventListener('paste', (event) => {
    event.preventDefault();
    const text = event.clipboardData?.getData('text/plain') ?? '';
    if (!document.execCommand('insertText', false, text)) blank.textContent += text;
  });
}

// How a card draws its record. The quiz's look is the default; the exercises manager passes
// its own (see exercises/bank-lesson-view.js), the same card with other labels and rules.
export const QUIZ_LOOK = Object.freeze({
  labels: {}, // kind → its label, where it differs from KINDS
  // The numbers of one line, as the card writes them: all in Arabic-Indic digits, so that a
  // counter never mixes two kinds ("سؤال ١٠ من ١٢").
  numerals: (numbers) => numbers.map(arabicIndicDigits),
  inlineCode: false, // option and fragment texts with back-ticked code drawn as code
  trueFalseCaptions: ['✓ العبارة صحيحة لهذا السؤال', '✗ العبارة خاطئة لهذا السؤال'],
  markers: OPTION_LETTERS,
  optionsFirst: false, // `options` before `optionsCode`, all shown as text
  blankByIndex: false, // every code part shown, the blank before the part at `fillIndex`
  blankHint: () => 'اكتب الإجابة هنا',
  fillReset: '↺ إعادة',
  zonePerFragment: false, // one drop zone per fragment rather than per answer entry
});

// A record's text as the card's look draws it: as text, or with its back-ticked code as code.
function textOf(tag, className, text, look) {
  const node = element(tag, className);
  if (look.inlineCode) node.innerHTML = renderInlineCode(String(text ?? ''));
  else node.textContent = String(text ?? '');
  return node;
}

function trueFalseArea(question, look) {
  const row = element('div', 'edu-tf-buttons');
  const [yesCaption, noCaption] = look.trueFalseCaptions;
  const yes = button('edu-tf-btn edu-tf-true-btn', question.trueLabel || yesCaption);
  yes.dataset.val = 'true';
  const no = button('edu-tf-btn edu-tf-false-btn', question.falseLabel || noCaption);
  no.dataset.val = 'false';
  row.append(yes, no);
  return row;
}

function choiceArea(question, look) {
  const list = element('div', 'edu-exercise-options');
  const record = look.optionsFirst && Array.isArray(question.options) ? { ...question, optionsCode: undefined } : question;
  orderOptions(record).forEach((option, position) => {
    const btn = button('edu-option-btn');
    btn.dataset.idx = String(option.index);
    btn.dataset.correct = String(option.correct);
    btn.append(element('span', 'edu-option-marker', optionMarker(position, (n) => look.numerals([n])[0], look.markers)));
    if (option.isCode && !look.optionsFirst) {
      const host = element('div', 'edu-opt-code-wrap codemirror-wrapper');
      host.dataset.origIdx = String(option.index);
      btn.append(host);
    } else {
      btn.append(textOf('span', '', option.text, look));
    }
    list.append(btn);
  });
  return list;
}

// The code line's parts in order, with the blank where the look puts it: after the first part
// and before the second (the quiz), or before the part at `fillIndex` (none when no part has it).
function fillLine(question, blank, look) {
  const parts = Array.isArray(question.codeParts) && question.codeParts.length ? question.codeParts : [''];
  const text = (part) => document.createTextNode(String(part ?? ''));
  if (!look.blankByIndex) return [text(parts[0]), blank, ...(parts.length > 1 ? [text(parts[1])] : [])];
  return parts.flatMap((part, position) => (position === question.fillIndex ? [blank, text(part)] : [text(part)]));
}

function fillArea(question, look) {
  const line = element('div', 'edu-fill-code-wrap');
  // A line drawn while the editor reads left to right starts so, as a viewer made then does.
  line.classList.toggle('ltr-dir', currentEditorDirection() === 'ltr');
  const blank = element('span', 'edu-fill-blank');
  blank.spellcheck = false;
  blank.dataset.ph = look.blankHint(question);
  blank.setAttribute('role', 'textbox');
  blank.setAttribute('aria-label', 'الفراغ');
  setBlankEditable(blank, true);
  line.append(...fillLine(question, blank, look));
  const actions = element('div', 'edu-actions-row');
  actions.append(button('edu-header-btn edu-fill-check-btn', '✓ تحقق'), button('edu-header-btn edu-fill-reset-btn', look.fillReset));
  return [line, actions];
}

function fixArea(question) {
  const host = element('div', 'edu-fix-code-wrap codemirror-wrapper');
  // The hint's back-ticked code is drawn as code.
  const hint = element('div', 'edu-task-hint');
  hint.innerHTML = renderInlineCode(question.fixHint ? `💡 ${question.fixHint}` : '💡');
  const actions = element('div', 'edu-actions-row');
  actions.append(
    button('edu-header-btn edu-primary edu-fix-check-btn', '✓ تحقق من الحل'),
    button('edu-header-btn edu-fix-reset-btn', '↺ إعادة الكود'),
  );
  return [host, hint, actions];
}

function dragArea(question, index, look) {
  const slots = element('div', 'edu-code-slots');
  slots.id = `edu-drag-slots-${index}`;
  const list = (value) => (Array.isArray(value) ? value : []);
  list(look.zonePerFragment ? question.fragments : question.answer).forEach((_, slot) => {
    const zone = element('span', 'edu-drop-zone', '___');
    zone.dataset.slot = String(slot);
    zone.dataset.qidx = String(index);
    slots.append(zone);
  });
  const pool = element('div', 'edu-code-frags-pool');
  pool.id = `edu-drag-pool-${index}`;
  const fragments = shuffleInPlace(list(question.fragments).slice());
  fragments.forEach((fragment, position) => {
    const chip = textOf('span', 'edu-code-frag', fragment, look);
    setCodeDirection(chip, String(fragment ?? ''));
    chip.draggable = true;
    chip.dataset.frag = String(fragment ?? '');
    chip.dataset.fi = String(position);
    chip.dataset.qidx = String(index);
    pool.append(chip);
  });
  return [slots, pool];
}

function answerArea(question, index, look) {
  switch (question.type) {
    case 'tf': return [trueFalseArea(question, look)];
    case 'mcq': return [choiceArea(question, look)];
    case 'fill': return fillArea(question, look);
    case 'fix': return fixArea(question);
    case 'drag': return dragArea(question, index, look);
    default: return [];
  }
}

// A new card for question `index` (0-based) of `total`, not yet in the page, drawn in `look`
// (the quiz's unless given).
export function buildQuestionCard(question, index, total, look = QUIZ_LOOK) {
  const kind = Object.hasOwn(KINDS, question.type) ? question.type : null;
  const card = element('div', `edu-exercise-card edu-type-${kind ?? 'mcq'}`);
  const top = element('div', 'edu-exercise-top');
  const label = element('span', 'edu-exercise-type-label', kind ? look.labels[kind] ?? KINDS[kind].label : question.type);
  label.style.color = kind ? KINDS[kind].colour : '#4fc3f7';
  const [number, count] = look.numerals([index + 1, total]);
  top.append(label, element('span', 'edu-exercise-num', `سؤال ${number} من ${count}`));
  // The question's back-ticked code is drawn as code in every look, as in its explanation.
  card.append(top, textOf('p', 'edu-exercise-question', question.q, { ...look, inlineCode: true }));
  if (question.qCode) {
    const host = element('div', 'edu-q-code-wrap codemirror-wrapper');
    host.dataset.codeOnly = '1';
    card.append(host);
  }
  card.append(...answerArea(question, index, look));
  const explanation = element('div', 'edu-answer-explanation edu-hidden');
  explanation.id = `edu-expl-${index}`;
  card.append(explanation);
  return card;
}

// Tab in a fix editor indents by the four spaces the lessons teach, never by a tab.
function indentWithSpaces(editor) {
  if (editor.somethingSelected()) editor.indentSelection('add');
  else editor.replaceSelection('    ', 'end', '+input');
}

function useSpacesForTab(editor) {
  editor.setOption('indentUnit', 4);
  editor.setOption('indentWithTabs', false);
  editor.setOption('extraKeys', { Tab: indentWithSpaces });
}

// One viewer per host, however often its slide is shown.
function claim(host) {
  if (!host || host.dataset.cmDone === '1') return false;
  host.dataset.cmDone = '1';
  return true;
}

// The viewers of the quiz slide `index` of lesson `lessonId`.
export function mountSlideCode(index, lessonId) {
  const lesson = findLesson(lessonId);
  const slide = document.querySelector(`#edu-quiz-exercises-container .edu-question-slide[data-qidx="${Number(index)}"]`);
  const question = lesson?.questions?.[index];
  if (!slide || !question) return;
  const qHost = slide.querySelector('.edu-q-code-wrap');
  if (question.qCode && claim(qHost)) createLessonCodeViewer(qHost, question.qCode);
  if (Array.isArray(question.optionsCode)) {
    slide.querySelectorAll('.edu-opt-code-wrap').forEach((host) => {
      if (claim(host)) createLessonCodeViewer(host, question.optionsCode[Number(host.dataset.origIdx)] ?? '');
    });
  }
  const fixHost = slide.querySelector('.edu-fix-code-wrap');
  if (question.type === 'fix' && claim(fixHost)) {
    const editor = createLessonCodeViewer(fixHost, question.bugCodeText ?? '', true);
    if (editor) {
      useSpacesForTab(editor);
      fixEditors.set(fixHost, editor);
    }
  }
}

function viewerOrText(host, text, readOnly) {
  const editor = createLessonCodeViewer(host, { value: text, readOnly });
  if (!editor && !host.querySelector('pre')) {
    const pre = element('pre', 'edu-code-fallback', text);
    host.append(pre);
  }
  return editor;
}

// The viewers of a standalone card; called once, right after the card is built.
export function mountQuestionCardCode(card, question) {
  if (!card || !question) return;
  const qHost = card.querySelector('.edu-q-code-wrap.codemirror-wrapper');
  if (qHost && question.qCode) viewerOrText(qHost, question.qCode, true);
  if (Array.isArray(question.optionsCode)) {
    card.querySelectorAll('.edu-opt-code-wrap').forEach((host) => {
      const text = question.optionsCode[Number(host.dataset.origIdx)];
      if (typeof text === 'string') viewerOrText(host, text, true);
    });
  }
  const fixHost = card.querySelector('.edu-fix-code-wrap');
  if (fixHost && question.bugCodeText) {
    const editor = viewerOrText(fixHost, question.bugCodeText, false);
    if (editor) useSpacesForTab(editor);
  }
}
