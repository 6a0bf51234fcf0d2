// Test facts of lesson l07, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
export default {
  codeExample: { input: [], stdout: '3\n2\n16\n1\n' },
  sections: {
    2: { input: [], stdout: '3\n2\n8\n' },
    4: { input: [], stdout: '0\n1\n' },
  },
  fixAnswers: { 7: { input: [], stdout: '25\n' } },
  questions: [
    { question: 0, stdout: '3\n', ok: true, decides: 'option' },
    { question: 1, stdout: '2\n', ok: true, decides: 'option' },
    { question: 2, stdout: '8\n', ok: true, decides: 'option' },
    { question: 3, stdout: '0\n', ok: true },
    { question: 5, option: 0, stdout: '5.75\n', ok: true },
    { question: 5, option: 1, stdout: '5\n', ok: true },
    { question: 5, option: 2, stdout: '3\n', ok: true },
    { question: 6, ok: false, decides: 'answer' },
    // The broken line of the fix question runs, but prints 7, not 25.
    { question: 7, code: 'اطبع(5 ^ 2)', stdout: '7\n', ok: true },
  ],
  // The sign between quotes is a text, not the sign.
  answers: [
    { question: 4, typed: '%', right: true },
    { question: 4, typed: '"%"', right: false },
    { question: 4, typed: "'%'", right: false },
  ],
  missions: [
    {
      add: 'اطبع(17 / 5)\nاطبع(17 // 5)\nاطبع(17 % 5)\n',
      input: [],
      learners: [
        { code: 'اطبع(17/5)\nاطبع(17//5)\nاطبع(17%5)\n', note: 'no spaces' },
        { code: 'اطبع(17 / 5)  # عادية\nاطبع(17 // 5)  # صحيحة\nاطبع(17 % 5)  # الباقي\n', note: 'comments' },
        { code: 'اطبع("القسمة:", 17 / 5)\nاطبع("الصحيحة:", 17 // 5)\nاطبع("الباقي:", 17 % 5)\n', note: 'labels' },
      ],
      misses: [
        { key: 'm0-s2', code: 'اطبع(17 / 5)\nاطبع(17 // 5)\n' },
        { key: 'm0-s2', code: 'اطبع(17 / 5)\nاطبع(17 // 5)\n# اطبع(17 % 5)\n', note: 'the remainder commented out' },
      ],
    },
    {
      add: 'اطبع(2 ** 8)\nاطبع(3 ** 3)\nاطبع(3 * 3 * 3)\n',
      input: [],
      learners: [
        { code: 'اطبع(2 ** 8)\nاطبع(3 ** 3)\nاطبع(3 * 3 * 3)\n', note: 'alone' },
        { code: 'اطبع(2**8)\nاطبع(3**3)\nاطبع(3*3*3)\n', note: 'no spaces' },
        { code: 'اطبع("2 أس 8:", 2 ** 8)\nاطبع("3 أس 3:", 3 ** 3)\nاطبع("طويلة:", 3 * 3 * 3)\n', note: 'labels' },
      ],
      misses: [
        { key: 'm1-s1', code: 'اطبع(17 / 5)\nاطبع(17 // 5)\nاطبع(17 % 5)\nاطبع(2 ** 8)\nاطبع(3 * 3 * 3)\n' },
        { key: 'm1-s2', code: 'اطبع(2 ** 8)\nاطبع(3 ** 3)\nاطبع("3 * 3 * 3")\n', note: 'the product as text' },
      ],
    },
    {
      add: 'عدد = 7\nاطبع(عدد % 2)  # 0 يعني زوجي و 1 يعني فردي\n',
      input: [],
      learners: [
        { code: 'عدد = 7\nاطبع(عدد % 2)  # 0 يعني زوجي و 1 يعني فردي\n', note: 'alone' },
        { code: 'عدد=10\nاطبع(عدد%2)# 0 يعني زوجي\n', note: 'no spaces, another number' },
        { code: 'عدد = 7\nاطبع("الباقي:", عدد % 2)  # 0 يعني زوجي و 1 يعني فردي\n', note: 'a label' },
      ],
      misses: [
        { key: 'm2-s0', code: 'اطبع(17 / 5)\nاطبع(17 // 5)\nاطبع(17 % 5)\nاطبع(2 ** 8)\nاطبع(3 ** 3)\nاطبع(3 * 3 * 3)\nاطبع(7 % 2)  # 1 يعني فردي\n' },
        { key: 'm2-s2', code: 'عدد = 7\nاطبع(عدد % 2)\nاطبع("# 1 يعني فردي")\n', note: 'the sign inside a string' },
      ],
    },
  ],
};
