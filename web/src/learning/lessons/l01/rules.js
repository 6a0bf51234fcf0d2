// Rules of lesson l01, listed by mission and step, one rule a step. Mission m looks only at
// line m of the program (index m - 1), counted among the lines that hold something, so an
// empty line between two commands moves no mission to another line. Its five steps ask for
// the command word, the brackets, a quoted text, the mission's own text, and that text after
// a clean run. Steps 2 to 5 also need the print to be the line's one command: a second one
// typed on the same line, or anything but a comment after the closing bracket, stops the line
// from running.
const COMMAND = /^اطبع/;
const BRACKETS = /اطبع\s*\([^)]*\)/;
const QUOTED = /اطبع\s*\(\s*["'][^"']*["']\s*\)/;
// The line's code (a text whole, whichever quote closes it, a # inside it kept) ends with
// the print's bracket.
const ONE_COMMAND = /^(?!.*اطبع.*اطبع)(?:[^#"']|["'][^"']*["'])*\)\s*;?\s*(?:#.*)?$/;

// ONE_COMMAND comes last: it walks the whole line and back, which costs a second a key on a
// one-line 1 MB data list in WebKit, and a line without the print's brackets needs no such walk.
function missionRules(line, textPattern) {
  return [
    { line, all: [COMMAND] },
    { line, all: [BRACKETS, ONE_COMMAND] },
    { line, all: [QUOTED, ONE_COMMAND] },
    { line, all: [textPattern, ONE_COMMAND] },
    { line, all: ['run', textPattern, ONE_COMMAND] },
  ];
}

export const missions = [
  missionRules(0, /اطبع\s*\(\s*["']مرحبا["']\s*\)/),
  missionRules(1, /اطبع\s*\(\s*["']زملورا["']\s*\)/),
  missionRules(2, /اطبع\s*\(\s*["']البرمجة بالعربي["']\s*\)/),
];
