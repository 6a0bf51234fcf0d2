// The code without comments: the translator's own scan decides what is a comment, so a "#"
// in any kind of string stays, and every line stays where it was. A text that stands alone as
// a statement is blanked as well, a text inside a statement kept.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { blankLoneTexts, stripComments, stripCommentsAndLoneTexts } from '../../src/language/comments.js';

test('comments go, strings and line breaks stay', () => {
  const cases = [
    // [code, without comments, note]
    ['# اطبع(5 + 3)\nاطبع(1)', '\nاطبع(1)', 'a commented-out line'],
    ['إذا س >= 90:  # فحص\n    اطبع(س)', 'إذا س >= 90:  \n    اطبع(س)', 'a comment after a colon'],
    ['اطبع("#1")  # عدد', 'اطبع("#1")  ', 'a # in double quotes'],
    ["اطبع('#1')#", "اطبع('#1')", 'a # in single quotes, an empty comment'],
    ['اطبع(f"{س} # لا")  # نعم', 'اطبع(f"{س} # لا")  ', 'a # in an f-string'],
    ['اطبع(f"{"#"}")', 'اطبع(f"{"#"}")', 'a # in a string inside an f-string field'],
    ['اطبع("""أ\n# ب""")  # ج\nد', 'اطبع("""أ\n# ب""")  \nد', 'a # in a triple-quoted string over two lines'],
    ['اطبع("مفتوح # هنا\nب', 'اطبع("مفتوح \nب', 'an unclosed string protects nothing'],
    ['أ\r\n# ب\r\nج', 'أ\r\n\r\nج', 'CR LF line ends'],
    ['بلا تعليق', 'بلا تعليق', 'nothing to strip'],
    ['', '', 'empty'],
  ];
  for (const [code, stripped, note] of cases) assert.equal(stripComments(code), stripped, note);
  assert.equal(stripComments(undefined), '');
});

test('a text standing alone as a statement is blanked to its line breaks, a text inside a statement kept', () => {
  const cases = [
    // [code, without comments and lone texts, note]
    ['""" اطبع(5 + 3) """\nاطبع(8)', '\nاطبع(8)', 'a triple-quoted text on its line'],
    ['"""\nاطبع(5 + 3)\n"""\nاطبع(8)', '\n\n\nاطبع(8)', 'a text block over lines'],
    ["'اطبع(1)'\n\"اطبع(2)\"\n'''اطبع(3)'''", '\n\n', 'single, double and triple quotes'],
    ['إذا س:\n    "اطبع(س)"\n    اطبع(1)', 'إذا س:\n    \n    اطبع(1)', 'indented inside a block'],
    ['"اطبع(1)"  # ملاحظة\nب', '  \nب', 'a comment after it'],
    ['أ = 1; "اطبع(أ)"', 'أ = 1; ', 'a statement of its own after a ;'],
    ['"اطبع(1)"; ب = 2', '; ب = 2', 'a statement of its own before a ;'],
    ['"أ" \'ب\'\nج', '\nج', 'two texts side by side'],
    ['"أ" \\\n    "ب"\nج', '\n\nج', 'two texts joined over a backslash line break'],
    ['f"س"\nrb\'ب\'\nFR"""ج"""', '\n\n', 'with a prefix'],
    ['إذا س: "اطبع(س)"\nوإلا: """\nاطبع(1)"""', 'إذا س: \nوإلا: \n', 'a block on its head\'s line'],
    ['f"{اطبع(1)}"\nF\'{س}\'', 'f"{اطبع(1)}"\nF\'{س}\'', 'an f-text with a field, whose code runs'],
    ['س = لامدا: "أ" + ب\nإذا (ص := "أ"): مرر', 'س = لامدا: "أ" + ب\nإذا (ص := "أ"): مرر', 'a text after a colon inside a statement'],
    ['"أ"\r\nب', '\r\nب', 'CR LF line ends'],
    ['اطبع("مرحبا")', 'اطبع("مرحبا")', 'a printed text'],
    ['س = """نص\nطويل"""', 'س = """نص\nطويل"""', 'a text given a name'],
    ['اطبع(\n    "مرحبا"\n)', 'اطبع(\n    "مرحبا"\n)', 'a line of a bracket left open'],
    ['[\n"أ",\n"ب"]', '[\n"أ",\n"ب"]', 'items of a list over lines'],
    ['س = \\\n    "نص"', 'س = \\\n    "نص"', 'the value of a statement carried over a backslash'],
    ['"أ" + س\n"ب".strip()\n"ج" * 3', '"أ" + س\n"ب".strip()\n"ج" * 3', 'a text that code follows'],
    ['س"أ"', 'س"أ"', 'a name glued before the quote is no prefix'],
    ['"اطبع(1)\nب', '"اطبع(1)\nب', 'an unclosed text protects nothing'],
  ];
  for (const [code, stripped, note] of cases) assert.equal(stripCommentsAndLoneTexts(code), stripped, note);
  assert.equal(stripCommentsAndLoneTexts(undefined), '');
  // Read with its comments, for the rules that look for them, a lone text is still blanked.
  assert.equal(blankLoneTexts('"""\n# برنامجي\n"""\n# تعليق'), '\n\n\n# تعليق');
  assert.equal(blankLoneTexts('اطبع("# لا")  # نعم'), 'اطبع("# لا")  # نعم');
});
