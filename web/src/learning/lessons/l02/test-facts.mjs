// Test facts of lesson l02, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
export default {
  codeExample: { input: [], stdout: '7\n2025\n3.14\n2025\nالسنة: 2025\n' },
  sections: {
    4: { input: [], stdout: '100\n3.14\n' },
    9: { input: [], stdout: 'العدد: 42\n' },
  },
  fixAnswers: { 7: { input: [], stdout: 'العمر: 12\n' } },
  questions: [
    { question: 0, ok: true, stdout: '100\n', decides: 'answer' },
    // A comma makes two numbers, not one decimal number.
    { question: 1, ok: true, stdout: '3 14\n' },
    { question: 2, option: 1, ok: true, stdout: '3.25\n' },
    { question: 2, option: 0, ok: true, stdout: '3 25\n' },
    { question: 2, option: 2, ok: false },
    { question: 2, option: 3, ok: false },
    { question: 3, ok: true, stdout: 'العدد: 42\n', decides: 'option' },
    // Quoted digits print the same on the screen, but as text.
    { question: 4, ok: true, stdout: '2025\n' },
    { question: 6, option: 1, ok: true, stdout: 'السعر: 5\n' },
    { question: 6, option: 0, ok: false },
    { question: 6, option: 2, ok: false },
    { question: 6, option: 3, ok: false },
    { question: 5, code: 'اطبع(3.5)', ok: true, stdout: '3.5\n' },
    { question: 5, code: 'اطبع(3,5)', ok: true, stdout: '3 5\n' },
    { question: 5, code: 'اطبع(3"3.5"5)', ok: false },
    // The point between quotes is no decimal point.
    { question: 5, code: 'اطبع(3"."5)', ok: false },
    { question: 7, code: 'اطبع("العمر:" 12)', ok: false },
  ],
  mistakes: [
    { section: 13, code: 'اطبع("العدد:" 42)' },
    { section: 13, code: 'اطبع("العدد:"، 42)' },
  ],
  // The blank is the decimal point, so quotes cannot be stripped into a right answer.
  answers: [
    { question: 5, typed: '.', right: true },
    { question: 5, typed: '"3.5"', right: false },
    { question: 5, typed: '3.5', right: false },
    { question: 5, typed: ',', right: false },
    // The sign between quotes is a text, not the sign.
    { question: 5, typed: '"."', right: false },
    { question: 5, typed: "'.'", right: false },
  ],
  missions: [
    {
      add: 'اطبع(100)\nاطبع(2025)\n',
      input: [],
      learners: [
        { code: 'اطبع( 100 )\nاطبع(2025)\n', note: 'spaces inside the brackets' },
        { code: 'اطبع(100)  # مئة\nاطبع(2025)  # السنة\n', note: 'comments after the lines' },
        { code: 'اطبع("الرقم:", 100)\nاطبع("السنة:", 2025)\n', note: 'labels, as the model program prints' },
      ],
      misses: [
        { key: 'm0-s1', code: 'اطبع(100)\nاطبع("2025")\n' },
        { key: 'm0-s0', code: '# اطبع(100)\nاطبع(2025)\n', note: 'the line commented out' },
        { key: 'm0-s2', code: '"اطبع(100)"\nاطبع("100")\nاطبع(2025)\n', note: 'the print kept in a text, its output typed after it' },
      ],
    },
    {
      add: 'اطبع(3.14)\n',
      input: [],
      learners: [
        { code: 'اطبع(3.14)\n', note: 'alone' },
        { code: 'اطبع( 3.14 )  # باي\n', note: 'spaces and a comment' },
        { code: 'اطبع("العدد:", 3.14)\n', note: 'a label' },
      ],
      misses: [
        { key: 'm1-s1', code: 'اطبع(100)\nاطبع(2025)\nاطبع(3,14)\n' },
        { key: 'm1-s1', code: 'اطبع("3.14")\n', note: 'the number as text' },
      ],
    },
    {
      add: 'اطبع("العدد:", 42)\n',
      input: [],
      learners: [
        { code: 'اطبع("العدد:", 42)\n', note: 'alone' },
        { code: "اطبع('العدد:',42)\n", note: 'single quotes, no space after the comma' },
      ],
      misses: [
        { key: 'm2-s1', code: 'اطبع(100)\nاطبع(2025)\nاطبع(3.14)\nاطبع("العدد:", "42")\n' },
        { key: 'm2-s2', code: '# اطبع("العدد:", 42)\nاطبع(42)\n', note: 'the line commented out, 42 alone' },
      ],
    },
  ],
};
