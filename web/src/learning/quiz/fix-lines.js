// A fix answer's lines in one canonical form, so that the quiz compares programs rather than
// their writing: spaces, the kind of quotes, a tab of indentation, `+=` for its long form, a
// comparison read from either side, a sum or a product in either order, the learner's own
// names and a side comment the solution's line leaves out. Pure; nothing touches the page.
import { ARABIC_TO_ENGLISH, PYTHON_BUILTINS, PYTHON_KEYWORDS } from '../../language/keyword-table.js';

const QUOTES = new Set(['"', "'"]);

// Editable elements insert U+00A0 for typed spaces; an answer counts them as ordinary spaces.
export function plainSpaces(text) {
  return String(text ?? '').replace(/\u00A0/g, ' ');
}

// A tab in a line's indentation counts as the four spaces the lessons teach, as the mission
// rules and the interpreter take it; tabs anywhere else stay as they are.
function tabsAsSpaces(text) {
  return text.replace(/^[ \t]+/gm, (indent) => indent.replace(/\t/g, '    '));
}

const isWordChar = (ch) => /[\p{L}\p{M}\p{N}_]/u.test(ch);
// Two signs that a space keeps apart and that written together make one (`> =` is not `>=`).
const JOINED_SIGNS = new Set(['**', '//', '==', '!=', '<=', '>=', '<<', '>>', '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=', '->', ':=']);
// A joined sign that takes an `=` after it is one token of three (`//=`).
const THREE_SIGN_RUNS = new Set(['**=', '//=', '<<=', '>>=']);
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
      end = THREE_SIGN_RUNS.has(body.slice(i, i + 3)) ? i + 3 : i + 2;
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

// A sum or a product of two single operands, one of them a number, in one order, as the
// missions take `3 + 5` for `5 + 3`: a name or a text before the number, else the smaller
// number first. Only where nothing binds tighter beside it (no `-`, `/`, `%` or `**`), so that
// its two operands are the whole of it; a difference or a quotient keeps its order.
const COMMUTING = new Set(['+', '*']);
const COMPARING = Object.keys(MIRRORED);
const SUM_BEFORE = new Set([...BOUNDS_BEFORE, ...COMPARING]);
const SUM_AFTER = new Set([...BOUNDS_AFTER, ...COMPARING]);
const isNumber = (token) => /^\d/.test(token);

function orderSums(tokens) {
  const out = [...tokens];
  for (let k = 1; k < out.length - 1; k += 1) {
    const [left, sign, right] = [out[k - 1], out[k], out[k + 1]];
    if (!COMMUTING.has(sign) || !isOperand(left) || !isOperand(right) || !(isNumber(left) || isNumber(right))) continue;
    if (!SUM_BEFORE.has(out[k - 2]) || !(SUM_AFTER.has(out[k + 2]) || out[k + 2]?.[0] === '#')) continue;
    const swap = isNumber(left) !== isNumber(right) ? isNumber(left) : left > right;
    if (swap) out.splice(k - 1, 3, right, sign, left);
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

const ASSIGNMENTS = new Set(['=', ...[...AUGMENTED].map((sign) => `${sign}=`)]);
// The words of the language, Arabic and Python: never a learner's own name.
const LANGUAGE_WORDS = new Set([...ARABIC_TO_ENGLISH.flat(), ...PYTHON_KEYWORDS, ...PYTHON_BUILTINS]);
const isOwnName = (token) => isOperand(token) && !isLiteral(token) && !LANGUAGE_WORDS.has(token);

// The code's lines that are not blank, each as its indentation, its tokens and its line
// number from 1. A blank line changes no program.
function tokenLines(code) {
  return tabsAsSpaces(plainSpaces(code)).split('\n')
    .map((line, index) => {
      const text = canonicalLine(line);
      const indent = text.length - text.trimStart().length;
      return { indent: text.slice(0, indent), tokens: tokensOf(text.slice(indent)), number: index + 1 };
    })
    .filter((line) => line.tokens.length > 0);
}

// The names a program binds, in the order it first binds them: the name a statement starts
// with when an assignment follows, and the name after `لكل`.
function boundNames(lines) {
  const names = [];
  for (const { tokens } of lines) {
    const name = tokens[0] === 'لكل' ? tokens[1] : ASSIGNMENTS.has(tokens[1]) ? tokens[0] : undefined;
    if (isOwnName(name) && !names.includes(name)) names.push(name);
  }
  return names;
}

// The learner's own names onto the solution's, matched in the order each program first binds
// them, as the lessons leave a name to the learner (`لكل ع في …`); none when the two bind
// different numbers of names, or when a name taken over already stands in the code for
// something else.
function namesOnto(given, form) {
  const [ours, theirs] = [boundNames(given), boundNames(form)];
  if (ours.length !== theirs.length) return new Map();
  const renames = new Map(ours.map((name, k) => [name, theirs[k]]));
  const used = new Set(given.flatMap(({ tokens }) => tokens));
  return theirs.some((name) => used.has(name) && !renames.has(name)) ? new Map() : renames;
}

// The lines as canonical texts, the names renamed (never a text, a comment or a name after a
// full stop), then the forms the lessons teach as the same written one way.
function canonicalTexts(lines, renames = new Map()) {
  const texts = lines.map(({ indent, tokens, number }) => {
    const named = tokens.map((token, k) => (tokens[k - 1] !== '.' && renames.has(token) ? renames.get(token) : token));
    // The long form is read first, so `س = 1 + س` stays apart from `س += 1`, as in the missions.
    return { text: indent + joinTokens(orderSums(augmentedAssignment(mirrorComparisons(named)))), number };
  });
  // The outer white space of the whole code is off, as a paste brings it.
  if (texts.length > 0) texts[0].text = texts[0].text.trimStart();
  return texts;
}

// The code's canonical lines, each with its line number.
export function fixLines(code) {
  return canonicalTexts(tokenLines(code));
}

const endsInComment = (tokens) => tokens.length > 0 && tokens[tokens.length - 1][0] === '#';

// The given lines without the comment after a line's code where the solution's line at that
// place has none: a note beside a command changes no program (`اطبع(20 / 4)  # القسمة`). Where
// the solution has a comment, as where a question asks for one, it is compared as written.
function sideCommentsOff(given, solution) {
  return given.map((line, k) => (
    line.tokens.length > 1 && endsInComment(line.tokens) && !endsInComment(solution[k]?.tokens ?? [])
      ? { ...line, tokens: line.tokens.slice(0, -1) }
      : line));
}

// The code's canonical lines with its own names renamed onto those of the solution `form`,
// and the solution's lines: the two are the same program when their texts are.
export function fixLinesAgainst(code, form) {
  const solution = tokenLines(form);
  const given = sideCommentsOff(tokenLines(code), solution);
  return { given: canonicalTexts(given, namesOnto(given, solution)), solution: canonicalTexts(solution) };
}
