// The quiz's judges and tallies: pure functions over a question record and what the learner
// gave, shared by the quiz cards, the quiz flow and their tests. Nothing here touches the page.
import { fixLines, fixLinesAgainst, plainSpaces } from './fix-lines.js';

const QUOTES = new Set(['"', "'"]);

// Fisher–Yates from the end; `random` yields numbers in [0, 1).
export function shuffleInPlace(list, random = Math.random) {
  for (let p = list.length - 1; p >= 1; p -= 1) {
    const q = Math.floor(random() * (p + 1));
    [list[p], list[q]] = [list[q], list[p]];
  }
  return list;
}

// The options of a multiple-choice card in shown order: code options win over text options;
// each keeps its stored position and whether that position is the answer.
export function orderOptions(question, random = Math.random) {
  const isCode = Array.isArray(question?.optionsCode);
  const source = isCode ? question.optionsCode : Array.isArray(question?.options) ? question.options : [];
  const options = source.map((text, index) => ({ text, index, isCode, correct: index === question.answer }));
  return shuffleInPlace(options, random);
}

export const OPTION_LETTERS = Object.freeze(['أ', 'ب', 'ج', 'د', 'هـ']);

// The marker of the option shown at `position` (0-based); past the letters, its number.
export function optionMarker(position, toNumeral = String, letters = OPTION_LETTERS) {
  return letters[position] ?? String(toNumeral(position + 1));
}

// A true-or-false button's value ("true" or "false") against the stored answer, which bank
// files may hold as a boolean or as its text.
export function judgeTrueFalse(value, answer) {
  return answer !== undefined && answer !== null && String(value) === String(answer);
}

// A multiple-choice button is right when its data-correct reads "true".
export function judgeChoice(dataCorrect) {
  return dataCorrect === 'true';
}

// One quote character, of either kind, off each end where present.
function stripOneQuote(text) {
  let out = text;
  if (out.length > 0 && QUOTES.has(out[0])) out = out.slice(1);
  if (out.length > 0 && QUOTES.has(out[out.length - 1])) out = out.slice(0, -1);
  return out;
}

// The fill rule on the blank's text. Quotes are forgiven only where the answer is a quoted
// text: a blank that stands for a sign, a number or a word is wrong with quotes round it,
// since `اطبع(3"."5)` is no longer the same program.
export function judgeFill(typedText, question) {
  const typed = plainSpaces(typedText).trim();
  const expectedFill = question?.expectedFill;
  const expected = expectedFill === undefined || expectedFill === null ? '' : plainSpaces(expectedFill).trim();
  if (expected !== '') {
    const quoted = QUOTES.has(expected[0]) || QUOTES.has(expected[expected.length - 1]);
    return quoted ? stripOneQuote(typed) === stripOneQuote(expected) : typed === expected;
  }
  if (typeof question?.check === 'function') return Boolean(question.check(typed));
  return typed.length >= 3 && QUOTES.has(typed[0]) && typed[typed.length - 1] === typed[0];
}

const sameLines = (a, b) => a.length === b.length && a.every((line, k) => line.text === b[k].text);

// The forms a fix question accepts: its model answer, then the alternatives its record lists.
function acceptedForms(question) {
  const alternatives = Array.isArray(question?.fixAlternatives) ? question.fixAlternatives : [];
  return [question?.fixAnswer, ...alternatives].filter((form) => typeof form === 'string' && form.trim() !== '');
}

// The fixed code against the model answer and the accepted alternatives; without a model
// answer any code is right. Spaces between tokens outside texts, blank lines and the kind of
// quotes round a text are free (`اطبع ('مرحبا')`), and so are the forms the lessons teach as
// the same and the learner's own names (fix-lines.js); indentation and the characters inside
// texts count exactly.
export function judgeFix(code, fixAnswer, alternatives = []) {
  const forms = acceptedForms({ fixAnswer, fixAlternatives: alternatives });
  if (forms.length === 0) return fixLines(code).length > 0;
  return forms.some((form) => {
    const { given, solution } = fixLinesAgainst(code, form);
    return sameLines(given, solution);
  });
}

