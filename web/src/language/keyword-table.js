// The fixed vocabulary of the Arabic language layer: the Arabic-to-Python word table, the
// Python word classes the colouring uses, the characters that end a word, the characters
// shown as symbols, and the Arabic marks removed from code. Built once, never changed.

const sealedSets = new WeakSet();

// A Set that refuses changes once built, so no module can alter the shared vocabulary.
class ConstantSet extends Set {
  constructor(values) {
    super(values);
    sealedSets.add(this);
    Object.freeze(this);
  }

  add(value) {
    if (sealedSets.has(this)) throw new TypeError('constant set');
    return super.add(value);
  }

  delete() {
    throw new TypeError('constant set');
  }

  clear() {
    throw new TypeError('constant set');
  }
}

const pairs = (rows) => Object.freeze(rows.map((row) => Object.freeze(row)));

// Arabic word and Python word, one-to-one, in the order the translator applies them.
// Looked up by exact code points: no folding, no normalisation, marks are not removed.
export const ARABIC_TO_ENGLISH = pairs([
  ['اطبع', 'print'],
  ['ادخل', 'input'],
  ['إذا', 'if'],
  ['وإلا', 'else'],
  ['وإلا_إذا', 'elif'],
  ['لكل', 'for'],
  ['طالما', 'while'],
  ['عرف', 'def'],
  ['صنف', 'class'],
  ['أرجع', 'return'],
  ['استورد', 'import'],
  ['من', 'from'],
  ['حاول', 'try'],
  ['التقط', 'except'],
  ['أخيرا', 'finally'],
  ['ارفع', 'raise'],
  ['مع', 'with'],
  ['أكمل', 'continue'],
  ['أوقف', 'break'],
  ['مرر', 'pass'],
  ['في', 'in'],
  ['ليس', 'not'],
  ['و', 'and'],
  ['أو', 'or'],
  ['صحيح', 'True'],
  ['خطأ', 'False'],
  ['لاشيء', 'None'],
  ['طول', 'len'],
  ['نطاق', 'range'],
  ['نوع', 'type'],
  ['صحيح_لـ', 'int'],
  ['عشري', 'float'],
  ['نص', 'str'],
  ['قائمة', 'list'],
  ['قاموس', 'dict'],
  ['مجموعة', 'set'],
  ['رتب', 'sorted'],
  ['أقصى', 'max'],
  ['أدنى', 'min'],
  ['مجموع', 'sum'],
  ['لامدا', 'lambda'],
  ['عام', 'global'],
  ['غير_محلي', 'nonlocal'],
  ['أنتج', 'yield'],
]);

// The list methods that lessons teach by Arabic names. Only a name standing directly after a
// full stop is one of these; the same word elsewhere is the learner's own name.
export const ARABIC_LIST_METHODS = pairs([
  ['إضافة', 'append'],
  ['إدراج', 'insert'],
  ['حذف', 'remove'],
  ['إزالة', 'pop'],
  ['فهرس', 'index'],
  ['ترتيب', 'sort'],
]);

export const PYTHON_KEYWORDS = new ConstantSet([
  'False', 'None', 'True', 'and', 'as', 'assert', 'async', 'await', 'break', 'class',
  'continue', 'def', 'del', 'elif', 'else', 'except', 'finally', 'for', 'from', 'global',
  'if', 'import', 'in', 'is', 'lambda', 'nonlocal', 'not', 'or', 'pass', 'raise', 'return',
  'try', 'while', 'with', 'yield',
]);

// Exactly the built-in names of ARABIC_TO_ENGLISH.
export const PYTHON_BUILTINS = new ConstantSet([
  'print', 'len', 'range', 'type', 'int', 'float', 'str', 'list', 'dict', 'set', 'sorted',
  'max', 'min', 'sum', 'input',
]);

// Also keywords; the colouring tests atoms first.
export const PYTHON_ATOMS = new ConstantSet(['True', 'False', 'None']);

const WHITE_SPACE = [
  '\t', '\n', '\v', '\f', '\r', ' ', '\u00A0', '\u1680',
  '\u2000', '\u2001', '\u2002', '\u2003', '\u2004', '\u2005', '\u2006', '\u2007', '\u2008',
  '\u2009', '\u200A', '\u2028', '\u2029', '\u202F', '\u205F', '\u3000', '\uFEFF',
];

// The characters that end a word. Everything else, the full stop, the quotes, "#", the
// backslash and the Arabic comma included, is part of a word.
export const WORD_DELIMITERS = new ConstantSet([
  ...WHITE_SPACE,
  '(', ')', '[', ']', '{', '}', ',', ';', ':', '=', '+', '-', '*', '/', '%', '&', '|', '^',
  '!', '<', '>', '?',
]);

// Characters the editor and the terminal show as symbols.
export const symbolChars = new ConstantSet([
  '(', ')', '[', ']', '{', '}', '"', "'", '-', '*', '/', '+', '>', '#', '<',
]);

// The 57 Arabic marks removed from code. Global, so replace() removes every occurrence; use it
// with replace/replaceAll (test() on a global pattern keeps a position between calls).
export const arabicDiacriticsPattern = /[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED]/g;
