// The reason a notice of the emergency copy gives: Arabic by the system's error number, never
// the system's own English text.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { arabicSystemReason } from '../../src/workbench/documents/system-reason.js';

test('the host\'s failure texts are told in Arabic', () => {
  const cases = [
    ['Permission denied (os error 13)', 'لا يملك البرنامج إذنا بقراءة الملف أو الكتابة عليه'],
    ['No space left on device (os error 28)', 'لا مساحة باقية في القرص'],
    ['Is a directory (os error 21)', 'في مكان الملف مجلد'],
    ['Read-only file system (os error 30)', 'القرص للقراءة فقط'],
    // A number without a sentence of its own, and English without a number.
    ['Too many links (os error 31)', 'خطأ من نظام الملفات'],
    ['file too large', 'خطأ من نظام الملفات'],
    ['', 'خطأ من نظام الملفات'],
    [undefined, 'خطأ من نظام الملفات'],
    // The page's own reasons are Arabic already.
    ['استدعاء المضيف غير متاح في المتصفح.', 'استدعاء المضيف غير متاح في المتصفح.'],
  ];
  for (const [reason, arabic] of cases) assert.equal(arabicSystemReason(reason), arabic, String(reason));
});
