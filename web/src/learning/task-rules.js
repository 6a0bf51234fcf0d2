// The one engine that tests the lessons' step rules (the tables in lessons/lNN-rules.js)
// against the learner's program, and the detector table the tracker reads.
//
// A rule is { key, all: [parts] } or { key, any: [parts] }, optionally with `line: n` to test
// only that trimmed line of the code as written. A part is a RegExp, the string 'run', a count
// { pattern, atLeast } or a nested { all } / { any }; these read the code without its comments,
// so a commented-out line or a word in a comment decides nothing. { written: part } reads the
// code as written, for the rules that look for comments.
import { stripComments } from '../language/comments.js';

// Line n (0-based) of the text, trimmed; empty when the text has no such line.
export function getLine(text = '', n = 0) {
  const lines = String(text ?? '').split('\n');
  const line = lines[n ?? 0];
  return line === undefined ? '' : line.trim();
}

// "m<mission>-s<step>", both 0-based.
export function stepKey(missionIdx, stepIdx) {
  return `m${missionIdx}-s${stepIdx}`;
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
    if (Object.hasOwn(part, 'written')) return partHolds(part.written, String(context.code ?? ''), context);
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
export function ruleHolds(rule, context = {}) {
  const code = String(context?.code ?? '');
  const text = Number.isInteger(rule.line) ? getLine(code, rule.line) : (context?.commentFreeCode ?? stripComments(code));
  if (Array.isArray(rule.all)) return rule.all.every((part) => partHolds(part, text, context ?? {}));
  if (Array.isArray(rule.any)) return rule.any.some((part) => partHolds(part, text, context ?? {}));
  throw new TypeError(`rule ${rule.key} has neither all nor any`);
}

// The context one check hands to all its rules: the comment-free code is made once, when a
// rule first reads it.
export function checkContext(context = {}) {
  let commentFree;
  return {
    ...context,
    get commentFreeCode() {
      commentFree ??= stripComments(String(context?.code ?? ''));
      return commentFree;
    },
  };
}

// Lesson id → ordered detectors { key, match(context), rule }, one per rule of the table.
export function buildTaskDetectors(lessonRules = {}) {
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
