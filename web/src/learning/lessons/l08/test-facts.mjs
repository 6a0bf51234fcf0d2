// Test facts of lesson l08, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
export default {
  codeExample: { input: [], stdout: 'الاسم: ليلى\nالعمر: 10 سنوات\nليلى عمرها 10 سنوات\n' },
  sections: {
    2: { input: [], stdout: 'عمري 12 سنة\n' },
    4: { input: [], stdout: 'عمري 12 سنة\n' },
  },
  fixAnswers: { 6: { input: [], stdout: 'نقاطي: 30\n' } },
  questions: [
    { question: 0, stdout: 'عمري 9\n', ok: true, decides: 'option' },
    { question: 1, ok: false, decides: 'answer' },
    { question: 2, stdout: 'مرحباسامي\n', ok: true, decides: 'option' },
    // The fill question's line, completed.
    { question: 3, code: 'اطبع("النقاط: " + نص(50))', stdout: 'النقاط: 50\n', ok: true },
    // A comma separates instead of joining: a second space appears.
    { question: 3, code: 'اطبع("النقاط: " , نص(50))', stdout: 'النقاط:  50\n', ok: true },
    { question: 4, stdout: 'النتيجة: 7 من 10\n', ok: true, decides: 'answer' },
    { question: 5, option: 0, ok: false },
    { question: 5, option: 1, stdout: 'السعر:5\n', ok: true },
    { question: 5, option: 2, stdout: 'السعر: 5\n', ok: true },
    { question: 5, option: 3, ok: false },
    { question: 6, code: 'النقاط = 30\nاطبع("نقاطي: " + النقاط)', ok: false },
  ],
  // The blank is the joining sign; the word نص in quotes is no answer any more.
  answers: [
    { question: 3, typed: '+', right: true },
    { question: 3, typed: ',', right: false },
    { question: 3, typed: '"نص"', right: false },
    // The sign between quotes is a text, not the sign.
    { question: 3, typed: '"+"', right: false },
    { question: 3, typed: "'+'", right: false },
    { question: 6, code: 'النقاط = 30\nاطبع("نقاطي:", النقاط)', right: true, note: 'the comma form prints the same line' },
    { question: 6, code: 'النقاط = 30\nاطبع("نقاطي: ", النقاط)', right: false, note: 'two spaces before 30' },
    { question: 6, code: 'اطبع("نقاطي: 30")', right: false, note: 'the number typed into the text' },
  ],
  missions: [
    {
      add: 'الاسم = "سارة"\nالعمر = 12\nاطبع("اسمي", الاسم, "وعمري", العمر)\n',
      input: [],
      learners: [
        { code: "الاسم='علي'\nالعمر=10\nاطبع('اسمي',الاسم,'وعمري',العمر)\n", note: 'single quotes, no spaces' },
        { code: 'الاسم = "سارة"  # اسمي\nالعمر = 12\nاطبع("عمري", العمر, "واسمي", الاسم)\n', note: 'the age first, a comment' },
      ],
      misses: [
        { key: 'm0-s1', code: 'الاسم = "سارة"\nالعمر = 12\nاطبع("اسمي", الاسم)\nاطبع("وعمري", العمر)\n' },
        { key: 'm0-s1', code: 'الاسم = "سارة"\nالعمر = 12\n# اطبع("اسمي", الاسم, "وعمري", العمر)\nاطبع("اسمي سارة وعمري 12")\n', note: 'commented out' },
      ],
    },
    {
      add: 'المدينة = "عمان"\nاطبع("أسكن في " + المدينة + " وعمري " + نص(العمر))\n',
      input: [],
      learners: [
        { code: 'الاسم = "سارة"\nالعمر = 12\nالمدينة = "عمان"\nاطبع("أسكن في " + المدينة + " وعمري " + نص(العمر))\n', note: 'alone, with the name and the age' },
        { code: "الاسم='علي'\nالعمر=12\nالمدينة='عمان'\nاطبع('أسكن في '+المدينة+' وعمري '+نص(العمر))\n", note: 'single quotes, no spaces' },
        { code: 'الاسم = "سارة"\nالعمر = 12\nالمدينة = "عمان"\nاطبع("أسكن في" + " " + المدينة + " " + "وعمري " + نص(العمر))\n', note: 'spaces as texts of their own' },
        { code: 'الاسم = "سارة"\nالعمر = 12\nالمدينة = "عمان"\nالجملة = "أسكن في " + المدينة + " وعمري " + نص(العمر)\nاطبع(الجملة)\n', note: 'the sentence kept in a name' },
      ],
      misses: [
        { key: 'm1-s1', code: 'الاسم = "سارة"\nالعمر = 12\nاطبع("اسمي", الاسم, "وعمري", العمر)\nالمدينة = "عمان"\nاطبع("أسكن في", المدينة, "وعمري", العمر)\n' },
        { key: 'm1-s1', code: 'العمر = 12\nالمدينة = "عمان"\nاطبع("أسكن في " + المدينة)  # + نص(العمر)\n', note: 'the age only in a comment' },
        { key: 'm1-s2', code: 'العمر = 12\nالمدينة = "عمان"\nاطبع("أسكن في " + المدينة + " وعمري " + نص(العمر))\n', note: 'without the name of mission 1' },
        // Glued with no spaces: «أسكن فيعمانوعمري12».
        { key: 'm1-s1', code: 'العمر = 12\nالمدينة = "عمان"\nاطبع("أسكن في" + المدينة + "وعمري" + نص(العمر))\n', note: 'no spaces at the joins' },
        { key: 'm1-s1', code: 'العمر = 12\nالمدينة = "عمان"\nاطبع("أسكن في " + المدينة + " وعمري" + نص(العمر))\n', note: 'no space before the age' },
        { key: 'm1-s1', code: 'الاسم = "سارة"\nالعمر = 12\nالمدينة = "عمان"\nالجملة = "أسكن في" + المدينة + " وعمري " + نص(العمر)\nاطبع(الجملة)\n', note: 'kept in a name, no blank before the city' },
        { key: 'm1-s1', code: 'الاسم = "سارة"\nالعمر = 12\nالمدينة = "عمان"\nالجملة = "أسكن في " + المدينة + " وعمري " + نص(العمر)\nاطبع(الاسم)\n', note: 'kept in a name, another name printed' },
      ],
    },
  ],
};
