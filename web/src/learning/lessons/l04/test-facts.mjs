// Test facts of lesson l04, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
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
  // The sign between quotes is a text, not the sign.
  answers: [
    { question: 5, typed: '*', right: true },
    { question: 5, typed: '"*"', right: false },
    { question: 5, typed: "'*'", right: false },
  ],
  missions: [
    {
      add: FIRST,
      input: [],
      learners: [
        { code: 'اطبع(5+3)\nاطبع(10-4)\nاطبع(10+5-3)\n', note: 'no spaces' },
        { code: 'اطبع(5 + 3)  # جمع\nاطبع(10 - 4)  # طرح\nاطبع(20 - 10 + 2)\n', note: 'comments, another mixed line' },
        { code: 'اطبع("الجمع:", 5 + 3)\nاطبع("الطرح:", 10 - 4)\nاطبع("معا:", 10 + 5 - 3)\n', note: 'labels, as the model program prints' },
        { code: 'اطبع(3 + 5)\nاطبع(10 - 4)\nاطبع(10 - 3 + 5)\n', note: 'the sum\'s numbers swapped' },
      ],
      misses: [
        // The difference in quotation marks prints as text.
        { key: 'm0-s1', code: 'اطبع(5 + 3)\nاطبع("10 - 4")\nاطبع(10 + 5 - 3)\n' },
        { key: 'm0-s0', code: '# اطبع(5 + 3)\n# اطبع(10 - 4)\n# اطبع(10 + 5 - 3)\n', note: 'every line commented out' },
        { key: 'm0-s0', code: '""" اطبع(5 + 3) """\nاطبع(8)\n', note: 'the sum kept in a text, its result typed after it' },
        { key: 'm0-s3', code: '"""\nاطبع(5 + 3)\nاطبع(10 - 4)\n"""\nاطبع(8)\nاطبع(6)\n', note: 'the mission kept in a text block' },
        { key: 'm0-s0', code: 'إذا صحيح: """ اطبع(5 + 3) """\nاطبع(8)\n', note: 'the sum kept in a text after a head\'s colon' },
      ],
    },
    {
      add: SECOND,
      input: [],
      learners: [
        { code: SECOND, note: 'alone' },
        { code: 'اطبع(6*7)\nاطبع(20/4)\nاطبع((2+3)*4)\n', note: 'no spaces' },
        { code: 'اطبع("الضرب:", 6 * 7)\nاطبع("القسمة:", 20 / 4)\nاطبع("بالقوسين:", (2 + 3) * 4)\n', note: 'labels' },
        { code: 'اطبع(7 * 6)\nاطبع(20 / 4)\nاطبع((2 + 3) * 4)\n', note: 'the factors swapped' },
      ],
      misses: [
        { key: 'm1-s2', code: `${FIRST}اطبع(6 * 7)\nاطبع(20 / 4)\nاطبع(2 + 3 * 4)\n` },
        { key: 'm1-s0', code: '# اطبع(6 * 7)\nاطبع(20 / 4)\nاطبع((2 + 3) * 4)\n', note: 'the product commented out' },
      ],
    },
    {
      add: 'اطبع("ثمن الكتب:", 25 * 4)\nاطبع("الإجمالي:", 25 * 4 + 10)\n',
      input: [],
      learners: [
        { code: 'اطبع("ثمن الكتب:", 25 * 4)\nاطبع("الإجمالي:", 25 * 4 + 10)\n', note: 'alone' },
        { code: "اطبع('ثمن الكتب:', (25 * 4))\nاطبع('الاجمالي:', (25*4) + 10)\n", note: 'brackets, no hamza in the label' },
        { code: 'اطبع("ثمن الكتب:", 4 * 25)\nاطبع("الإجمالي:", 4 * 25 + 10)\n', note: 'four books first' },
        { code: 'اطبع("ثمن الكتب:", (4*25))\nاطبع("الإجمالي:", 10 + (4 * 25))\n', note: 'four books first, in brackets' },
      ],
      misses: [
        { key: 'm2-s1', code: `${FIRST}${SECOND}اطبع("ثمن الكتب:", 25 + 25 + 25 + 25)\nاطبع("الإجمالي:", 110)\n` },
        { key: 'm2-s2', code: 'اطبع("ثمن الكتب:", 25 * 4)\nاطبع("الإجمالي:", 25 * 4 + 5)\n', note: 'another delivery' },
        { key: 'm2-s1', code: 'اطبع("ثمن الكتب:", 4 * 24)\nاطبع("الإجمالي:", 4 * 24 + 10)\n', note: 'another price' },
      ],
    },
  ],
};
