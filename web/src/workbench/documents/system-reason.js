// The reason a learner reads when the host could not read or write a file: the host gives the
// system's text ("Permission denied (os error 13)", "stream did not contain valid UTF-8"),
// English and meaningless to a learner, so it is told in Arabic by its error number or its
// sentence.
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
// The host's own sentences that carry no error number.
const SENTENCES = new Map([
  ['stream did not contain valid UTF-8', 'نص الملف ليس بترميز UTF-8 (لعله حفظ بترميز آخر)'],
]);
const OTHER_REASON = 'خطأ من نظام الملفات';

const errorNumber = (text) => {
  const errno = /\(os error (\d+)\)$/.exec(text)?.[1];
  return errno === undefined ? undefined : Number(errno);
};

// An Arabic reason for the host's failure text, never its English; a text of the page's own
// (Arabic) stays. For the notices of the program's own files.
export function arabicSystemReason(reason) {
  const text = String(reason ?? '').trim();
  const errno = errorNumber(text);
  if (errno !== undefined) return REASONS.get(errno) ?? OTHER_REASON;
  return SENTENCES.get(text) ?? (text === '' || /[A-Za-z]/.test(text) ? OTHER_REASON : text);
}

// The reason in an error line of the learner's own files: the Arabic of a system text, with
// that text after it where the Arabic can only be the general one (an error number the table
// does not know); any other text (a dialog's, the host's Arabic) as it stands.
export function fileFailureReason(reason) {
  const text = String(reason ?? '').trim();
  const errno = errorNumber(text);
  if (errno === undefined) return SENTENCES.get(text) ?? text;
  return REASONS.get(errno) ?? `${OTHER_REASON} (${text})`;
}
