// Test facts of lesson l05, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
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
  // The sign between quotes is a text, not the sign.
  answers: [
    { question: 6, typed: '=', right: true },
    { question: 6, typed: '"="', right: false },
    { question: 6, typed: "'='", right: false },
  ],
  missions: [
    {
      add: FIRST,
      input: [],
      learners: [
        { code: "الاسم='علي'\nاطبع( الاسم )\n", note: 'single quotes, no spaces' },
        { code: 'الاسم = "سارة"  # اسمي\nاطبع(الاسم)\n', note: 'a comment' },
        { code: 'الاسم = "سارة"\nاطبع("اسمي:", الاسم)\n', note: 'a label, as the model program prints' },
      ],
      misses: [
        // The name in quotation marks prints the word itself.
        { key: 'm0-s2', code: 'الاسم = "سارة"\nاطبع("الاسم")\n' },
        { key: 'm0-s2', code: 'الاسم = "سارة"\n# اطبع(الاسم)\n', note: 'the print commented out' },
      ],
    },
    {
      add: SECOND,
      input: [],
      learners: [
        { code: SECOND, note: 'alone' },
        { code: "الرسالة = 'أحب البرمجة'\nاطبع(الرسالة)\nاطبع(الرسالة)  # مرة ثانية\nاطبع(الرسالة)\n", note: 'single quotes, a comment' },
        { code: 'الرسالة = "أحب البرمجة"\nاطبع("1:", الرسالة)\nاطبع("2:", الرسالة)\nاطبع("3:", الرسالة)\n', note: 'labels' },
      ],
      misses: [
        { key: 'm1-s2', code: `${FIRST}الرسالة = "أحب البرمجة"\nاطبع(الرسالة)\nاطبع(الرسالة)\n` },
        { key: 'm1-s2', code: 'الرسالة = "أحب البرمجة"\nاطبع(الرسالة)\nاطبع(الرسالة)\n# اطبع(الرسالة)\n', note: 'the third commented out' },
      ],
    },
    {
      add: 'المدينة = "القاهرة"\nالبلد = "مصر"\nاطبع(الاسم, المدينة)\nاطبع(المدينة, البلد)\n',
      input: [],
      learners: [
        { code: 'الاسم = "سارة"\nالمدينة = "القاهرة"\nالبلد = "مصر"\nاطبع(الاسم, المدينة)\nاطبع(المدينة, البلد)\n', note: 'alone, with the name' },
        { code: "الاسم='علي'\nالمدينة='عمان'\nالبلد='الأردن'\nاطبع(الاسم,المدينة)\nاطبع(المدينة,البلد)\n", note: 'single quotes, no spaces' },
        { code: 'الاسم = "سارة"\nالمدينة = "القاهرة"\nالبلد = "مصر"\nاطبع("أنا", الاسم, المدينة)\nاطبع("أسكن في", المدينة, البلد)\n', note: 'labels' },
      ],
      misses: [
        { key: 'm2-s2', code: `${FIRST}${SECOND}المدينة = "القاهرة"\nالبلد = "مصر"\nاطبع(الاسم)\nاطبع(المدينة)\nاطبع(المدينة, البلد)\n` },
        { key: 'm2-s2', code: 'الاسم = "سارة"\nالمدينة = "القاهرة"\nالبلد = "مصر"\n# اطبع(الاسم, المدينة)\nاطبع(المدينة, البلد)\n', note: 'commented out' },
      ],
    },
  ],
};
