// Test data of lesson l04: what its programs print, the facts behind its answers, and the
// programs that walk its missions.
const FIRST = 'اطبع(5 + 3)\nاطبع(10 - 4)\nاطبع(10 + 5 - 3)\n';
const SECOND = 'اطبع(6 * 7)\nاطبع(20 / 4)\nاطبع((2 + 3) * 4)\n';

export default {
  codeExample: { input: [], stdout: '10\n4\n12\n5.0\n15\nالنتيجة: 14\n' },
  sections: {
    2: { input: [], stdout: '8\n6\n42\n5.0\n' },
    6: { input: [], stdout: '14\n20\n' },
  },
  fixAnswers: { 6: { input: [], stdout: '5.0\n' } },
  questions: [
    { question: 0, ok: true, stdout: '12\n', decides: 'option' },
    { question: 1, ok: false, decides: 'answer' },
    { question: 2, ok: true, stdout: '14\n', decides: 'option' },
    { question: 3, ok: true, stdout: '5.0\n', decides: 'option' },
    { question: 4, option: 1, ok: true, stdout: '20\n' },
    { question: 4, option: 0, ok: true, stdout: '14\n' },
    { question: 4, option: 2, ok: true, stdout: '(2 + 3) * 4\n' },
    { question: 4, option: 3, ok: true, stdout: '14\n' },
    { question: 5, code: 'اطبع(6 * 7)', ok: true, stdout: '42\n' },
    { question: 6, code: 'اطبع(20 ÷ 4)', ok: false },
    // The quoted sum prints as it stands.
    { question: 7, ok: true, stdout: '5 + 3\n' },
    { question: 8, ok: true, stdout: 'المجموع: 10\n', decides: 'option' },
  ],
  missions: [
    {
      add: FIRST,
      input: [],
      // The difference in quotation marks prints as text.
      miss: { key: 'm0-s1', code: 'اطبع(5 + 3)\nاطبع("10 - 4")\nاطبع(10 + 5 - 3)\n' },
    },
    {
      add: SECOND,
      input: [],
      miss: { key: 'm1-s2', code: `${FIRST}اطبع(6 * 7)\nاطبع(20 / 4)\nاطبع(2 + 3 * 4)\n` },
    },
    {
      add: 'اطبع("ثمن الكتب:", 25 * 4)\nاطبع("الإجمالي:", 25 * 4 + 10)\n',
      input: [],
      miss: { key: 'm2-s1', code: `${FIRST}${SECOND}اطبع("ثمن الكتب:", 25 + 25 + 25 + 25)\nاطبع("الإجمالي:", 110)\n` },
    },
  ],
};
