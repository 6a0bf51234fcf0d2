// Test data of lesson l03: what its programs print, the facts behind its answers, and the
// programs that walk its missions.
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
  missions: [
    {
      add: FIRST,
      input: [],
      miss: { key: 'm0-s1', code: '# أول سطر\nاطبع("أهلا بك")\n' },
    },
    {
      add: SECOND,
      input: [],
      miss: { key: 'm1-s1', code: `${FIRST}اطبع(2025)\n# سنة البداية\n` },
    },
    {
      add: '# اطبع("سطر للتجربة")\nاطبع("انتهى البرنامج")\n',
      input: [],
      miss: { key: 'm2-s1', code: `${FIRST}${SECOND}اطبع("سطر للتجربة")\nاطبع("انتهى البرنامج")\n` },
    },
  ],
};
