// The quiz's judges and tallies: pure functions over a question record and what the learner
// gave, shared by the quiz cards, the quiz flow and their tests. Nothing here touches the page.

const QUOTES = new Set(['"', "'"]);

// Editable elements insert U+00A0 for typed spaces; an answer counts them as ordinary spaces.
export function plainSpaces(text) {
  return String(text ?? '').replace(/\u00A0/g, ' ');
}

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

// A tab in a line's indentation counts as the four spaces the lessons teach, as the mission
// rules and the interpreter take it; tabs anywhere else stay as they are.
function tabsAsSpaces(text) {
  return text.replace(/^[ \t]+/gm, (indent) => indent.replace(/\t/g, '    '));
}

const isWordChar = (ch) => /[\p{L}\p{M}\p{N}_]/u.test(ch);
// Two signs that a space keeps apart and that written together make one (`> =` is not `>=`).
const JOINED_SIGNS = new Set(['**', '//', '==', '!=', '<=', '>=', '<<', '>>', '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '->', ':=']);
const ASSIGNING_SIGNS = new Set(['**=', '//=', '<<=', '>>=']);
const spaceMatters = (before, after) => (isWordChar(before) && isWordChar(after)) || JOINED_SIGNS.has(before + after);

// One line with the spaces between its tokens made canonical: none beside a sign, one between
// two words or two signs that would join, none at the end. The indentation and the characters
// inside texts stay as written; a text without quotes or backslashes inside takes double quotes,
// since either kind makes the same text; a comment keeps its words, with one space after its `#`.
// One scan, so any line costs its length.
function canonicalLine(line) {
  if (line.trim() === '') return '';
  const indent = line.length - line.trimStart().length;
  let out = line.slice(0, indent);
  let i = indent;
  let spaced = false; // white space seen since the last character kept
  while (i < line.length) {
    const ch = line[i];
    if (ch === ' ' || ch === '\t') {
      spaced = true;
      i += 1;
      continue;
    }
    const last = out.length > indent ? out[out.length - 1] : '';
    if (spaced && last !== '' && spaceMatters(last, ch)) out += ' ';
    spaced = false;
    if (ch === '#') {
      const words = line.slice(i + 1).trim();
      return words === '' ? `${out}#` : `${out}# ${words}`;
    }
    if (QUOTES.has(ch)) {
      let end = i + 1;
      while (end < line.length && line[end] !== ch) end += line[end] === '\\' ? 2 : 1;
      const inner = line.slice(i + 1, end);
      out += end < line.length && !/["'\\]/.test(inner) ? `"${inner}"` : line.slice(i, end + 1);
      i = end + 1;
      continue;
    }
    out += ch;
    i += 1;
  }
  return out;
}

// A canonical line's body as tokens: a text with its quotes, a run of word characters (a
// number keeps its decimal point), a joined sign, a comment to the line's end, or one sign.
function tokensOf(body) {
  const tokens = [];
  let i = 0;
  while (i < body.length) {
    const ch = body[i];
    let end = i + 1;
    if (ch === ' ') {
      i += 1;
      continue;
    }
    if (ch === '#') end = body.length;
    else if (QUOTES.has(ch)) {
      while (end < body.length && body[end] !== ch) end += body[end] === '\\' ? 2 : 1;
      end = Math.min(end + 1, body.length);
    } else if (isWordChar(ch)) {
      while (end < body.length && isWordChar(body[end])) end += 1;
      // A number's decimal part belongs to it: `2.5` is one operand.
      const decimals = /^\.\d+/.exec(body.slice(end));
      if (decimals && /^\d+$/.test(body.slice(i, end))) end += decimals[0].length;
    } else if (JOINED_SIGNS.has(body.slice(i, i + 2))) {
      end = ASSIGNING_SIGNS.has(body.slice(i, i + 3)) ? i + 3 : i + 2;
    }
    tokens.push(body.slice(i, end));
    i = end;
  }
  return tokens;
}

// Tokens back into one canonical line body, spaced as canonicalLine spaces them.
function joinTokens(tokens) {
  return tokens.reduce((out, token) => (out !== '' && spaceMatters(out[out.length - 1], token[0]) ? `${out} ${token}` : out + token), '');
}

// The words and signs that bind looser than a comparison, so that the one operand beside them
// is the whole side of the comparison.
const CONDITION_WORDS = new Set(['إذا', 'وإلا_إذا', 'طالما', 'و', 'أو', 'ليس']);
const isOperand = (token) => token !== undefined && (QUOTES.has(token[0]) || (isWordChar(token[0]) && !CONDITION_WORDS.has(token)));
const isLiteral = (token) => QUOTES.has(token[0]) || /^\d/.test(token);
const BOUNDS_BEFORE = new Set([undefined, '(', '[', ',', '=', ...CONDITION_WORDS]);
const BOUNDS_AFTER = new Set([undefined, ')', ']', ',', ':', 'و', 'أو']);
const MIRRORED = { '<': '>', '>': '<', '<=': '>=', '>=': '<=', '==': '==', '!=': '!=' };
const AUGMENTED = new Set(['+', '-', '*', '/', '//', '%', '**']);

// One order for a comparison of two single operands, as the lessons read `س > 3` and `3 < س`
// alike: a name before a number or a text, else the smaller text first, its sign mirrored.
function mirrorComparisons(tokens) {
  const out = [...tokens];
  for (let k = 1; k < out.length - 1; k += 1) {
    const [left, sign, right] = [out[k - 1], out[k], out[k + 1]];
    if (!Object.hasOwn(MIRRORED, sign) || !isOperand(left) || !isOperand(right)) continue;
    if (!BOUNDS_BEFORE.has(out[k - 2]) || !(BOUNDS_AFTER.has(out[k + 2]) || out[k + 2]?.[0] === '#')) continue;
    const swap = isLiteral(left) !== isLiteral(right) ? isLiteral(left) : left > right;
    if (swap) out.splice(k - 1, 3, right, MIRRORED[sign], left);
  }
  return out;
}

// `عداد = عداد + 1` as `عداد += 1`, which the lessons' missions take as the same step: a
// name changed by one operand, the whole statement.
function augmentedAssignment(tokens) {
  const body = tokens[tokens.length - 1]?.[0] === '#' ? tokens.slice(0, -1) : tokens;
  const [name, equals, again, sign, operand] = body;
  if (body.length !== 5 || equals !== '=' || again !== name || !isOperand(name) || isLiteral(name)) return tokens;
  if (!AUGMENTED.has(sign) || !isOperand(operand)) return tokens;
  return [name, `${sign}=`, operand, ...tokens.slice(body.length)];
}

// A canonical line with the forms the lessons teach as the same written one way.
function sameFormLine(line) {
  const indent = line.length - line.trimStart().length;
  return line.slice(0, indent) + joinTokens(augmentedAssignment(mirrorComparisons(tokensOf(line.slice(indent)))));
}

// The code's lines that are not blank, canonical, each with its line number from 1; the outer
// white space of the whole code is off, as a paste brings it. A blank line changes no program.
function canonicalLines(code) {
  const lines = tabsAsSpaces(plainSpaces(code)).split('\n')
    .map((line, index) => ({ text: sameFormLine(canonicalLine(line)), number: index + 1 }))
    .filter((line) => line.text !== '');
  if (lines.length > 0) lines[0].text = lines[0].text.trimStart();
  return lines;
}

const sameLines = (a, b) => a.length === b.length && a.every((line, k) => line.text === b[k].text);

// The forms a fix question accepts: its model answer, then the alternatives its record lists.
function acceptedForms(question) {
  const alternatives = Array.isArray(question?.fixAlternatives) ? question.fixAlternatives : [];
  return [question?.fixAnswer, ...alternatives].filter((form) => typeof form === 'string' && form.trim() !== '');
}

// The fixed code against the model answer and the accepted alternatives; without a model
// answer any code is right. Spaces between tokens outside texts, blank lines and the kind of
// quotes round a text are free (`اطبع ('مرحبا')`); indentation and the characters inside
// texts count exactly.
export function judgeFix(code, fixAnswer, alternatives = []) {
  const given = canonicalLines(code);
  const forms = acceptedForms({ fixAnswer, fixAlternatives: alternatives });
  if (forms.length === 0) return given.length > 0;
  return forms.some((form) => sameLines(given, canonicalLines(form)));
}

// Why the fix question refuses the code (one sentence), or null when it takes it. Measured
// against the accepted form that shares the most lines with it.
export function fixRefusal(code, question) {
  if (judgeFix(code, question?.fixAnswer, question?.fixAlternatives)) return null;
  const given = canonicalLines(code);
  if (given.length === 0) return 'لم يقبل الحل: المحرر فارغ، اكتب فيه الكود بعد إصلاحه.';
  if (sameLines(given, canonicalLines(question?.bugCodeText ?? ''))) return 'لم يقبل الحل: الكود كما هو، وفيه الخطأ الذي يطلب السؤال إصلاحه.';
  const shared = (form) => form.filter((line, k) => given[k]?.text === line.text).length;
  const nearest = acceptedForms(question).map(canonicalLines).reduce((best, form) => (shared(form) > shared(best) ? form : best));
  const k = given.findIndex((line, p) => line.text !== nearest[p]?.text);
  if (k === -1) return `لم يقبل الحل: ينقصه سطر بعد السطر ${given[given.length - 1].number}.`;
  const { number, text } = given[k];
  if (k >= nearest.length) return `لم يقبل الحل: السطر ${number} وما بعده زائد على الحل.`;
  // Measured against a solution, a line that differs may still be right: the reason says only
  // that it differs, and the card shows the question's hint beside it.
  if (text.trim() === nearest[k].text.trim()) return `لم يقبل الحل: تختلف المسافات في أول السطر ${number} عن الحل المنتظر.`;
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
