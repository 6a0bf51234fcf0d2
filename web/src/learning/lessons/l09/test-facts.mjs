// Test facts of lesson l09, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
export default {
  codeExample: { input: ['سارة', 'القاهرة'], stdout: 'أهلا سارة\nمدينة القاهرة جميلة\n' },
  sections: {
    4: { input: ['سارة'], stdout: 'أهلا سارة\n' },
  },
  fixAnswers: {},
  questions: [
    { question: 0, input: ['سارة'], stdout: '', ok: true },
    { question: 1, input: ['علي'], stdout: 'مرحبا علي\n', ok: true, decides: 'option' },
    { question: 3, input: ['3', '4'], stdout: '34\n', ok: true },
    { question: 5, option: 0, input: ['12'], stdout: '', ok: true },
    { question: 5, option: 1, ok: false },
    { question: 5, option: 2, ok: false },
    { question: 5, option: 3, ok: false },
    { question: 6, input: ['الأزرق'], stdout: 'لونك المفضل هو الأزرق\n', ok: true },
  ],
  missions: [
    {
      add: 'الاسم = ادخل("ما اسمك؟ ")\nاطبع("أهلا", الاسم)\n',
      input: ['سارة'],
      learners: [
        { code: "الاسم=ادخل('ما اسمك؟ ')\nاطبع('أهلا',الاسم)\n", input: ['علي'], note: 'single quotes, no spaces' },
        { code: 'الاسم = ادخل("ما اسمك؟ ")  # السؤال\nاطبع("أهلا " + الاسم)\n', input: ['سارة'], note: 'joined with +, a comment' },
      ],
      misses: [
        { key: 'm0-s1', code: 'ادخل("ما اسمك؟ ")\nاطبع("أهلا")\n' },
        { key: 'm0-s2', code: 'الاسم = ادخل("ما اسمك؟ ")\nاطبع("أهلا", "الاسم")\n', note: 'the name in quotation marks' },
        { key: 'm0-s3', code: `الاسم = ادخل("ما اسمك؟ "); 'اطبع("أهلا", الاسم)'\nاطبع("أهلا سارة")\n`, input: ['سارة'], note: 'the print kept in a text after a ;' },
      ],
    },
    {
      add: 'الهواية = ادخل("ما هوايتك؟ ")\nاطبع("هوايتك هي", الهواية)\n',
      input: ['سارة', 'الرسم'],
      learners: [
        { code: 'الهواية = ادخل("ما هوايتك؟ ")\nاطبع("هوايتك هي", الهواية)\n', input: ['الرسم'], note: 'alone' },
        { code: "المدينة=ادخل('أين تسكن؟ ')\nاطبع('تسكن في',المدينة)\n", input: ['عمان'], note: 'another question, single quotes' },
      ],
      misses: [
        { key: 'm1-s0', code: 'الاسم = ادخل("ما اسمك؟ ")\nاطبع("أهلا", الاسم)\nادخل("ما هوايتك؟ ")\nاطبع("هواية جميلة")\n', input: ['سارة', 'الرسم'] },
        { key: 'm1-s0', code: 'الاسم = ادخل("ما اسمك؟ ")\nاطبع("أهلا", الاسم)\n', input: ['سارة'], note: 'only the first question' },
        { key: 'm1-s1', code: 'الهواية = ادخل("ما هوايتك؟ ")\nاطبع("هوايتك هي", "الهواية")\n', input: ['الرسم'], note: 'the name in quotation marks' },
      ],
    },
  ],
};
