// Test facts of lesson l11, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
const SIMPLE = 'اطبع(10 > 5)\nاطبع(3 == 3)\nاطبع(7 < 2)\n';

export default {
  codeExample: { input: [], stdout: 'True\nFalse\nTrue\nTrue\n' },
  sections: {
    2: { input: [], stdout: 'True\nTrue\nTrue\nFalse\nTrue\nFalse\n' },
    4: { input: [], stdout: 'True\nFalse\n' },
  },
  fixAnswers: { 7: { input: [], stdout: 'True\n' } },
  questions: [
    { question: 0, stdout: 'True\n', ok: true, decides: 'option' },
    { question: 2, stdout: 'False\n', ok: true },
    { question: 3, stdout: 'True\n', ok: true, decides: 'option' },
    { question: 4, stdout: 'False\n', ok: true },
    // The fill question's line, completed.
    { question: 5, code: 'اطبع(4 != 9)', stdout: 'True\n', ok: true },
    { question: 6, option: 0, stdout: 'True\n', ok: true },
    { question: 6, option: 1, stdout: 'True\n', ok: true },
    { question: 6, option: 2, stdout: 'False\n', ok: true },
    { question: 6, option: 3, stdout: 'True\n', ok: true },
    { question: 7, code: 'اطبع(10 => 5)', ok: false },
  ],
  missions: [
    {
      add: SIMPLE,
      input: [],
      learners: [
        { code: 'اطبع(10>5)\nاطبع(3==3)\nاطبع(7<2)\n', note: 'no spaces' },
        { code: 'اطبع(10 > 5)  # أكبر\nاطبع(3 == 3)  # يساوي\nاطبع(7 < 2)  # أصغر\n', note: 'comments' },
        { code: 'اطبع("10 > 5:", 10 > 5)\nاطبع("3 == 3:", 3 == 3)\nاطبع("7 < 2:", 7 < 2)\n', note: 'labels' },
        { code: 'اطبع(5 < 10)\nاطبع(3 == 3)\nاطبع(2 > 7)\n', note: 'each comparison read from the other side' },
      ],
      misses: [
        { key: 'm0-s1', code: 'اطبع(10 > 5)\nاطبع(7 < 2)\n' },
        { key: 'm0-s1', code: 'اطبع(10 > 5)\n# اطبع(3 == 3)\nاطبع(7 < 2)\n', note: 'commented out' },
        { key: 'm0-s0', code: 'اطبع(5 > 10)\nاطبع(3 == 3)\nاطبع(7 < 2)\n', note: 'the numbers turned round, the sign not mirrored' },
        { key: 'm0-s2', code: 'اطبع(10 > 5)\nاطبع(3 == 3)\nاطبع(2 < 7)\n', note: 'the numbers turned round, the sign not mirrored' },
      ],
    },
    {
      add: 'أ = 10\nب = 20\nاطبع(أ < ب)\nاطبع(أ == ب)\n',
      input: [],
      learners: [
        { code: 'أ = 10\nب = 20\nاطبع(أ < ب)\nاطبع(أ == ب)\n', note: 'alone' },
        { code: 'ا = 10\nب = 20\nاطبع(ا<ب)\nاطبع(ا==ب)\n', note: 'alef without hamza, no spaces' },
        { code: 'أ = 10\nب = 20\nاطبع("أصغر؟", أ < ب)\nاطبع("يساوي؟", أ == ب)\n', note: 'labels' },
        { code: 'أ = 10\nب = 20\nأصغر = أ < ب\nاطبع(أصغر)\nيساوي = أ == ب\nاطبع(يساوي)\n', note: 'each answer kept in a name' },
        { code: 'أ = 10\nب = 20\nاطبع(ب > أ)\nاطبع(ب == أ)\n', note: 'each comparison read from the other side' },
      ],
      misses: [
        { key: 'm1-s3', code: `${SIMPLE}أ = 10\nب = 20\nاطبع(أ < ب)\nاطبع(أ != ب)\n` },
        { key: 'm1-s0', code: 'أ = 100\nب = 20\nاطبع(أ < ب)\nاطبع(أ == ب)\n', note: 'another number' },
        { key: 'm1-s2', code: 'أ = 10\nب = 20\nاطبع(ب < أ)\nاطبع(أ == ب)\n', note: 'the names turned round, the sign not mirrored' },
      ],
    },
  ],
};
