// The reason a notice of the emergency copy gives: Arabic by the system's error number or
// sentence, never the system's own English text; and the reason in the error line of a
// learner's file, Arabic too, with the system's text after the general reason.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { arabicSystemReason, fileFailureReason } from '../../src/workbench/documents/system-reason.js';

test('the host\'s failure texts are told in Arabic', () => {
  const cases = [
    ['Permission denied (os error 13)', 'لا يملك البرنامج إذنا بقراءة الملف أو الكتابة عليه'],
    ['No space left on device (os error 28)', 'لا مساحة باقية في القرص'],
    ['Is a directory (os error 21)', 'في مكان الملف مجلد'],
    ['Read-only file system (os error 30)', 'القرص للقراءة فقط'],
    // A number without a sentence of its own, and English without a number.
    ['Too many links (os error 31)', 'خطأ من نظام الملفات'],
    ['file too large', 'خطأ من نظام الملفات'],
    ['stream did not contain valid UTF-8', 'نص الملف ليس بترميز UTF-8 (لعله حفظ بترميز آخر)'],
    ['', 'خطأ من نظام الملفات'],
    [undefined, 'خطأ من نظام الملفات'],
    // The page's own reasons are Arabic already.
    ['استدعاء المضيف غير متاح في المتصفح.', 'استدعاء المضيف غير متاح في المتصفح.'],
  ];
  for (const [reason, arabic] of cases) assert.equal(arabicSystemReason(reason), arabic, String(reason));
});

test('a failure with a learner\'s file is told in Arabic, the system\'s text kept where the Arabic is the general one', () => {
  const cases = [
    ['No space left on device (os error 28)', 'لا مساحة باقية في القرص'],
    ['Read-only file system (os error 30)', 'القرص للقراءة فقط'],
    ['stream did not contain valid UTF-8', 'نص الملف ليس بترميز UTF-8 (لعله حفظ بترميز آخر)'],
    ['File too large (os error 27)', 'خطأ من نظام الملفات (File too large (os error 27))'],
    // The host's Arabic and a text of no system (a dialog's) stand as they are.
    ['الملف أكبر من أن يُفتح: الحد 16 ميغابايت', 'الملف أكبر من أن يُفتح: الحد 16 ميغابايت'],
    ['dialog broke', 'dialog broke'],
  ];
  for (const [reason, told] of cases) assert.equal(fileFailureReason(reason), told, reason);
});
