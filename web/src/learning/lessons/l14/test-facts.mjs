// Test facts of lesson l14, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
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
      learners: [
        { code: 'الدرجة = 82\nإذا الدرجة >= 90:  # ممتاز\n    اطبع("ممتاز")\nوإلا_إذا الدرجة >= 80:  # جيد جدا\n    اطبع("جيد جدا")\nوإلا:  # غير ذلك\n    اطبع("حاول مرة أخرى")\n', note: 'comments after the colons' },
        { code: "الدرجة=82\nإذا (الدرجة>=90):\n\tاطبع('ممتاز')\nوإلا_إذا (الدرجة>=80):\n\tاطبع('جيد جدا')\nوإلا:\n\tاطبع('حاول مرة أخرى')\n", note: 'brackets, tabs' },
      ],
      misses: [
        { key: 'm0-s1', code: 'الدرجة = 82\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\nوإلا:\n    اطبع("حاول مرة أخرى")\n' },
        { key: 'm0-s1', code: 'الدرجة = 82\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\n# وإلا_إذا الدرجة >= 80:\n#     اطبع("جيد جدا")\nوإلا:\n    اطبع("حاول مرة أخرى")\n', note: 'commented out' },
        // The wide condition first: 95 gets «جيد جدا».
        { key: 'm0-s0', code: 'الدرجة = 82\nإذا الدرجة >= 80:\n    اطبع("جيد جدا")\nوإلا_إذا الدرجة >= 90:\n    اطبع("ممتاز")\nوإلا:\n    اطبع("حاول مرة أخرى")\n', note: 'the wide condition first' },
        { key: 'm0-s1', code: 'الدرجة = 82\nإذا الدرجة >= 80:\n    اطبع("جيد جدا")\nوإلا_إذا الدرجة >= 90:\n    اطبع("ممتاز")\nوإلا:\n    اطبع("حاول مرة أخرى")\n', note: 'the wide condition first' },
        { key: 'm0-s2', code: 'الدرجة = 82\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\nوإلا_إذا الدرجة >= 80:\n    اطبع("جيد جدا")\nوإلا:\n    اطبع("ممتاز")\n', note: 'another message under وإلا' },
      ],
    },
    {
      add: 'الحرارة = 25\nإذا الحرارة > 30:\n    اطبع("الجو حار")\nوإلا_إذا الحرارة > 20:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو بارد")\n',
      input: [],
      learners: [
        { code: 'الحرارة = 25\nإذا الحرارة > 30:\n    اطبع("الجو حار")\nوإلا_إذا الحرارة > 20:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو بارد")\n', note: 'alone' },
        { code: "الحرارة=25\nإذا(الحرارة>30):  # حار\n\tاطبع('الجو حار')\nوإلا_إذا(الحرارة>20):  # معتدل\n\tاطبع('الجو معتدل')\nوإلا:  # بارد\n\tاطبع('الجو بارد')\n", note: 'brackets, comments, tabs' },
        { code: 'الحرارة = 25\nإذا الحرارة <= 20:\n    اطبع("الجو بارد")\nوإلا_إذا الحرارة <= 30:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو حار")\n', note: 'the chain from cold to hot' },
        { code: 'الحرارة = 25\nإذا 30 < الحرارة:\n    اطبع("الجو حار")\nوإلا_إذا 20 < الحرارة:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو بارد")\n', note: 'the numbers on the left' },
      ],
      misses: [
        { key: 'm1-s2', code: 'الدرجة = 82\nإذا الدرجة >= 90:\n    اطبع("ممتاز")\nوإلا_إذا الدرجة >= 80:\n    اطبع("جيد جدا")\nوإلا:\n    اطبع("حاول مرة أخرى")\nالحرارة = 25\nإذا الحرارة > 30:\n    اطبع("الجو حار")\nوإلا:\n    اطبع("الجو بارد")\n' },
        { key: 'm1-s1', code: 'الحرارة = 25\nإذا الحرارة > 35:\n    اطبع("الجو حار")\nوإلا_إذا الحرارة > 20:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو بارد")\n', note: 'another number' },
        // The wide condition first, the very mistake the lesson warns of: 35 gets «الجو معتدل».
        { key: 'm1-s1', code: 'الحرارة = 25\nإذا الحرارة > 20:\n    اطبع("الجو معتدل")\nوإلا_إذا الحرارة > 30:\n    اطبع("الجو حار")\nوإلا:\n    اطبع("الجو بارد")\n', note: 'the wide condition first' },
        { key: 'm1-s2', code: 'الحرارة = 25\nإذا الحرارة > 20:\n    اطبع("الجو معتدل")\nوإلا_إذا الحرارة > 30:\n    اطبع("الجو حار")\nوإلا:\n    اطبع("الجو بارد")\n', note: 'the wide condition first' },
        { key: 'm1-s2', code: 'الحرارة = 25\nإذا الحرارة > 30:\n    اطبع("الجو حار")\nوإلا_إذا الحرارة > 10:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو بارد")\n', note: 'another bound for mild' },
        { key: 'm1-s1', code: 'الحرارة = 25\nإذا الحرارة > 30:\n    اطبع("الجو بارد")\nوإلا_إذا الحرارة > 20:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو حار")\n', note: 'hot and cold swapped' },
        { key: 'm1-s1', code: 'الحرارة = 25\nإذا الحرارة <= 30:\n    اطبع("الجو بارد")\nوإلا_إذا الحرارة <= 20:\n    اطبع("الجو معتدل")\nوإلا:\n    اطبع("الجو حار")\n', note: 'the chain from cold to hot, its bounds swapped' },
      ],
    },
  ],
};
