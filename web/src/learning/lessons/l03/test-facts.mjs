// Test facts of lesson l03, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
const FIRST = '# برنامجي الأول\nاطبع("أهلا بك")\n';
const SECOND = 'اطبع(2025)  # سنة البداية\n';

export default {
  codeExample: { input: [], stdout: 'مرحبا بك في زملورا\nالتعليقات لا تظهر في الناتج\n' },
  sections: { 4: { input: [], stdout: 'مرحبا\n' } },
  fixAnswers: { 7: { input: [], stdout: 'مرحبا\n' } },
  questions: [
    { question: 0, ok: true, stdout: 'مرحبا\n' },
    { question: 1, ok: true, stdout: 'أهلا\n', decides: 'option' },
    { question: 2, ok: false, decides: 'answer' },
    // Two lines: the disabled ones print nothing.
    { question: 3, ok: true, stdout: 'اثنان\nأربعة\n' },
    { question: 4, code: 'اطبع("مرحبا")  # رسالة ترحيب', ok: true, stdout: 'مرحبا\n' },
    { question: 5, code: 'اطبع("مرحبا")# تحية', ok: true, stdout: 'مرحبا\n' },
    { question: 6, ok: true, stdout: '#زملورا\n' },
    { question: 7, code: 'يطبع هذا البرنامج ترحيبا\nاطبع("مرحبا")', ok: false },
  ],
  // The sign between quotes is a text, not the sign.
  answers: [
    { question: 4, typed: '#', right: true },
    { question: 4, typed: '"#"', right: false },
    { question: 4, typed: "'#'", right: false },
    { question: 7, code: '#يطبع هذا البرنامج ترحيبا\nاطبع("مرحبا")', right: true, note: 'no space after the #' },
    { question: 7, code: 'اطبع("مرحبا")', right: false, note: 'the comment deleted, not mended' },
  ],
  missions: [
    {
      add: FIRST,
      input: [],
      learners: [
        { code: "#برنامج الترحيب\nاطبع('أهلا بك')\n", note: 'no space after #, single quotes' },
        { code: '# هذا برنامجي الأول\nاطبع("مرحبا")  # ترحيب\n', note: 'a side comment too' },
      ],
      misses: [
        { key: 'm0-s1', code: '# أول سطر\nاطبع("أهلا بك")\n' },
        { key: 'm0-s2', code: '# برنامجي الأول\n# اطبع("أهلا بك")\n', note: 'the print commented out' },
      ],
    },
    {
      add: SECOND,
      input: [],
      learners: [
        { code: SECOND, note: 'alone' },
        { code: 'اطبع( 2025 )# سنة البداية\n', note: 'no space before #' },
        { code: 'اطبع("السنة:", 2025)  # سنة البداية\n', note: 'a label' },
      ],
      misses: [
        { key: 'm1-s1', code: `${FIRST}اطبع(2025)\n# سنة البداية\n` },
        { key: 'm1-s1', code: 'اطبع(2025, "# سنة البداية")\n', note: 'the sign inside a string' },
      ],
    },
    {
      add: '# اطبع("سطر للتجربة")\nاطبع("انتهى البرنامج")\n',
      input: [],
      learners: [
        { code: '# اطبع("سطر للتجربة")\nاطبع("انتهى البرنامج")\n', note: 'alone' },
        { code: "#اطبع('سطر للتجربة')\nاطبع('انتهى البرنامج')\n", note: 'no space after #, single quotes' },
      ],
      misses: [
        { key: 'm2-s1', code: `${FIRST}${SECOND}اطبع("سطر للتجربة")\nاطبع("انتهى البرنامج")\n` },
        { key: 'm2-s3', code: '# اطبع("سطر للتجربة")\nاطبع("سطر للتجربة")\nاطبع("انتهى البرنامج")\n', note: 'a copy still runs' },
        { key: 'm2-s2', code: '# اطبع("سطر للتجربة")\n# اطبع("انتهى البرنامج")\n', note: 'both lines commented out' },
        { key: 'm2-s1', code: '"""\n# اطبع("سطر للتجربة")\n"""\nاطبع("انتهى البرنامج")\n', note: 'the comment kept in a text' },
      ],
    },
  ],
};
