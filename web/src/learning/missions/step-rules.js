// The one engine that tests the lessons' step rules (the tables in lessons/lNN-rules.js)
// against the learner's program, and the step rule table the tracker reads (TASK_DETECTORS).
//
// A rule is { key, all: [parts] } or { key, any: [parts] }, optionally with `line: n` to test
// only that trimmed line of the code as written, counted among the lines that hold something
// (an empty line pressed between two commands is no line of the program's). A part is a RegExp, the string 'run', a count
// { pattern, atLeast } or a nested { all } / { any }; these read the code without its comments
// and without the texts that stand alone as statements, so a commented-out line, a word in a
// comment or code kept inside such a text decides nothing. { written: part } reads the code
// with its comments, for the rules that look for them, its lone texts still blanked.
import { blankLoneTexts, codeNotes, stripCommentsAndLoneTexts } from '../../language/comments.js';

// Line n (0-based) of the text, trimmed; empty when the text has no such line.
export function getLine(text = '', n = 0) {
  return ruleSource(text).line(n ?? 0);
}

const isReader = (value) => value !== null && typeof value === 'object' && typeof value.text === 'function';

// What one check's rules read: every rule of the check reads through this one place, and each
// part is prepared only when a rule first asks for it. `code` is the text, or a reader over a
// document that keeps its own lines (the editor): { text(), line(n) }, line(n) giving line n
// as it stands or undefined past the end. text() is the whole text; line(n) is line n trimmed,
// empty when there is no such line, found without splitting the lines after it.
// commentFree() is the whole text without its comments and lone texts, written() with its
// lone texts blanked, each made once. filledLine(n) is line n
// among the lines that hold more than blanks, trimmed, found without reading past it.
export function ruleSource(code) {
  const reader = isReader(code) ? code : null;
  const starts = [0]; // where each line of the text found so far starts
  const filled = []; // the indices of the lines found so far that hold more than blanks
  let scanned = 0; // the lines looked at for filled
  let text = reader ? undefined : String(code ?? '');
  let notes; // where the comments and lone texts stand, found once for both views
  let commentFree;
  let written;
  const wholeText = () => (text ??= String(reader.text() ?? ''));
  // Line n trimmed, or undefined past the end.
  const rawLine = (n) => {
    if (typeof reader?.line !== 'function') return lineOfText(wholeText(), starts, n);
    const line = reader.line(n);
    return line === undefined || line === null ? undefined : String(line).trim();
  };
  return {
    text: wholeText,
    commentFree: () => (commentFree ??= stripCommentsAndLoneTexts(wholeText(), notes ??= codeNotes(wholeText()))),
    written: () => (written ??= blankLoneTexts(wholeText(), notes ??= codeNotes(wholeText()))),
    line: (n) => (Number.isInteger(n) && n >= 0 ? rawLine(n) ?? '' : ''),
    filledLine(n) {
      if (!Number.isInteger(n) || n < 0) return '';
      while (filled.length <= n) {
        const line = rawLine(scanned);
        if (line === undefined) return '';
        if (line !== '') filled.push(scanned);
        scanned += 1;
      }
      return rawLine(filled[n]);
    },
  };
}

// Line n of text, trimmed, or undefined past the end, scanning only as far as line n; starts
// caches the line starts found.
function lineOfText(text, starts, n) {
  while (starts.length <= n) {
    const last = starts[starts.length - 1];
    if (last > text.length) return undefined;
    const end = text.indexOf('\n', last);
    starts.push(end === -1 ? text.length + 1 : end + 1);
  }
  const start = starts[n];
  if (start > text.length) return undefined;
  const end = text.indexOf('\n', start);
  return text.slice(start, end === -1 ? text.length : end).trim();
}

// Non-overlapping matches in one scan from the start. A fresh global copy keeps the
// table's own pattern free of lastIndex state.
function countMatches(pattern, text) {
  const scanner = new RegExp(pattern.source, pattern.flags.includes('g') ? pattern.flags : `${pattern.flags}g`);
  let count = 0;
  let match;
  while ((match = scanner.exec(text)) !== null) {
    count += 1;
    // An empty match would find itself again forever.
    if (match[0] === '') scanner.lastIndex += 1;
  }
  return count;
}

function partHolds(part, text, context) {
  // search() ignores lastIndex and the g flag, so a stray flag cannot make answers alternate.
  if (part instanceof RegExp) return text.search(part) !== -1;
  if (part === 'run') return context.runTriggered === true;
  if (part && typeof part === 'object') {
    if (Object.hasOwn(part, 'written')) return partHolds(part.written, context.source.written(), context);
    if (part.pattern instanceof RegExp && Number.isInteger(part.atLeast)) {
      return countMatches(part.pattern, text) >= part.atLeast;
    }
    if (Array.isArray(part.all)) return part.all.every((inner) => partHolds(inner, text, context));
    if (Array.isArray(part.any)) return part.any.some((inner) => partHolds(inner, text, context));
  }
  throw new TypeError(`unknown rule part: ${String(part)}`);
}

// Whether the rule holds for the context ({ code, runTriggered, ... }). every/some stop at
// the first part that decides, left to right.
// context.source, when given, is the check's ruleSource, shared by all its rules.
export function ruleHolds(rule, context = {}) {
  const judged = context?.source ? context : { ...context, source: ruleSource(context?.code) };
  const { source } = judged;
  const text = Number.isInteger(rule.line) ? source.filledLine(rule.line) : source.commentFree();
  if (Array.isArray(rule.all)) return rule.all.every((part) => partHolds(part, text, judged));
  if (Array.isArray(rule.any)) return rule.any.some((part) => partHolds(part, text, judged));
  throw new TypeError(`rule ${rule.key} has neither all nor any`);
}

// Lesson id → its step rules in order, { key, match(context), rule }, one per rule of the table.
export function buildStepRuleTable(lessonRules = {}) {
  const table = {};
  for (const [lessonId, rules] of Object.entries(lessonRules)) {
    table[lessonId] = (rules ?? []).map((rule) => ({
      key: rule.key, // the step key the rule ticks
      match: (context) => ruleHolds(rule, context), // whether the rule holds now
      rule, // the table entry, for tests and tools
    }));
  }
  return table;
}
