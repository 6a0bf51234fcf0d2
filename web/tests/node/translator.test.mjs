// The Arabic-to-Python translator: whole-word replacement outside literals and comments,
// f-string fields, list methods after a full stop, unclosed quotes, the column maps, and
// line-keeping over generated programs.
import test from 'node:test';
import assert from 'node:assert/strict';
import {
  findForeignDigit,
  toEditorColumn,
  translateArabicPython,
  translateArabicPythonWithColumns,
} from '../../src/language/translator.js';
import { ARABIC_LIST_METHODS, ARABIC_TO_ENGLISH, WORD_DELIMITERS } from '../../src/language/keyword-table.js';

const check = (cases) => {
  for (const [name, source, expected] of cases) {
    assert.equal(translateArabicPython(source), expected, name);
  }
};

test('word replacement', () => {
  check([
    ['empty text', '', ''],
    ['no table words', 'x = 1\nprint(x)  # ok\n', 'x = 1\nprint(x)  # ok\n'],
    ['call with a literal', 'اطبع("مرحبا")', 'print("مرحبا")'],
    ['one comma bounds two words', '[صحيح,صحيح]', '[True,True]'],
    ['comma and space', '[صحيح, صحيح]', '[True, True]'],
    ['nested call of the same word', 'نص(نص(1))', 'str(str(1))'],
    ['one line break bounds two words', 'مرر\nمرر', 'pass\npass'],
    ['compound words stay whole', 'وإلا_إذا س:\n    صحيح_لـ(س)', 'elif س:\n    int(س)'],
    ['else and elif apart', 'وإلا:\nوإلا_إذا', 'else:\nelif'],
    ['one-letter and', 'أ و ب', 'أ and ب'],
    ['and at start and end of the text', 'و', 'and'],
    ['and as first letter stays', 'ورد وإلا', 'ورد else'],
    ['after a full stop', 'س.طول + س.اطبع()', 'س.طول + س.اطبع()'],
    ['glued to a literal after', 'اطبع"x"', 'اطبع"x"'],
    ['glued to a literal before', '"x"اطبع', '"x"اطبع'],
    ['glued to a letter, digit, underscore', 'اطبعس اطبع1 _اطبع اطبع_', 'اطبعس اطبع1 _اطبع اطبع_'],
    ['glued to a comment', 'مرر# تعليق', 'مرر# تعليق'],
    ['inside a literal', 'س = "اطبع طول"', 'س = "اطبع طول"'],
    ['inside a comment', 'مرر  # اطبع هنا\n', 'pass  # اطبع هنا\n'],
    ['comment holding a whole literal', '# "اطبع" \'طول\'\nاطبع', '# "اطبع" \'طول\'\nprint'],
    ['English words mixed in', 'إذا x is None و not y: print(len(x))', 'if x is None and not y: print(len(x))'],
    ['Arabic comma joins words', 'اطبع،طول', 'اطبع،طول'],
    ['Arabic semicolon and question mark join words', 'اطبع؛ طول؟', 'اطبع؛ طول؟'],
    ['diacritic mark', 'اطبَع(1)', 'اطبَع(1)'],
    ['other hamza spelling', 'أدخل()', 'أدخل()'],
    ['table order does not matter to whole words', 'من س استورد ص', 'from س import ص'],
    ['all 22 punctuation delimiters', 'طول(طول)طول[طول]طول{طول}طول,طول;طول:طول=طول+طول-طول*طول/طول%طول&طول|طول^طول!طول<طول>طول?طول',
      'len(len)len[len]len{len}len,len;len:len=len+len-len*len/len%len&len|len^len!len<len>len?len'],
    ['quote and backslash are word characters', "طول\\ طول'", "طول\\ طول'"],
  ]);
});

