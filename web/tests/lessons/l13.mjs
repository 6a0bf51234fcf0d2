// Test data of lesson l13: what its programs print, the facts behind its answers, and the
// programs that walk its missions.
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
      miss: { key: 'm0-s3', code: 'الدرجة = 75\nإذا الدرجة >= 60:\n    اطبع("ناجح")\n' },
    },
    {
      add: 'رقم = 7\nإذا رقم % 2 == 0:\n    اطبع("زوجي")\nوإلا:\n    اطبع("فردي")\n',
      input: [],
      miss: { key: 'm1-s3', code: 'الدرجة = 75\nإذا الدرجة >= 60:\n    اطبع("ناجح")\nوإلا:\n    اطبع("راسب")\nرقم = 7\nإذا رقم % 2 == 0:\n    اطبع("زوجي")\n' },
    },
  ],
};
