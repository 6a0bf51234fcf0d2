// Test facts of lesson l10, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
const AGE = 'العمر = صحيح_لـ(ادخل("كم عمرك؟ "))\nاطبع("بعد 10 سنوات سيكون عمرك", العمر + 10)\n';

export default {
  codeExample: { input: ['2.5', '4'], stdout: 'الإجمالي: 10.0\nاشتريت 4 قطع\n' },
  sections: {
    2: { input: [], stdout: '20\n3.5\n77\n' },
    4: { input: ['12'], stdout: 'بعد سنة سيكون عمرك 13\n' },
  },
  fixAnswers: { 7: { input: ['3', '4'], stdout: '7\n' } },
  questions: [
    { question: 0, stdout: '10\n', ok: true, decides: 'option' },
    { question: 1, ok: false, decides: 'answer' },
    { question: 3, input: ['6'], stdout: '12\n', ok: true, decides: 'option' },
    // Without the conversion the text is repeated.
    { question: 3, code: 'العدد = ادخل("اكتب عددا: ")\nاطبع(العدد * 2)', input: ['6'], stdout: '66\n', ok: true },
    { question: 4, stdout: 'نقاطي 50\n', ok: true, decides: 'answer' },
    { question: 6, stdout: '44\n', ok: true, decides: 'option' },
    { question: 7, code: 'أ = ادخل("العدد الأول: ")\nب = ادخل("العدد الثاني: ")\nاطبع(أ + ب)', input: ['3', '4'], stdout: '34\n', ok: true },
  ],
  // The name ends with the elongation mark; without it the name is unknown.
  answers: [
    { question: 5, typed: 'صحيح_لـ', right: true },
    { question: 5, typed: 'صحيح_ل', right: false },
    { question: 7, code: 'أ = ادخل("العدد الأول: ")\nب = ادخل("العدد الثاني: ")\nاطبع(صحيح_لـ(أ) + صحيح_لـ(ب))', right: true, note: 'converted at the sum' },
    { question: 7, code: 'أ = ادخل("العدد الأول: ")\nب = ادخل("العدد الثاني: ")\nاطبع(صحيح_لـ(أ + ب))', right: false, note: 'the joined text converted: 34' },
  ],
  mistakes: [
    { section: 7, code: 'اطبع(صحيح_ل("15") + 5)' },
    { section: 8, code: 'اطبع(صحيح_لـ("3.5"))' },
  ],
  missions: [
    {
      add: AGE,
      input: ['12'],
      learners: [
        { code: "العمر=صحيح_لـ(ادخل('كم عمرك؟ '))\nاطبع('بعد 10 سنوات سيكون عمرك',العمر+10)\n", input: ['9'], note: 'single quotes, no spaces' },
        { code: 'العمر = صحيح_لـ(ادخل("كم عمرك؟ "))  # رقم\nاطبع("بعد 10 سنوات:", 10 + العمر)\n', input: ['12'], note: '10 first, a comment' },
        { code: 'الجواب = ادخل("كم عمرك؟ ")\nالعمر = صحيح_لـ(الجواب)\nاطبع("بعد 10 سنوات سيكون عمرك", العمر + 10)\n', input: ['12'], note: 'the answer converted on a line of its own' },
      ],
      misses: [
        { key: 'm0-s0', code: 'العمر = ادخل("كم عمرك؟ ")\nاطبع("عمرك", العمر)\n' },
        { key: 'm0-s1', code: 'العمر = صحيح_لـ(ادخل("كم عمرك؟ "))\nاطبع("بعد 100 سنة سيكون عمرك", العمر + 100)\n', note: 'another number' },
      ],
    },
    {
      add: 'أ = صحيح_لـ(ادخل("العدد الأول: "))\nب = صحيح_لـ(ادخل("العدد الثاني: "))\nاطبع(أ + ب)\n',
      input: ['12', '3', '4'],
      learners: [
        { code: 'أ = صحيح_لـ(ادخل("العدد الأول: "))\nب = صحيح_لـ(ادخل("العدد الثاني: "))\nاطبع(أ + ب)\n', input: ['3', '4'], note: 'alone' },
        { code: "ا=صحيح_لـ(ادخل('العدد الأول: '))\nب=صحيح_لـ(ادخل('العدد الثاني: '))\nاطبع(ا+ب)\n", input: ['3', '4'], note: 'alef without hamza, no spaces' },
        { code: 'أ = صحيح_لـ(ادخل("العدد الأول: "))\nب = صحيح_لـ(ادخل("العدد الثاني: "))\nاطبع("المجموع:", أ + ب)\n', input: ['3', '4'], note: 'a label' },
        { code: 'أ = صحيح_لـ(ادخل("العدد الأول: "))\nب = صحيح_لـ(ادخل("العدد الثاني: "))\nالمجموع = أ + ب\nاطبع(المجموع)\n', input: ['3', '4'], note: 'the sum kept in a name' },
      ],
      misses: [
        { key: 'm1-s1', code: `${AGE}أ = صحيح_لـ(ادخل("العدد الأول: "))\nب = ادخل("العدد الثاني: ")\nاطبع(أ, ب)\n`, input: ['12', '3', '4'] },
        { key: 'm1-s1', code: 'أ = صحيح_لـ(ادخل("العدد الأول: "))\nب = صحيح_لـ(ادخل("العدد الثاني: "))\n# اطبع(أ + ب)\n', input: ['3', '4'], note: 'the sum commented out' },
        { key: 'm1-s1', code: 'أ = صحيح_لـ(ادخل("العدد الأول: "))\nب = صحيح_لـ(ادخل("العدد الثاني: "))\nالمجموع = أ + ب\nاطبع("المجموع")\n', input: ['3', '4'], note: 'the name printed as a text' },
      ],
    },
  ],
};
