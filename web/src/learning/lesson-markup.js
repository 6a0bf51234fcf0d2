// Lesson texts as page markup: prose with backtick-marked inline code, the direction of a
// code fragment, and the static colouring of the code lines inside lesson explanations.
// Every helper returns page markup in which outside text is escaped.

import { operatorAt } from '../language/overlays.js';
import { escapeHtml } from './dom.js';

// Letters of the right-to-left scripts; digits and signs are neither direction.
const RTL_LETTER = /[\u05D0-\u05EA\u0620-\u064A\u066E-\u06D5\u06FA-\u06FF\u0750-\u077F\uFB1D-\uFDFF\uFE70-\uFEFC]/u;
const FIRST_LETTER = /[\p{L}]/u;

// The direction in which the editor lays out a line of this code: that of its first letter
// (as each editor line takes it), or null for a code of digits and signs alone, which the style
// sheet lays out right to left in both editor directions, as the course's Arabic lines are.
export function codeDirection(text) {
  const letter = String(text ?? '').match(FIRST_LETTER)?.[0];
  if (letter === undefined) return null;
  return RTL_LETTER.test(letter) ? 'rtl' : 'ltr';
}

// Gives a code fragment's element the direction of its text, or none for digits and signs.
export function setCodeDirection(element, text) {
  const direction = codeDirection(text);
  if (direction) element.setAttribute('dir', direction);
  else element.removeAttribute('dir');
}

function inlineCode(piece) {
  const direction = codeDirection(piece);
  return `<code class="inline-code"${direction ? ` dir="${direction}"` : ''}>${escapeHtml(piece)}</code>`;
}

// Pieces between backticks become inline code; a backtick without a partner turns the rest
// of the text into code. No other mark is read.
export function renderInlineCode(text) {
  return String(text)
    .split('`')
    .map((piece, i) => (i % 2 === 0 ? escapeHtml(piece) : inlineCode(piece)))
    .join('');
}

// The explanation blocks' own word lists, not the translator's or the editor's.
const KEYWORDS = [
  'إذا', 'وإلا_إذا', 'وإلا', 'لكل', 'طالما', 'عرف', 'أرجع', 'استورد', 'من', 'في', 'ليس', 'و', 'أو',
  'حاول', 'التقط', 'أوقف', 'أكمل', 'مرر', 'صنف', 'أنتج', 'صحيح', 'خطأ', 'لاشيء',
  'if', 'elif', 'else', 'for', 'while', 'def', 'return', 'import', 'from', 'in', 'not', 'and', 'or',
  'try', 'except', 'break', 'continue', 'pass', 'class', 'yield', 'True', 'False', 'None', 'lambda',
  'with', 'as', 'del', 'global', 'nonlocal', 'raise', 'assert',
];
// The last three are the translator's own spellings of names the lessons use.
const BUILTINS = [
  'اطبع', 'أدخل', 'نوع', 'طول', 'نطاق', 'قائمة', 'مجموعة', 'قاموس', 'صحيح_رقم', 'عشري', 'نص', 'منظم',
  'مرتب', 'معكوس', 'مجموع', 'أقصى', 'أدنى', 'مطلق', 'تعداد', 'مضغوط', 'خريطة', 'فلتر',
  'print', 'input', 'type', 'len', 'range', 'list', 'dict', 'set', 'tuple', 'int', 'float', 'str',
  'bool', 'repr', 'sorted', 'reversed', 'sum', 'max', 'min', 'abs', 'enumerate', 'zip', 'map',
  'filter', 'open', 'round', 'pow', 'divmod', 'hex', 'oct', 'bin', 'ord', 'chr', 'isinstance',
  'issubclass', 'hasattr', 'getattr', 'setattr', 'delattr', 'super', 'object', 'property',
  'staticmethod', 'classmethod', 'vars', 'dir', 'id', 'help', 'callable', 'iter', 'next',
  'ادخل', 'صحيح_لـ', 'رتب',
];
export const HIGHLIGHT_KEYWORDS = Object.freeze([...KEYWORDS]);
export const HIGHLIGHT_BUILTINS = Object.freeze([...BUILTINS]);

// Longest first, so a longer word wins over its prefix.
const WORDS = [
  ...KEYWORDS.map((word) => ({ word, cls: 'cm-keyword' })),
  ...BUILTINS.map((word) => ({ word, cls: 'cm-builtin' })),
].sort((a, b) => b.word.length - a.word.length);

const SYMBOLS = new Set('()[]{},:;+-*/%=<>!&|');
const SPACER = '<span class="cm-symbol-token cm-symbol-padding">\u00a0</span>';

const isWordChar = (ch) => ch !== undefined && /[A-Za-z0-9_\u0600-\u06FF]/.test(ch);
const isDigit = (ch) => ch >= '0' && ch <= '9';
const span = (cls, text) => `<span class="${cls}">${escapeHtml(text)}</span>`;

// End of the string opened by the quote at `start`: just after its closing quote, or the
// line's end when it has none. A backslash takes the next character along.
function stringEnd(line, start) {
  const quote = line[start];
  let i = start + 1;
  while (i < line.length) {
    if (line[i] === '\\') i += 2;
    else if (line[i] === quote) return i + 1;
    else i += 1;
  }
  return line.length;
}

function wordAt(line, i) {
  if (isWordChar(line[i - 1])) return null;
  return WORDS.find(({ word }) => line.startsWith(word, i) && !isWordChar(line[i + word.length])) ?? null;
}

// One line of code as markup: strings, comments, numbers, symbols, the listed words and the
// other names in their classes, symbols spaced out as the explanation blocks show them.
export function highlightCodeLine(line) {
  const text = String(line);
  let out = '';
  let i = 0;
  // Each level of the indentation as its own span, tinted like the editor's.
  for (let level = 0; text.startsWith('    ', i); level += 1, i += 4) {
    out += span(`cm-indent-level cm-indent-level-${level % 2 === 0 ? 'odd' : 'even'}`, '    ');
  }
  while (i < text.length) {
    const ch = text[i];
    if (ch === '"' || ch === "'") {
      const end = stringEnd(text, i);
      out = out.replace(/\s+$/, '') + SPACER + span('cm-string', text.slice(i, end)) + SPACER;
      i = end;
    } else if (ch === '#') {
      out += span('cm-comment', text.slice(i));
      i = text.length;
    } else if (isDigit(ch)) {
      let end = i + 1;
      while (end < text.length && (isDigit(text[end]) || text[end] === '.')) end += 1;
      out += span('cm-number', text.slice(i, end));
      i = end;
    } else if (SYMBOLS.has(ch)) {
      out = out.replace(/ +$/, '');
      if (out !== '') out += ' ';
      while (i < text.length && SYMBOLS.has(text[i])) {
        const piece = operatorAt(text, i) ?? text[i];
        out += span('cm-symbol-token', piece);
        i += piece.length;
      }
      while (text[i] === ' ') i += 1;
      out += ' ';
    } else {
      const found = wordAt(text, i);
      if (found) {
        out += span(found.cls, found.word);
        i += found.word.length;
      } else if (isWordChar(ch)) {
        // A name is a span of its own too, so that left to right each word can be set apart.
        let end = i + 1;
        while (isWordChar(text[end]) && !isDigit(text[end])) end += 1;
        out += span('edu-code-name', text.slice(i, end));
        i = end;
      } else {
        out += escapeHtml(ch);
        i += 1;
      }
    }
  }
  return out;
}
