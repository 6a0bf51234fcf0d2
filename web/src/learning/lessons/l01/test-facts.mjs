// Test facts of lesson l01, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
export default {
  codeExample: { input: [], stdout: 'أهلا بالعالم!\nمرحبا بكم في زملورا\nالبرمجة ممتعة!\n' },
  // The general form is itself a program.
  sections: { 4: { input: [], stdout: 'النص الذي تريد عرضه\n' } },
  fixAnswers: { 7: { input: [], stdout: 'مرحبا\n' } },
  questions: [
    { question: 0, ok: true, stdout: 'مرحبا\n', decides: 'answer' },
    { question: 1, ok: false, decides: 'answer' },
    { question: 2, ok: true, stdout: 'أهلا\n', decides: 'answer' },
    { question: 3, option: 1, ok: true, stdout: 'مرحبا\n' },
    { question: 3, option: 0, ok: false },
    { question: 3, option: 2, ok: false },
    { question: 3, option: 3, ok: false },
    // Two separate lines.
    { question: 4, ok: true, stdout: 'صباح الخير\nكيف حالك؟\n' },
    // The completed line and the ordered fragments.
    { question: 5, code: 'اطبع("مرحبا")', ok: true, stdout: 'مرحبا\n' },
    { question: 6, code: 'اطبع("مرحبا")', ok: true, stdout: 'مرحبا\n' },
    // Three lines.
    { question: 8, ok: true, stdout: 'الأول\nالثاني\nالثالث\n' },
    { question: 9, ok: true, stdout: 'عمري 20 سنة\n', decides: 'answer' },
    { question: 10, ok: true, stdout: '2 + 2\n', decides: 'option' },
    { question: 11, ok: true, stdout: '\n', decides: 'answer' },
  ],
  // Fix answers a learner might give, with the judge's verdict.
  answers: [
    { question: 7, code: 'اطبع(\'مرحبا\')', right: true, note: 'single quotes, which the lesson teaches too' },
    { question: 7, code: 'اطبع("مرحبا\')', right: false, note: 'two kinds of quotes' },
    { question: 7, code: 'اطبع(مرحبا)', right: false },
  ],
  missions: [
    {
      add: 'اطبع("مرحبا")\n',
      input: [],
      // Each mission reads its own line, so the learners' programs keep the lines before.
      learners: [
        { code: "اطبع('مرحبا')\n", note: 'single quotes' },
        { code: 'اطبع( "مرحبا" )  # تحية\n', note: 'spaces, a comment' },
      ],
      misses: [{ key: 'm0-s3', code: 'اطبع("سلام")\n' }],
    },
    {
      add: 'اطبع("زملورا")\n',
      input: [],
      learners: [
        { code: "اطبع('مرحبا')\nاطبع('زملورا')\n", note: 'single quotes' },
        { code: 'اطبع("مرحبا")\nاطبع( "زملورا" )  # الاسم\n', note: 'spaces, a comment' },
        { code: 'اطبع("مرحبا")\n\nاطبع("زملورا")\n', note: 'an empty line between the commands' },
      ],
      // The command commented out no longer opens the line.
      misses: [{ key: 'm1-s0', code: 'اطبع("مرحبا")\n# اطبع("زملورا")\n' }],
    },
    {
      add: 'اطبع("البرمجة بالعربي")\n',
      input: [],
      learners: [
        { code: "اطبع('مرحبا')\nاطبع('زملورا')\nاطبع('البرمجة بالعربي')\n", note: 'single quotes' },
        { code: 'اطبع("مرحبا")\nاطبع("زملورا")\nاطبع( "البرمجة بالعربي" )\n', note: 'spaces' },
        { code: 'اطبع("مرحبا")\n\nاطبع("زملورا")\n\nاطبع("البرمجة بالعربي")\n', note: 'empty lines between the commands' },
      ],
      misses: [{ key: 'm2-s3', code: 'اطبع("مرحبا")\nاطبع("زملورا")\nاطبع("البرمجة")\n' }],
    },
  ],
};