test('every white-space delimiter bounds a word', () => {
  const blanks = [...WORD_DELIMITERS].filter((ch) => /\s/u.test(ch) || ch === '\u200B' || ch === '\uFEFF');
  assert.equal(blanks.length, 25);
  for (const blank of blanks) {
    assert.equal(translateArabicPython(`طول${blank}طول`), `len${blank}len`, `U+${blank.charCodeAt(0).toString(16)}`);
  }
  // Not delimiters: full stop, quote, zero-width joiner.
  for (const glue of ['.', '"', '\u200D']) {
    assert.equal(translateArabicPython(`طول${glue}طول`), `طول${glue}طول`);
  }
});

test('every table word translates when it stands alone', () => {
  for (const [arabic, python] of ARABIC_TO_ENGLISH) {
    assert.equal(translateArabicPython(`(${arabic})`), `(${python})`, arabic);
  }
});

test('comments and literals are found in one left-to-right scan', () => {
  check([
    // Replaces the old rule that a quote in a comment opened a literal: the comment ends at
    // its line's end and its quotes start nothing.
    ["apostrophe in a comment", "# don't\nاطبع(1)\n# it's\nاطبع(2)", "# don't\nprint(1)\n# it's\nprint(2)"],
    ['double quote in a comment', 'مرر # "\nاطبع(1) # "', 'pass # "\nprint(1) # "'],
    ['# inside a literal starts nothing', 'اطبع("#") ; طول', 'print("#") ; len'],
    ['comment ends at a carriage return', '# x\rطول', '# x\rlen'],
    ['same quote inside a triple-quoted literal', '"""a " طول "b"\nطول """ + طول', '"""a " طول "b"\nطول """ + len'],
    ['other quote inside a literal', '"it\'s طول" + طول', '"it\'s طول" + len'],
    ['escaped quote', '"a\\" طول" + طول', '"a\\" طول" + len'],
    ['escaped backslash before the closing quote', '"a\\\\" + طول', '"a\\\\" + len'],
    ['backslash line continuation in a literal', '"a\\\nطول" + طول', '"a\\\nطول" + len'],
    ['empty literals', '"" + طول + \'\' + """""" ', '"" + len + \'\' + """""" '],
    ['raw literal keeps an escaped quote', "r'\\' طول' + طول", "r'\\' طول' + len"],
    ['prefixes in any case', "b'طول' Rb'طول' bR'طول' u'طول' U'طول' طول", "b'طول' Rb'طول' bR'طول' u'طول' U'طول' len"],
    ['triple-quoted with prefix over lines', "rb'''\nطول\n''' طول", "rb'''\nطول\n''' len"],
    ['learner text that looks like a placeholder', '__STRING_0__ = "اطبع"\n__COMMENT_0__ = طول # طول',
      '__STRING_0__ = "اطبع"\n__COMMENT_0__ = len # طول'],
  ]);
});

test('a quote that is never closed protects nothing', () => {
  check([
    ['single quote, line ends first', 'س = "abc\nاطبع(طول)', 'س = "abc\nprint(len)'],
    ['single quote at the end of the text', "اطبع(1) '", "print(1) '"],
    ['backslash at the end of the text', '"abc\\', '"abc\\'],
    ['unclosed triple quote', '"""abc\nاطبع(طول)', '"""abc\nprint(len)'],
    ['unclosed triple with a later single quote', "'''abc ' طول\nاطبع", "'''abc ' len\nprint"],
    ['unclosed f-string field', 'f"{طول(س)\nاطبع', 'f"{len(س)\nprint'],
    ['the quote stays glued to the word', 'اطبع("طول)', 'print("طول)'],
  ]);
});

