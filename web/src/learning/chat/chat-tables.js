// The chat panel's own copy of the language layer's vocabulary. The panel script runs while
// the page is parsed, before the front-end module exists, so it cannot share the module's
// tables; a node test keeps this copy equal to them, pair by pair and in order.

// Arabic word and Python word, in the translator's order.
export const ARABIC_TO_ENGLISH = Object.freeze([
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
].map((pair) => Object.freeze(pair)));

export const PYTHON_KEYWORDS = Object.freeze([
  'False', 'None', 'True', 'and', 'as', 'assert', 'async', 'await', 'break', 'class',
  'continue', 'def', 'del', 'elif', 'else', 'except', 'finally', 'for', 'from', 'global',
  'if', 'import', 'in', 'is', 'lambda', 'nonlocal', 'not', 'or', 'pass', 'raise', 'return',
  'try', 'while', 'with', 'yield',
]);

export const PYTHON_BUILTINS = Object.freeze([
  'print', 'len', 'range', 'type', 'int', 'float', 'str', 'list', 'dict', 'set', 'sorted',
  'max', 'min', 'sum', 'input',
]);

export const PYTHON_ATOMS = Object.freeze(['True', 'False', 'None']);

// The characters that end a word, as the editor's colouring reads them.
export const WORD_DELIMITERS = Object.freeze([
  '\t', '\n', '\v', '\f', '\r', ' ', '\u00A0', '\u1680',
  '\u2000', '\u2001', '\u2002', '\u2003', '\u2004', '\u2005', '\u2006', '\u2007', '\u2008',
  '\u2009', '\u200A', '\u2028', '\u2029', '\u202F', '\u205F', '\u3000', '\uFEFF',
  '(', ')', '[', ']', '{', '}', ',', ';', ':', '=', '+', '-', '*', '/', '%', '&', '|', '^',
  '!', '<', '>', '?',
]);

export const symbolChars = Object.freeze([
  '(', ')', '[', ']', '{', '}', '"', "'", '-', '*', '/', '+', '>', '#', '<',
]);
