// The code without comments: the translator's own scan decides what is a comment, so a "#"
// in any kind of string stays, and every line stays where it was.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { stripComments } from '../../src/language/comments.js';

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
