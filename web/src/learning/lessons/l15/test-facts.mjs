// Test facts of lesson l15, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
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
  // Fix answers a learner might give, with the judge's verdict.
  answers: [
    { question: 7, code: 'العمر = 30\nإذا (العمر >= 18) و (العمر <= 60):\n    اطبع("يمكنك التسجيل")', right: true, note: 'brackets, as the l15 mission accepts' },
    { question: 7, code: 'العمر=30\nإذا (العمر>=18 و العمر<=60):\n\tاطبع(\'يمكنك التسجيل\')', right: true, note: 'brackets round both, no spaces, a tab, single quotes' },
    { question: 7, code: 'العمر = 30\nإذا العمر <= 60 و العمر >= 18:\n    اطبع("يمكنك التسجيل")', right: true, note: 'the conditions in the other order' },
    { question: 7, code: 'العمر = 30\nاطبع("يمكنك التسجيل")', right: false, note: 'the condition deleted' },
    { question: 7, code: 'العمر = 30\nإذا العمر >= 18:\n    اطبع("يمكنك التسجيل")', right: false, note: 'the second condition deleted' },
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
      learners: [
        { code: 'العمر = 20\nالدرجة = 75\nإذا (العمر >= 18) و (الدرجة >= 60):  # الشرطان\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n', note: 'brackets around each condition, a comment' },
        { code: "العمر=20\nالدرجة=75\nإذا (العمر>=18 و الدرجة>=60) :\n\tاطبع('مقبول')\nوإلا:\n\tاطبع('غير مقبول')\n", note: 'brackets around the whole, tabs' },
        { code: 'العمر = 20\nالدرجة = 75\nإذا الدرجة >= 60 و العمر >= 18:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n', note: 'the grade first' },
        { code: 'العمر = 20\nالدرجة = 75\nإذا 18 <= العمر و 60 <= الدرجة:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n', note: 'the numbers on the left' },
      ],
      misses: [
        // Two separate conditions instead of one joined with و.
        { key: 'm0-s1', code: 'العمر = 20\nالدرجة = 75\nإذا العمر >= 18:\n    اطبع("بالغ")\nإذا الدرجة >= 60:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n' },
        { key: 'm0-s2', code: 'العمر = 20\nالدرجة = 75\nإذا العمر >= 18:  # و الدرجة >= 60\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n', note: 'the second condition only in a comment' },
        { key: 'm0-s3', code: 'العمر = 20\nالدرجة = 75\nإذا العمر >= 18 و الدرجة >= 60:\n    اطبع("غير مقبول")\nوإلا:\n    اطبع("مقبول")\n', note: 'the messages swapped' },
        { key: 'm0-s1', code: 'العمر = 20\nالدرجة = 75\nاطبع("الشرط: إذا العمر >= 18 و الدرجة >= 60")\n', note: 'the condition inside a text' },
        { key: 'm0-s2', code: 'العمر = 20\nالدرجة = 75\nإذا العمر >= 18 و 60 >= الدرجة:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n', note: 'the number on the left, the sign not mirrored' },
        { key: 'm0-s1', code: 'العمر = 20\nالدرجة = 75\nإذا 18 >= العمر و الدرجة >= 60:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\n', note: 'the number on the left, the sign not mirrored' },
      ],
    },
    {
      add: 'اليوم = "السبت"\nإذا اليوم == "الجمعة" أو اليوم == "السبت":\n    اطبع("عطلة سعيدة")\n',
      input: [],
      learners: [
        { code: 'اليوم = "السبت"\nإذا اليوم == "الجمعة" أو اليوم == "السبت":\n    اطبع("عطلة سعيدة")\n', note: 'alone' },
        { code: "اليوم='السبت'\nإذا (اليوم=='الجمعة') أو (اليوم=='السبت'):  # عطلة\n\tاطبع('عطلة سعيدة')\n", note: 'single quotes, brackets, a comment, a tab' },
        { code: 'اليوم = "السبت"\nإذا اليوم == "السبت" أو اليوم == "الجمعة":\n    اطبع("عطلة سعيدة")\n', note: 'Saturday first' },
        { code: 'اليوم = "السبت"\nإذا "الجمعة" == اليوم أو "السبت" == اليوم:\n    اطبع("عطلة سعيدة")\n', note: 'the days on the left' },
      ],
      misses: [
        { key: 'm1-s1', code: 'العمر = 20\nالدرجة = 75\nإذا العمر >= 18 و الدرجة >= 60:\n    اطبع("مقبول")\nوإلا:\n    اطبع("غير مقبول")\nاليوم = "السبت"\nإذا اليوم == "السبت":\n    اطبع("عطلة سعيدة")\n' },
        { key: 'm1-s2', code: 'اليوم = "السبت"\nإذا اليوم == "الجمعة أو اليوم == السبت":\n    اطبع("عطلة سعيدة")\n', note: 'the second condition inside the string' },
      ],
    },
  ],
};
