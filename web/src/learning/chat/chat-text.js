// Text operations of the chat panel: escaping, diacritic removal, the language label of a
// code block and the time shown under a message.

export function escHtml(text) {
  return String(text)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}

// Narrower than the editor's filter: the chat keeps U+0610–U+061A, U+06DD, U+06DE, U+06E5,
// U+06E6 and U+06E9.
const HARAKAT = /[\u064B-\u065F\u0670\u06D6-\u06DC\u06DF-\u06E4\u06E7\u06E8\u06EA-\u06ED]/g;

export function removeHarakat(text) {
  return String(text).replace(HARAKAT, '');
}

// Words that mark a block as the learner's Arabic Python.
export const ARABIC_CODE_WORDS = Object.freeze([
  'اطبع', 'اذا', 'والا', 'بينما', 'لكل', 'دالة', 'ارجع', 'استورد', 'من', 'صحيح', 'خطأ',
  'عدد_صحيح', 'عدد_عشري', 'نص', 'قائمة', 'قاموس', 'اسماء',
]);

// A whole word: no letter of any script, digit or underscore joined to it on either side.
const ARABIC_CODE_PATTERN = new RegExp(
  `(?<![\\p{L}\\p{Nd}_])(?:${ARABIC_CODE_WORDS.join('|')})(?![\\p{L}\\p{Nd}_])`,
  'u',
);

export const ZAMLORA_LABEL = 'زملورا';
export const PYTHON_LABEL = 'بايثون';

export function detectCodeLang(code) {
  return ARABIC_CODE_PATTERN.test(String(code)) ? ZAMLORA_LABEL : PYTHON_LABEL;
}

// Two-digit hour and minute in the Arabic locale.
export function messageTime(date = new Date()) {
  return date.toLocaleTimeString('ar', { hour: '2-digit', minute: '2-digit' });
}
