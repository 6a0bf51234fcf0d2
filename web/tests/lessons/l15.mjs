// Test data of lesson l15: what its programs print, the facts behind its answers, and the
// programs that walk its missions.
export default {
  codeExample: { input: [], stdout: 'المتجر مفتوح\nيوجد دوام اليوم\n' },
  sections: {
    // The whole truth table of و and أو, then ليس.
    5: { input: [], stdout: 'True\nFalse\nFalse\nFalse\nTrue\nTrue\nTrue\nFalse\nFalse\n' },
    6: { input: [], stdout: 'يمكنك حجز الرحلة\nلكن الفندق الفاخر غال عليك\n' },
  },
  fixAnswers: { 7: { input: [], stdout: 'يمكنك التسجيل\n' } },
  questions: [
    { question: 0, stdout: 'False\n', ok: true, decides: 'option' },
    { question: 1, stdout: 'True\n', ok: true, decides: 'option' },
    { question: 2, stdout: 'False\n', ok: true },
    { question: 4, stdout: 'العب في البيت\n', ok: true, decides: 'option' },
    { question: 5, ok: false, decides: 'answer' },
    { question: 7, code: 'العمر = 30\nإذا العمر >= 18 و <= 60:\n    اطبع("يمكنك التسجيل")', ok: false },
  ],
  mistakes: [
    { section: 8, code: 'العمر = 25\nالمال = 100\nإذا العمر >= 18 والمال >= 50:\n    اطبع("يمكنك حجز الرحلة")' },
    { section: 8, code: 'اليوم = "السبت"\nإذا اليوم == "الجمعة" او اليوم == "السبت":\n    اطبع("عطلة سعيدة")' },
    { section: 9, code: 'العمر = 30\nإذا العمر >= 18 و <= 60:\n    اطبع("يمكنك التسجيل")' },
  ],
  missions: [
    {
      add: 'العمر = 20\nالدرجة = 75\nإذا العمر >= 18 و الدرجة >= 60:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n',
      input: [],
      // Two separate conditions instead of one joined with و.
      miss: { key: 'm0-s1', code: 'العمر = 20\nالدرجة = 75\nإذا العمر >= 18:\n    اطبع("بالغ")\nإذا الدرجة >= 60:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n' },
    },
    {
      add: 'اليوم = "السبت"\nإذا اليوم == "الجمعة" أو اليوم == "السبت":\n    اطبع("عطلة سعيدة")\n',
      input: [],
      miss: { key: 'm1-s1', code: 'العمر = 20\nالدرجة = 75\nإذا العمر >= 18 و الدرجة >= 60:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\nاليوم = "السبت"\nإذا اليوم == "السبت":\n    اطبع("عطلة سعيدة")\n' },
    },
  ],
};
