// Test data of lesson l14: what its programs print, the facts behind its answers, and the
// programs that walk its missions.
export default {
  codeExample: { input: [], stdout: 'مساء الخير\n' },
  sections: {
    4: { input: [], stdout: 'استعد\n' },
    7: { input: [], stdout: 'ناجح\n' },
  },
  fixAnswers: { 5: { input: [], stdout: 'معتدل\n' } },
  questions: [
    { question: 0, stdout: 'جيد\n', ok: true, decides: 'option' },
    // Two conditions hold; only the first one's block runs.
    { question: 1, code: 'س = 95\nإذا س >= 50:\n    اطبع("ناجح")\nوإلا_إذا س >= 90:\n    اطبع("ممتاز")', stdout: 'ناجح\n', ok: true },
    { question: 2, stdout: 'دافئ\n', ok: true, decides: 'option' },
    { question: 3, ok: false, decides: 'answer' },
    { question: 5, code: 'الحرارة = 25\nإذا الحرارة > 30:\n    اطبع("حار")\nوإلا:\n    اطبع("بارد")\nوإلا_إذا الحرارة > 20:\n    اطبع("معتدل")', ok: false },
    { question: 6, code: 'س = 0\nإذا س > 0:\n    اطبع("موجب")\nوإلا_إذا س < 0:\n    اطبع("سالب")\nاطبع("انتهى")', stdout: 'انتهى\n', ok: true },
  ],
  mistakes: [
    { section: 8, code: 'س = 5\nإذا س > 10:\n    اطبع("كبير")\nوالا_اذا س > 3:\n    اطبع("متوسط")' },
    { section: 8, code: 'س = 5\nإذا س > 10:\n    اطبع("كبير")\nوإلا إذا س > 3:\n    اطبع("متوسط")' },
  ],
  missions: [
    {
      add: 'الدرجة = 82\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\nوإلا_إذا الدرجة >= 80:\n    اطبع("جيد جدا")\nوإلا:\n    اطبع("حاول مرة أخرى")\n',
      input: [],
      miss: { key: 'm0-s1', code: 'الدرجة = 82\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\nوإلا:\n    اطبع("حاول مرة أخرى")\n' },
    },
    {
      add: 'الحرارة = 25\nإذا الحرارة > 30:\n    اطبع("الجو حار")\nوإلا_إذا الحرارة > 20:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو بارد")\n',
      input: [],
      miss: { key: 'm1-s2', code: 'الدرجة = 82\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\nوإلا_إذا الدرجة >= 80:\n    اطبع("جيد جدا")\nوإلا:\n    اطبع("حاول مرة أخرى")\nالحرارة = 25\nإذا الحرارة > 30:\n    اطبع("الجو حار")\nوإلا:\n    اطبع("الجو بارد")\n' },
    },
  ],
};
