// Test facts of lesson l12, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
export default {
  codeExample: { input: [], stdout: 'مبروك، لقد نجحت\nانتهى فحص الدرجة\n' },
  sections: {
    4: { input: [], stdout: 'يمكنك التصويت\n' },
    6: { input: [], stdout: 'الجو حار\nاشرب ماء كثيرا\nانتهى البرنامج\n' },
    7: { input: [], stdout: 'انتهى البرنامج\n' },
  },
  fixAnswers: { 6: { input: [], stdout: 'رصيدك منخفض\n' } },
  questions: [
    { question: 0, stdout: '', ok: true },
    { question: 1, ok: false, decides: 'answer' },
    { question: 2, stdout: 'قف\n', ok: true, decides: 'option' },
    { question: 3, stdout: 'نجحت\n', ok: true },
    { question: 7, stdout: 'ممتاز\nناجح\n', ok: true },
    // Only one order asks whether س is greater than 5.
    { question: 8, code: 'س = 7\nإذا س > 5:\n    اطبع("أكبر")', stdout: 'أكبر\n', ok: true },
    { question: 8, code: 'س = 7\nإذا 5 > س:\n    اطبع("أكبر")', stdout: '', ok: true },
    { question: 9, stdout: 'انتهى\n', ok: true },
  ],
  answers: [
    { question: 8, order: ['إذا', 'س', '>', '5', ':'], right: true },
    { question: 8, order: ['إذا', '5', '>', 'س', ':'], right: false },
  ],
  // The mistakes the warnings name, each stopping with an error.
  mistakes: [
    { section: 9, code: 'الدرجة = 95\nاذا الدرجة >= 90:\n    اطبع("ممتاز")' },
    { section: 9, code: 'الدرجة = 95\nإذا الدرجة >= 90\n    اطبع("ممتاز")' },
    { section: 10, code: 'الدرجة = 95\nإذا الدرجة >= 90:\nاطبع("ممتاز")' },
  ],
  missions: [
    {
      add: 'الدرجة = 95\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\n',
      input: [],
      learners: [
        { code: 'الدرجة = 95\nإذا الدرجة >= 90:  # فحص الدرجة\n    اطبع("ممتاز")\n', note: 'a comment after the colon' },
        { code: "الدرجة=95\nإذا (الدرجة>=90) :\n\tاطبع('ممتاز')\n", note: 'brackets, a space before the colon, a tab' },
        { code: 'الدرجة = 95\nإذا 90 <= الدرجة:\n    اطبع("ممتاز")\n', note: 'the number on the left' },
      ],
      misses: [
        // The print on the condition's own line runs, but is not the indented block asked for.
        { key: 'm0-s3', code: 'الدرجة = 95\nإذا الدرجة >= 90: اطبع("ممتاز")\n' },
        { key: 'm0-s3', code: 'الدرجة = 95\nإذا الدرجة >= 90:\n    مرر  # اطبع("ممتاز")\n', note: 'the print only in a comment' },
        { key: 'm0-s1', code: 'الدرجة = 95\nاطبع("إذا الدرجة >= 90")\n', note: 'the condition inside a text' },
        { key: 'm0-s4', code: 'الدرجة = 95\n"""\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\n"""\nاطبع("ممتاز")\n', note: 'the condition kept in a text block' },
        { key: 'm0-s1', code: 'الدرجة = 95\nإذا 90 >= الدرجة:\n    اطبع("ممتاز")\n', note: 'the number on the left, the sign not mirrored' },
      ],
    },
    {
      add: 'الرصيد = 50\nإذا الرصيد < 100:\n    اطبع("رصيدك منخفض")\n',
      input: [],
      learners: [
        { code: 'الرصيد = 50\nإذا الرصيد < 100:\n    اطبع("رصيدك منخفض")\n', note: 'alone' },
        { code: "الرصيد=50\nإذا الرصيد<100:  # قليل\n\n\tاطبع('رصيدك منخفض')\n", note: 'a comment, an empty line, a tab' },
      ],
      misses: [
        { key: 'm1-s1', code: 'الدرجة = 95\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\nالرصيد = 50\nإذا الرصيد > 10:\n    اطبع("رصيدك منخفض")\n' },
        { key: 'm1-s0', code: 'الرصيد = 500\nإذا الرصيد < 1000:\n    اطبع("رصيدك منخفض")\n', note: 'other numbers' },
      ],
    },
    {
      add: 'إذا الدرجة >= 70:\n    اطبع("درجتك 70 أو أكثر")\nإذا الدرجة >= 50:\n    اطبع("درجتك 50 أو أكثر")\n',
      input: [],
      learners: [
        { code: 'الدرجة = 95\nإذا الدرجة >= 70:\n    اطبع("درجتك 70 أو أكثر")\nإذا الدرجة >= 50:\n    اطبع("درجتك 50 أو أكثر")\n', note: 'alone, with the grade' },
        { code: "الدرجة = 95\nإذا (الدرجة >= 70):  # جيد\n\tاطبع('درجتك 70 أو أكثر')\nإذا (الدرجة >= 50):  # مقبول\n\tاطبع('درجتك 50 أو أكثر')\n", note: 'brackets, comments, tabs' },
      ],
      misses: [
        { key: 'm2-s2', code: 'الدرجة = 95\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\nالرصيد = 50\nإذا الرصيد < 100:\n    اطبع("رصيدك منخفض")\nإذا الدرجة >= 70:\n    اطبع("درجتك 70 أو أكثر")\n' },
        { key: 'm2-s3', code: 'الدرجة = 95\nإذا الدرجة >= 70:\n    اطبع("درجتك 70 أو أكثر")\nإذا الدرجة >= 50:  # اطبع("درجتك 50 أو أكثر")\n    مرر\n', note: 'the print only in a comment' },
        // Each message under the other's condition.
        { key: 'm2-s1', code: 'الدرجة = 95\nإذا الدرجة >= 70:\n    اطبع("درجتك 50 أو أكثر")\nإذا الدرجة >= 50:\n    اطبع("درجتك 70 أو أكثر")\n', note: 'the messages swapped' },
        { key: 'm2-s3', code: 'الدرجة = 95\nإذا الدرجة >= 70:\n    اطبع("درجتك 50 أو أكثر")\nإذا الدرجة >= 50:\n    اطبع("درجتك 70 أو أكثر")\n', note: 'the messages swapped' },
      ],
    },
  ],
};
