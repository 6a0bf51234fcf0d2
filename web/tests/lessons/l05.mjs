// Test data of lesson l05: what its programs print, the facts behind its answers, and the
// programs that walk its missions.
const FIRST = 'الاسم = "سارة"\nاطبع(الاسم)\n';
const SECOND = 'الرسالة = "أحب البرمجة"\nاطبع(الرسالة)\nاطبع(الرسالة)\nاطبع(الرسالة)\n';

export default {
  codeExample: { input: [], stdout: 'ليلى\nليلى دمشق\nهوايتي: الرسم\n' },
  sections: {
    4: { input: [], stdout: 'سارة\n' },
    8: { input: [], stdout: 'سارة القاهرة\n' },
  },
  fixAnswers: { 7: { input: [], stdout: 'سارة\n' } },
  questions: [
    { question: 0, ok: true, stdout: 'أزرق\n', decides: 'answer' },
    { question: 1, ok: true, stdout: 'الاسم\n', decides: 'option' },
    { question: 2, ok: false, decides: 'answer' },
    { question: 3, ok: true, stdout: 'تفاح أحمر\n', decides: 'option' },
    { question: 4, ok: false, decides: 'answer' },
    { question: 5, option: 1, ok: true, stdout: '' },
    { question: 5, option: 0, ok: false },
    { question: 5, option: 2, ok: false },
    { question: 5, option: 3, ok: false },
    { question: 6, code: 'الاسم = "سارة"', ok: true, stdout: '' },
    { question: 7, code: 'اسم الطالب = "سارة"\nاطبع(اسم الطالب)', ok: false },
    // Twice: the assignment prints nothing.
    { question: 8, ok: true, stdout: 'مرحبا\nمرحبا\n' },
  ],
  missions: [
    {
      add: FIRST,
      input: [],
      // The name in quotation marks prints the word itself.
      miss: { key: 'm0-s2', code: 'الاسم = "سارة"\nاطبع("الاسم")\n' },
    },
    {
      add: SECOND,
      input: [],
      miss: { key: 'm1-s2', code: `${FIRST}الرسالة = "أحب البرمجة"\nاطبع(الرسالة)\nاطبع(الرسالة)\n` },
    },
    {
      add: 'المدينة = "القاهرة"\nالبلد = "مصر"\nاطبع(الاسم, المدينة)\nاطبع(المدينة, البلد)\n',
      input: [],
      miss: { key: 'm2-s2', code: `${FIRST}${SECOND}المدينة = "القاهرة"\nالبلد = "مصر"\nاطبع(الاسم)\nاطبع(المدينة)\nاطبع(المدينة, البلد)\n` },
    },
  ],
};
