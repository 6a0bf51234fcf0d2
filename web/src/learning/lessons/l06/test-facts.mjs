// Test facts of lesson l06, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
const FIRST = 'العمر = 15\nاطبع(العمر)\n';
const SECOND = 'أ = 8\nب = 4\nاطبع(أ + ب)\n';

export default {
  codeExample: { input: [], stdout: 'المساحة: 40\nالمحيط: 26\n' },
  sections: {
    2: { input: [], stdout: '12\n' },
    4: { input: [], stdout: '15\n50\n' },
  },
  fixAnswers: { 5: { input: [], stdout: '8\n' } },
  questions: [
    { question: 0, ok: true, stdout: '30\n', decides: 'answer' },
    { question: 1, ok: true, stdout: '20\n', decides: 'option' },
    { question: 2, ok: false, decides: 'answer' },
    { question: 3, option: 1, ok: true, stdout: '' },
    { question: 3, option: 0, ok: true, stdout: '' },
    { question: 3, option: 2, ok: false },
    { question: 3, option: 3, ok: false },
    { question: 4, code: 'أ = 2\nب = 3\nالناتج = أ + ب\nاطبع(الناتج)', ok: true, stdout: '5\n' },
    // Text and a number cannot be added.
    { question: 5, code: 'أ = "5"\nب = 3\nاطبع(أ + ب)', ok: false },
    { question: 6, ok: true, stdout: 'أ + ب\n', decides: 'option' },
    { question: 7, code: 'الطول = 6\nالمساحة = الطول * الطول\nاطبع(المساحة)', ok: true, stdout: '36\n' },
    // Out of order, the area uses the side before it exists.
    { question: 7, code: 'المساحة = الطول * الطول\nالطول = 6\nاطبع(المساحة)', ok: false },
  ],
  // The sign between quotes is a text, not the sign.
  answers: [
    { question: 4, typed: '+', right: true },
    { question: 4, typed: '"+"', right: false },
    { question: 4, typed: "'+'", right: false },
  ],
  missions: [
    {
      add: FIRST,
      input: [],
      learners: [
        { code: 'العمر=15\nاطبع( العمر )\n', note: 'no spaces' },
        { code: 'العمر = 12  # عمري\nاطبع(العمر)\n', note: 'a comment' },
        { code: 'العمر = 15\nاطبع("عمري:", العمر)\n', note: 'a label, as the model program prints' },
      ],
      misses: [
        // The age in quotation marks is text.
        { key: 'm0-s1', code: 'العمر = "15"\nاطبع(العمر)\n' },
        { key: 'm0-s2', code: 'العمر = 15\n# اطبع(العمر)\n', note: 'the print commented out' },
      ],
    },
    {
      add: SECOND,
      input: [],
      learners: [
        { code: SECOND, note: 'alone' },
        { code: 'ا = 8\nب = 4\nاطبع(ا+ب)\n', note: 'alef without hamza, no spaces' },
        { code: 'أ = 8\nب = 4\nاطبع("المجموع:", أ + ب)\n', note: 'a label' },
        { code: 'أ = 8\nب = 4\nالمجموع = أ + ب\nاطبع(المجموع)\n', note: 'the sum kept in a name, as the lesson teaches' },
      ],
      misses: [
        { key: 'm1-s2', code: `${FIRST}أ = 8\nب = 4\nاطبع("أ + ب")\n` },
        { key: 'm1-s0', code: 'ما = 8\nب = 4\nاطبع(ما + ب)\n', note: 'a longer name ending in alef' },
        { key: 'm1-s3', code: "أ = 8\nب = 4\n'اطبع(أ + ب)'\nاطبع(12)\n", note: 'the print kept in a text' },
      ],
    },
    {
      add: 'السعر = 25\nالكمية = 3\nالإجمالي = السعر * الكمية\nاطبع("الإجمالي:", الإجمالي)\n',
      input: [],
      learners: [
        { code: 'السعر = 25\nالكمية = 3\nالإجمالي = السعر * الكمية\nاطبع("الإجمالي:", الإجمالي)\n', note: 'alone' },
        { code: "السعر=25\nالكمية=3\nالاجمالي = الكمية * السعر\nاطبع('الاجمالي:', الاجمالي)\n", note: 'no hamza, factors swapped' },
      ],
      misses: [
        { key: 'm2-s1', code: `${FIRST}${SECOND}السعر = 25\nالكمية = 3\nاطبع("الإجمالي:", السعر * الكمية)\n` },
        { key: 'm2-s1', code: 'السعر = 25\nالكمية = 3\nالإجمالي = السعر + الكمية\nاطبع("الإجمالي:", الإجمالي)\n', note: 'a sum, not a product' },
      ],
    },
  ],
};