test('f-string replacement fields are code', () => {
  check([
    ['field translated, text kept', 'اطبع(f"{طول(س)} طول")', 'print(f"{len(س)} طول")'],
    ['doubled braces are literal', 'f"{{طول}} {طول}"', 'f"{{طول}} {len}"'],
    ['literal text in single quotes', "f'طول {نص(1)} نص'", "f'طول {str(1)} نص'"],
    ['string of the other quote in a field', 'f"{\'طول\' + نص(1)}"', 'f"{\'طول\' + str(1)}"'],
    ['string of the same quote in a field', 'f"{"طول" + نص(1)}" + طول', 'f"{"طول" + str(1)}" + len'],
    ['conversion left as written', 'f"{س!r} {طول!s}"', 'f"{س!r} {len!s}"'],
    ['!= is no conversion', 'f"{س != طول(ص)}"', 'f"{س != len(ص)}"'],
    ['format specification left as written', 'f"{س:طول} {طول:>10}"', 'f"{س:طول} {len:>10}"'],
    ['colon in brackets is no specification', 'f"{قاموس(أ=1)[\'أ\']} {س[1:طول(س)]}"', 'f"{dict(أ=1)[\'أ\']} {س[1:len(س)]}"'],
    ['nested field in the format specification', 'f"{س:>{طول(ص)}}"', 'f"{س:>{len(ص)}}"'],
    ['dict braces inside a field', 'f"{ {1: طول}[1] }"', 'f"{ {1: len}[1] }"'],
    ['nested f-string', 'f"{f\'{طول(س)} طول\'}"', 'f"{f\'{len(س)} طول\'}"'],
    ['self-documenting field', 'f"{طول(س)=}"', 'f"{len(س)=}"'],
    ['triple-quoted over lines with a comment', 'f"""\n{طول(س) # طول\n} طول"""', 'f"""\n{len(س) # طول\n} طول"""'],
    ['named escape is no field', 'f"\\N{DASH} {طول}"', 'f"\\N{DASH} {len}"'],
    ['raw f-string: backslash before a field', 'rf"\\{طول}"', 'rf"\\{len}"'],
    ['t-string', 't"{طول}"', 't"{len}"'],
    ['a name ending in f is no prefix', 'xf"{طول}"', 'xf"{طول}"'],
    ['list method in a field', 'f"{س.فهرس(1)}"', 'f"{س.index(1)}"'],
    ['lambda in brackets', 'f"{(لامدا س: س)(1)}"', 'f"{(lambda س: س)(1)}"'],
  ]);
  for (const prefix of ['f', 'F', 'rf', 'fr', 'Rf', 'fR', 'RF', 'FR', 'rF', 'Fr', 't', 'T', 'rt', 'tR']) {
    assert.equal(translateArabicPython(`${prefix}'{طول} طول'`), `${prefix}'{len} طول'`, prefix);
  }
});

test('the six list methods after a full stop', () => {
  check([
    ['each method', 'س.إضافة(1); س.إدراج(0, 1); س.حذف(1); س.إزالة(); س.فهرس(1); س.ترتيب()',
      'س.append(1); س.insert(0, 1); س.remove(1); س.pop(); س.index(1); س.sort()'],
    ['sorted copy keeps its table word', 'رتب(س) + س.ترتيب()', 'sorted(س) + س.sort()'],
    ['after a call', 'قائمة().إضافة(1)', 'list().append(1)'],
    ['not after a full stop: the learner\'s own name', 'حذف = 1\nفهرس(حذف)', 'حذف = 1\nفهرس(حذف)'],
    ['glued to more', 'س.حذف_كل() س.فهرس.x س.إضافةس', 'س.حذف_كل() س.فهرس.x س.إضافةس'],
    ['table words after a full stop stay', 'س.طول س.نص()', 'س.طول س.نص()'],
    ['inside a literal', '"س.إضافة(1)"', '"س.إضافة(1)"'],
    ['at the end of the text', 'س.ترتيب', 'س.sort'],
  ]);
  assert.equal(ARABIC_LIST_METHODS.length, 6);
});

test('non-text input and deeply nested or unclosed f-strings still yield text', () => {
  assert.equal(translateArabicPython(undefined), '');
  assert.equal(translateArabicPython(null), '');
  assert.equal(translateArabicPythonWithColumns(undefined).text, '');
  // Nesting far beyond any real program must neither overflow the stack nor lose a line.
  const deep = `${'f"{'.repeat(5000)}طول${'}"'.repeat(5000)}\nطول`;
  assert.ok(translateArabicPython(deep).endsWith('\nlen'));
  const unclosed = 'f"""{x\n'.repeat(300);
  assert.equal(translateArabicPython(unclosed), unclosed);
});

