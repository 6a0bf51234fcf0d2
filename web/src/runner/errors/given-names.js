// The names a program gives a value, read line by line from the learner's own text: an
// assignment's name, a loop's name, a function's name and its parameters.
import { isOwnName, lineTokens } from './syntax-hints.js';

const ASSIGNING = new Set(['=', '+=', '-=', '*=', '/=', '%=']);
// A line's head, where its given names stand: a line may be a million characters long.
const HEAD_CHARS = 400;

// The names in the order the program gives them.
export function givenNames(source) {
  const names = new Set();
  for (const line of String(source ?? '').split('\n')) {
    const tokens = lineTokens(line.length > HEAD_CHARS ? line.slice(0, HEAD_CHARS) : line);
    const [first, second] = tokens;
    if (isOwnName(first) && ASSIGNING.has(second?.text)) names.add(first.text);
    if (first?.py === 'for' && isOwnName(second)) names.add(second.text);
    if (first?.py === 'def' || first?.py === 'class') {
      const closing = tokens.findIndex((t) => t.text === ')');
      tokens.slice(1, closing === -1 ? undefined : closing).filter(isOwnName).forEach((t) => names.add(t.text));
    }
  }
  return names;
}
