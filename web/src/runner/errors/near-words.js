// Which known word a learner's unknown word is a slip of: the letter forms an Arabic keyboard
// mixes up (the alef with or without hamza, ة and ه, ى and ي, the tatweel and the marks), one
// letter left out, one added or doubled, two neighbours swapped, or the article ال.
const TATWEEL = '\u0640';
// A slip of letters is only told for a word this long: in shorter ones every word is near another.
const SLIP_MIN_LETTERS = 3;

// The word with its alef forms made one (and, when `loose`, ة read as ه and ى as ي), its
// tatweel and marks off.
function respelt(word, loose) {
  let out = '';
  for (const ch of word) {
    if (ch === TATWEEL || /\p{M}/u.test(ch)) continue;
    if ('أإآٱ'.includes(ch)) out += 'ا';
    else if (loose && ch === 'ة') out += 'ه';
    else if (loose && ch === 'ى') out += 'ي';
    else out += ch;
  }
  return out;
}

// A word with its alef forms made one and its tatweel and marks off.
export const plainSpelling = (word) => respelt(word, false);

// The plain spelling with ة read as ه and ى as ي: the forms a learner types either way.
export const looseSpelling = (word) => respelt(word, true);

// A word without its article: `النتيجة` for a name given as `نتيجة`, or the other way.
const withoutArticle = (word) => (word.startsWith('ال') && word.length > 3 ? word.slice(2) : word);

// Whether `longer` is `shorter` with one letter more.
function oneLetterMore(longer, shorter) {
  if (longer.length !== shorter.length + 1) return false;
  let i = 0;
  while (i < shorter.length && longer[i] === shorter[i]) i += 1;
  return longer.slice(i + 1) === shorter.slice(i);
}

// Whether `a` is `b` with two neighbouring letters swapped.
function neighboursSwapped(a, b) {
  if (a.length !== b.length) return false;
  let i = 0;
  while (i < a.length && a[i] === b[i]) i += 1;
  return i + 1 < a.length && a[i] === b[i + 1] && a[i + 1] === b[i] && a.slice(i + 2) === b.slice(i + 2);
}

// Whether `written` is `meant` with a letter dropped, added (a doubled one most often) or
// swapped with its neighbour, both in their loose spelling.
function letterSlip(written, meant) {
  if ([...meant].length < SLIP_MIN_LETTERS) return false;
  return oneLetterMore(meant, written) || oneLetterMore(written, meant) || neighboursSwapped(written, meant);
}

// The first of `candidates` that `written` is a slip of: one that differs only in letter forms
// wins over one a letter away, and that, with `article`, over one with or without the article. Null when none is near, and for a word among them.
export function nearestWord(written, candidates, { article = false } = {}) {
  if (candidates.includes(written)) return null;
  const words = [...new Set(candidates)];
  const own = looseSpelling(written);
  return words.find((word) => looseSpelling(word) === own)
    ?? words.find((word) => letterSlip(own, looseSpelling(word)))
    ?? (article ? words.find((word) => withoutArticle(own) === withoutArticle(looseSpelling(word))) : undefined)
    ?? null;
}