// Why the fix question refuses the code (one sentence), or null when it takes it. Measured
// against the accepted form that shares the most lines with it.
export function fixRefusal(code, question) {
  if (judgeFix(code, question?.fixAnswer, question?.fixAlternatives)) return null;
  const lines = fixLines(code);
  if (lines.length === 0) return 'لم يقبل الحل: المحرر فارغ، اكتب فيه الكود بعد إصلاحه.';
  if (sameLines(lines, fixLines(question?.bugCodeText ?? ''))) return 'لم يقبل الحل: الكود كما هو، وفيه الخطأ الذي يطلب السؤال إصلاحه.';
  const shared = ({ given, solution }) => solution.filter((line, k) => given[k]?.text === line.text).length;
  const { given, solution } = acceptedForms(question).map((form) => fixLinesAgainst(code, form))
    .reduce((best, pair) => (shared(pair) > shared(best) ? pair : best));
  const k = given.findIndex((line, p) => line.text !== solution[p]?.text);
  if (k === -1) return `لم يقبل الحل: ينقصه سطر بعد السطر ${given[given.length - 1].number}.`;
  const { number, text } = given[k];
  if (k >= solution.length) return `لم يقبل الحل: السطر ${number} وما بعده زائد على الحل.`;
  // Measured against a solution, a line that differs may still be right: the reason says only
  // that it differs, and the card shows the question's hint beside it.
  if (text.trim() === solution[k].text.trim()) return `لم يقبل الحل: تختلف المسافات في أول السطر ${number} عن الحل المنتظر.`;
  return `لم يقبل الحل: يختلف السطر ${number} عن الحل المنتظر.`;
}

// The zones' texts, in slot order, against `answer`; null for a zone not yet filled.
// Returns null while a zone is empty, else whether the order is right.
export function judgeDragOrder(zoneTexts, answer) {
  const expected = Array.isArray(answer) ? answer : [];
  if (zoneTexts.some((text) => text === null || text === undefined)) return null;
  if (zoneTexts.length !== expected.length) return false;
  return expected.every((entry, p) => String(zoneTexts[p]).trim() === String(entry).trim());
}

// Whole percent, halves rounded up; 0 when there is nothing to count.
export function wholePercent(part, total) {
  return total > 0 ? Math.floor((part * 100) / total + 0.5) : 0;
}

// The result card's texts for a finished attempt.
export function resultTier(right, total) {
  const percent = wholePercent(right, total);
  const passed = 'ممتاز! يمكنك المتابعة';
  const retry = 'حاول مرة أخرى لتحسين نتيجتك';
  if (percent >= 100) return { percent, icon: '🏆', label: 'رائع! جميع إجاباتك صحيحة! أنت متميز!', detail: passed, perfect: true };
  if (percent >= 70) return { percent, icon: '🎉', label: 'أحسنت! اجتزت التمرين', detail: passed, perfect: false };
  if (percent >= 60) return { percent, icon: '🎉', label: 'أحسنت! اجتزت التمرين', detail: retry, perfect: false };
  return { percent, icon: '📚', label: 'تحتاج إلى مراجعة — لا تستسلم!', detail: retry, perfect: false };
}

// The explanation shown once an answer is recorded.
export function explanationText(question, right) {
  if (question?.explanation) return question.explanation;
  return right ? 'إجابة صحيحة!' : 'حاول مرة أخرى وانتبه إلى الإجابة الصحيحة.';
}

// What the quiz shows when its finish is pressed with questions left: their numbers, as the
// navigation dots show them.
export function unansweredText(indices) {
  const numbers = indices.map((i) => String(i + 1));
  if (numbers.length === 1) return `لم تجب بعد عن السؤال ${numbers[0]}. أجب عنه ثم اضغط «إنهاء الاختبار».`;
  return `لم تجب بعد عن الأسئلة ${numbers.join('، ')}. أجب عنها ثم اضغط «إنهاء الاختبار».`;
}

// The console warning of a finish pressed too early.
export function earlyFinishWarning(answered, total) {
  return `⚠️ [QUIZ] لا يمكن إنهاء الاختبار: الإجابات المسجلة ${answered}/${total} — أكمل جميع الأسئلة أولا`;
}