test('column maps: translated columns back to editor columns', () => {
  const source = 'إذا س و ص:\n  اطبع(طول(س))\nس = "😀"; اطبع(س)\nx = 1\nصحيح_لـ(س)';
  const { text, columnMaps } = translateArabicPythonWithColumns(source);
  assert.equal(text, 'if س and ص:\n  print(len(س))\nس = "😀"; print(س)\nx = 1\nint(س)');
  assert.equal(columnMaps.length, 5);
  assert.deepEqual(columnMaps[3], []);
  const cases = [
    // [line, translated column, editor column]
    [1, 1, 1], // start of "if" -> start of "إذا"
    [1, 2, 1], // inside "if"
    [1, 3, 4], // one past "if" -> one past "إذا"
    [1, 4, 5], // "س"
    [1, 6, 7], // start of "and" -> "و"
    [1, 8, 7], // inside "and"
    [1, 9, 8], // one past "and" -> one past "و"
    [1, 12, 11], // ":"
    [1, 13, 12], // one past the line's end
    [2, 1, 1],
    [2, 3, 3],
    [2, 7, 3], // inside "print"
    [2, 8, 7], // "(" after the word
    [2, 9, 8], // start of "len"
    [2, 12, 11],
    [3, 11, 11], // the emoji counts two UTF-16 units: "print" starts at column 11
    [3, 16, 15],
    [4, 3, 3], // a line with no words
    [5, 1, 1],
    [5, 3, 1], // inside "int"
    [5, 4, 8], // one past "int" -> one past "صحيح_لـ"
    [5, 7, 11],
  ];
  for (const [line, column, expected] of cases) {
    assert.equal(toEditorColumn(columnMaps, line, column), expected, `line ${line} column ${column}`);
  }
  // A line or column the map does not know passes unchanged.
  assert.equal(toEditorColumn(columnMaps, 9, 4), 4);
  assert.equal(toEditorColumn(columnMaps, 1, null), null);
});

test('column maps follow f-string fields on later lines', () => {
  const { columnMaps } = translateArabicPythonWithColumns('س = f"""طول\n  {طول(س)} {نص(1)}"""');
  assert.deepEqual(columnMaps, [
    [],
    [
      { column: 4, length: 3, editorColumn: 4, editorLength: 3 },
      { column: 13, length: 3, editorColumn: 13, editorLength: 2 },
    ],
  ]);
});

// Generated programs: each piece knows its own translation, so the whole program's expected
// translation is known without a second translator.
function makeRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function generateProgram(random) {
  const pick = (items) => items[Math.floor(random() * items.length)];
  const tableRow = () => pick(ARABIC_TO_ENGLISH);
  const arabicText = () => {
    const pieces = [];
    for (let k = 1 + Math.floor(random() * 3); k > 0; k--) pieces.push(pick([tableRow()[0], 'س', '#', '{', '}', '.إضافة']));
    return pieces.join(' ');
  };
  const pieces = [
    () => { const [a, p] = tableRow(); return [a, p]; },
    () => { const [a, p] = pick(ARABIC_LIST_METHODS); return [`س.${a}()`, `س.${p}()`]; },
    () => { const [a] = tableRow(); return [`س.${a}`, `س.${a}`]; },
    () => {
      const quote = pick(['"', "'"]);
      const other = quote === '"' ? "'" : '"';
      const prefix = pick(['', 'r', 'b', 'u', 'R', 'Rb', 'bR']);
      const triple = random() < 0.3;
      const mark = triple ? quote.repeat(3) : quote;
      const inner = [arabicText(), other, `\\${quote}`, triple ? `\n${quote}${arabicText()}${quote}\n` : ''].join(' ');
      const literal = `${prefix}${mark}${inner} ${mark}`;
      return [literal, literal];
    },
    () => {
      const quote = pick(['"', "'"]);
      const prefix = pick(['f', 'F', 'rf', 'Fr', 't']);
      const [a, p] = tableRow();
      const tail = pick(['', '!r', ':>8', '!s:^4']);
      const text = arabicText().replace(/[{}]/g, (b) => b + b);
      return [`${prefix}${quote}${text} {(${a})${tail}} {{${a}}}${quote}`, `${prefix}${quote}${text} {(${p})${tail}} {{${a}}}${quote}`];
    },
    () => { const comment = `# ${arabicText()} "' '''\n`; return [comment, comment]; },
  ];
  const separators = [' ', '(', ', ', '\n', '\n    ', ')\n', ' = ', '\r\n'];
  let source = '';
  let expected = '';
  for (let k = Math.floor(random() * 40); k > 0; k--) {
    const [from, to] = pick(pieces)();
    source += from;
    expected += to;
    if (!from.endsWith('\n')) {
      const separator = pick(separators);
      source += separator;
      expected += separator;
    }
  }
  return [source, expected];
}

