// Pieces of the lessons' step-rule patterns, as pattern source text, so every lesson reads a
// print, a name or a block line the same way.

// A name's edges: no letter, digit or underscore, Arabic or Latin, beside it.
export const BEFORE_NAME = String.raw`(?<![\u0600-\u06FF\w])`;
export const AFTER_NAME = String.raw`(?![\u0600-\u06FF\w])`;

// A text between equal quotation marks, on one line.
export const TEXT = String.raw`(?:"[^"\n]*"|'[^'\n]*')`;

// A print of the value, with or without a text and a comma before it, as the lessons' own
// programs print a result after its label: اطبع("العدد:", 42).
export const printOf = (value) => String.raw`اطبع\s*\(\s*(?:${TEXT}\s*,\s*)?(?:${value})\s*\)`;

// The value printed at once, or kept under a name of the learner's own on a line before and
// that name printed: المجموع = أ + ب, then اطبع(المجموع).
export const printedValue = (value) => {
  const kept = String.raw`^[ \t]*(${BEFORE_NAME}[\u0600-\u06FF\w]+)[ \t]*=[ \t]*(?:${value})[ \t]*$[\s\S]*${printOf(String.raw`\1`)}`;
  return new RegExp(String.raw`${printOf(value)}|${kept}`, 'm');
};

// A keyword where a statement starts: at a line's start after its indentation, or after a ;
// on the line, so it is never a piece of another (the إذا of وإلا_إذا) or of a text. The word
// comes first and the look back after it, so a long line is searched for the word alone.
export const statement = (word) => String.raw`(?:${word})(?<=(?:^|[\n;])[ \t]*(?:${word}))`;

// A keyword starting its statement and its condition, the condition after a blank or in
// brackets: إذا (س > 3).
export const withCondition = (word, condition) => (
  String.raw`${statement(word)}(?:\s+${condition}|\s*\(\s*${condition}\s*\))`
);

// A comparison of a name with a number either way round, as the lessons read them alike:
// الدرجة >= 60 or 60 <= الدرجة. signs is one sign or a list (['>', '>=']).
const MIRRORED = { '<': '>', '>': '<', '<=': '>=', '>=': '<=', '==': '==', '!=': '!=' };
export const comparison = (name, signs, number) => {
  const list = [signs].flat();
  const ahead = list.join('|');
  const back = list.map((sign) => MIRRORED[sign]).join('|');
  return String.raw`(?:${name}\s*(?:${ahead})\s*${number}(?![\d.])|(?<![\d.])${number}\s*(?:${back})\s*${name}${AFTER_NAME})`;
};

// A name the learner chooses, caught as a group where it is made, so that the pattern can
// ask for the same name where it is used (\1 for the first group).
export const OWN_NAME = String.raw`(${BEFORE_NAME}[\u0600-\u06FFA-Za-z_][\u0600-\u06FF\w]*)`;

// The lines of a block whose head's indentation is group 1: empty, or deeper than the head.
// The two kinds exclude each other, so a line is read one way only and a long block that
// fails costs no more than its length.
export const BLOCK_LINES = String.raw`(?:[ \t]*\n|\1[ \t]+\S[^\n]*\n)*`;

// An إذا head (its condition and colon) and the وإلا at its own level after its block, up to
// the word; the head's indentation is group 1, so a pattern holds one of these, first, with
// the m flag.
export const elseOf = (head) => String.raw`^([ \t]*)${head}[ \t]*\n${BLOCK_LINES}\1وإلا`;

// Two parts joined by a word, in either order.
export const eitherOrder = (first, join, second) => String.raw`(?:${first}${join}${second}|${second}${join}${first})`;

// After a colon, the first line of its block (empty lines and comments may stand between):
// indented (BLOCK) or four spaces in or one tab, which the Tab key types (BLOCK_STEP).
export const BLOCK = String.raw`:[ \t]*\n(?:[ \t]*\n)*[ \t]+`;
export const BLOCK_STEP = String.raw`:[ \t]*\n(?:[ \t]*\n)*(?: {4}|\t)`;
