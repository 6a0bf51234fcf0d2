// The reason a learner reads when the host could not read or write a file of the program's
// own: the host gives the system's text ("Permission denied (os error 13)"), English and
// meaningless to a learner, so it is told in Arabic by its error number.
const REASONS = new Map([
  [1, 'لا يملك البرنامج إذنا بذلك'],
  [2, 'الملف غير موجود'],
  [5, 'خطأ في قراءة القرص أو الكتابة عليه'],
  [13, 'لا يملك البرنامج إذنا بقراءة الملف أو الكتابة عليه'],
  [21, 'في مكان الملف مجلد'],
  [28, 'لا مساحة باقية في القرص'],
  [30, 'القرص للقراءة فقط'],
  [36, 'اسم الملف أطول مما يقبل النظام'],
  [122, 'امتلأت حصتك من القرص'],
]);
const OTHER_REASON = 'خطأ من نظام الملفات';

// An Arabic reason for the host's failure text; a text of the page's own (Arabic) stays.
export function arabicSystemReason(reason) {
  const text = String(reason ?? '').trim();
  const errno = /\(os error (\d+)\)$/.exec(text)?.[1];
  if (errno !== undefined) return REASONS.get(Number(errno)) ?? OTHER_REASON;
  return text === '' || /[A-Za-z]/.test(text) ? OTHER_REASON : text;
}
