// Test facts of lesson l13, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
export default {
  codeExample: { input: [], stdout: 'يمكنك الشراء\nالباقي: 20\n' },
  sections: {
    2: { input: [], stdout: 'استمتع بالشمس\n' },
    5: { input: [], stdout: 'انتظر حتى تكبر\nشكرا\n' },
  },
  fixAnswers: { 5: { input: [], stdout: 'صغير\n' } },
  questions: [
    { question: 0, stdout: 'راسب\n', ok: true, decides: 'option' },
    { question: 2, option: 0, stdout: 'موجب\n', ok: true },
    { question: 2, option: 1, ok: false },
    { question: 2, option: 2, ok: false },
    { question: 2, option: 3, ok: false },
    { question: 3, stdout: 'كبير\nانتهى\n', ok: true },
    // The put-in-order answer defines س before it asks about it.
    { question: 6, code: 'س = 7\nإذا س > 0:\n    اطبع("موجب")\nوإلا:\n    اطبع("غير موجب")', stdout: 'موجب\n', ok: true },
  ],
  answers: [
    { question: 6, order: ['س = 7', 'إذا س > 0:', '    اطبع("موجب")', 'وإلا:', '    اطبع("غير موجب")'], right: true },
    { question: 6, order: ['س = 7', 'إذا س > 0:', '    اطبع("غير موجب")', 'وإلا:', '    اطبع("موجب")'], right: false },
  ],
  mistakes: [
    { section: 7, code: 'س = 3\nإذا س > 0:\n    اطبع("موجب")\nوالا:\n    اطبع("غير موجب")' },
    { section: 7, code: 'س = 3\nإذا س > 0:\n    اطبع("موجب")\n    وإلا:\n    اطبع("غير موجب")' },
    { section: 8, code: 'س = 3\nإذا س > 0:\n    اطبع("موجب")\nوإلا س <= 0:\n    اطبع("غير موجب")' },
  ],
  missions: [
    {
      add: 'الدرجة = 75\nإذا الدرجة >= 60:\n    اطبع("ناجح")\nوإلا:\n    اطبع("راسب")\n',
      input: [],
      learners: [
        { code: 'الدرجة = 75\nإذا الدرجة >= 60:  # نجاح\n    اطبع("ناجح")\nوإلا:  # رسوب\n    اطبع("راسب")\n', note: 'comments after the colons' },
        { code: "الدرجة=75\nإذا(الدرجة>=60):\n\tاطبع('ناجح')\nوإلا :\n\tاطبع('راسب')\n", note: 'brackets, tabs, a space before the colon' },
        { code: 'الدرجة = 75\nإذا الدرجة < 60:\n    اطبع("راسب")\nوإلا:\n    اطبع("ناجح")\n', note: 'the opposite condition, its branches swapped' },
        { code: 'الدرجة = 75\nإذا 60 <= الدرجة:\n    اطبع("ناجح")\nوإلا:\n    اطبع("راسب")\n', note: 'the number on the left' },
        { code: 'الدرجة = 75\n"""نجاح أو رسوب"""\nإذا الدرجة >= 60:\n    "ينجح من بلغ 60"\n    اطبع("ناجح")\nوإلا:\n    اطبع("راسب")\n', note: 'notes in texts of their own, one inside the block' },
      ],
      misses: [
        { key: 'm0-s3', code: 'الدرجة = 75\nإذا الدرجة >= 60:\n    اطبع("ناجح")\n' },
        { key: 'm0-s4', code: 'الدرجة = 75\nإذا الدرجة >= 60:\n    اطبع("ناجح")\nوإلا:\n    مرر  # اطبع("راسب")\n', note: 'the print only in a comment' },
        { key: 'm0-s2', code: 'الدرجة = 75\nإذا الدرجة >= 60:\n    اطبع("راسب")\nوإلا:\n    اطبع("ناجح")\n', note: 'the messages swapped' },
        { key: 'm0-s4', code: 'الدرجة = 75\nإذا الدرجة < 60:\n    اطبع("ناجح")\nوإلا:\n    اطبع("راسب")\n', note: 'the opposite condition, its branches kept' },
        { key: 'm0-s1', code: 'الدرجة = 75\nإذا 60 >= الدرجة:\n    اطبع("ناجح")\nوإلا:\n    اطبع("راسب")\n', note: 'the number on the left, the sign not mirrored' },
      ],
    },
    {
      add: 'رقم = 7\nإذا رقم % 2 == 0:\n    اطبع("زوجي")\nوإلا:\n    اطبع("فردي")\n',
      input: [],
      learners: [
        { code: 'رقم = 7\nإذا رقم % 2 == 0:\n    اطبع("زوجي")\nوإلا:\n    اطبع("فردي")\n', note: 'alone' },
        { code: "رقم = 7\nإذا (رقم % 2) == 0:  # زوجي؟\n\tاطبع('زوجي')\nوإلا:\n\tاطبع('فردي')\n", note: 'brackets, a comment, tabs' },
        { code: 'رقم = 7\nإذا رقم % 2 != 0:\n    اطبع("فردي")\nوإلا:\n    اطبع("زوجي")\n', note: 'the odd test, its branches swapped' },
      ],
      misses: [
        { key: 'm1-s3', code: 'الدرجة = 75\nإذا الدرجة >= 60:\n    اطبع("ناجح")\nوإلا:\n    اطبع("راسب")\nرقم = 7\nإذا رقم % 2 == 0:\n    اطبع("زوجي")\n' },
        { key: 'm1-s2', code: 'رقم = 7\nإذا رقم % 2 == 1:\n    اطبع("زوجي")\nوإلا:\n    اطبع("فردي")\n', note: 'the odd test with the even message under it' },
        { key: 'm1-s3', code: 'رقم = 7\nإذا رقم % 2 == 0:\n    اطبع("فردي")\nوإلا:\n    اطبع("زوجي")\n', note: 'the messages swapped' },
        { key: 'm1-s3', code: 'رقم = 7\nإذا رقم % 2 != 0:\n    اطبع("زوجي")\nوإلا:\n    اطبع("فردي")\n', note: 'the odd test, its branches kept' },
        // A long block of blank lines, read once whatever its length.
        { key: 'm1-s3', code: `رقم = 7\nإذا رقم % 2 == 0:\n    اطبع("زوجي")\n${'    \n'.repeat(40)}اطبع("فردي")\n`, note: 'no وإلا after a long block' },
      ],
    },
  ],
};