const lineCount = (text) => text.split('\n').length;

test('generated programs translate piece by piece and keep their lines', () => {
  const random = makeRandom(20261215);
  for (let k = 0; k < 400; k++) {
    const [source, expected] = generateProgram(random);
    const output = translateArabicPython(source);
    assert.equal(output, expected, JSON.stringify(source));
    assert.equal(lineCount(output), lineCount(source));
  }
});

test('any text keeps its line count, and the column maps rebuild it from the source', () => {
  const random = makeRandom(7);
  const alphabet = ['اطبع', 'طول', 'و', 'وإلا_إذا', '.', 'حذف', '"', "'", '"""', 'f', 'r', '{', '}', '{{', '!', ':',
    '#', '\\', '\n', '\r', ' ', '(', ')', 'س', '😀', '\u2028'];
  const words = new Map([...ARABIC_TO_ENGLISH, ...ARABIC_LIST_METHODS]);
  for (let k = 0; k < 2000; k++) {
    let source = '';
    for (let n = Math.floor(random() * 60); n > 0; n--) source += alphabet[Math.floor(random() * alphabet.length)];
    const { text, columnMaps } = translateArabicPythonWithColumns(source);
    assert.equal(text, translateArabicPython(source));
    const sourceLines = source.split('\n');
    const outputLines = text.split('\n');
    assert.equal(outputLines.length, sourceLines.length, JSON.stringify(source));
    assert.equal(columnMaps.length, sourceLines.length);
    assert.equal(text.split('\r').length, source.split('\r').length);
    // Rebuild every translated line from its editor line and its map.
    sourceLines.forEach((line, index) => {
      let rebuilt = '';
      let from = 0;
      for (const word of columnMaps[index]) {
        const arabic = line.slice(word.editorColumn - 1, word.editorColumn - 1 + word.editorLength);
        const python = words.get(arabic);
        assert.ok(python, `${arabic} is a table word`);
        rebuilt += line.slice(from, word.editorColumn - 1);
        assert.equal(rebuilt.length + 1, word.column);
        rebuilt += python;
        assert.equal(python.length, word.length);
        from = word.editorColumn - 1 + word.editorLength;
      }
      rebuilt += line.slice(from);
      assert.equal(rebuilt, outputLines[index], JSON.stringify(source));
    });
  }
});

test('digits of another script in code', async (t) => {
  const cases = [
    ['an Arabic-Indic digit in code', 'اطبع(٣ + ٤)', 5, '٣'],
    ['an Eastern Arabic-Indic digit on a later line', 'س = 1\nص = ۵', 10, '۵'],
    ['inside a word', 'س٣ = 1', 1, '٣'],
    ['in an f-string replacement field', 'f"{٣}"', 3, '٣'],
    ['in a string', 'اطبع("٣")', null],
    ['in a comment', '# ٣\nاطبع(3)', null],
    ['in the text of an f-string', 'f"٣ {1}"', null],
    ['a Devanagari digit', 'x = ५', 4, '५'],
    ['ASCII digits only', 'اطبع(3 + 4)', null],
  ];
  for (const [name, source, index, char] of cases) {
    await t.test(name, () => {
      assert.deepEqual(findForeignDigit(source), index === null ? null : { index, char });
    });
  }
});
