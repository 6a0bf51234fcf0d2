// The explanation block of a lesson page, as page markup: from the lesson's sections, or from
// the older form, a list of explanation lines.
import { highlightCodeLine, renderInlineCode } from './lesson-markup.js';

const HEADING_MARKS = ['💡', '📌', '🔍', '⚠️'];
const INTRO_STYLE = 'color: var(--text-primary); font-size: calc(13px * var(--zoom,1))';

const paragraph = (cls, markup, style) => `<p class="${cls}"${style ? ` style="${style}"` : ''}>${markup}</p>`;

// A bullet's leading "•" is dropped, with the blanks around the rest.
function bulletText(text) {
  return text.startsWith('•') ? text.slice(1).trim() : text;
}

function renderSection(section) {
  const text = String(section?.text ?? '');
  switch (section?.type) {
    case 'intro': return paragraph('edu-expl-line', renderInlineCode(text), INTRO_STYLE);
    case 'heading': return paragraph('edu-expl-heading', renderInlineCode(text));
    case 'code': return `<pre class="edu-expl-code-block">${text.split('\n').map(highlightCodeLine).join('\n')}</pre>`;
    case 'bullet': return paragraph('edu-expl-bullet', renderInlineCode(bulletText(text)));
    default: return paragraph('edu-expl-line', renderInlineCode(text));
  }
}

function renderExplanationLine(line) {
  const text = String(line ?? '');
  if (text.trim() === '') return '';
  if (HEADING_MARKS.some((mark) => text.startsWith(mark))) return paragraph('edu-expl-heading', renderInlineCode(text));
  if (text.startsWith('•')) return paragraph('edu-expl-bullet', renderInlineCode(bulletText(text)));
  return paragraph('edu-expl-line', renderInlineCode(text));
}

const block = (inner) => `<h4 class="edu-sub-title">📖 شرح الدرس</h4><div class="edu-explanation-box">${inner}</div><div class="edu-divider"></div>`;

// The empty text for a lesson with neither sections nor explanation lines.
export function renderLessonExplanation(lesson) {
  if (Array.isArray(lesson?.sections) && lesson.sections.length > 0) return block(lesson.sections.map(renderSection).join(''));
  if (Array.isArray(lesson?.explanation) && lesson.explanation.length > 0) return block(lesson.explanation.map(renderExplanationLine).join(''));
  return '';
}
