// Test facts of lesson l16, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
const FIRST = 'لكل رقم في نطاق(1, 6):\n    اطبع(رقم)\n';
const SECOND = 'لكل رقم في نطاق(1, 11):\n    اطبع(3, "*", رقم, "=", 3 * رقم)\n';

export default {
  codeExample: { input: [], stdout: 'العد من 1 إلى 5:\n1\n2\n3\n4\n5\nالأرقام الفردية حتى 9:\n1\n3\n5\n7\n9\n' },
  sections: {
    4: { input: [], stdout: 'دورة رقم 0\nدورة رقم 1\nدورة رقم 2\nدورة رقم 3\nدورة رقم 4\n' },
    9: { input: [], stdout: '1\n2\n3\n10\n20\n30\n' },
    12: { input: [], stdout: '1\n2\n3\n4\n' },
  },
  fixAnswers: { 7: { input: [], stdout: '1\n2\n3\n' } },
  questions: [
    { question: 0, code: 'لكل رقم في نطاق(4):\n    اطبع(رقم)', stdout: '0\n1\n2\n3\n', ok: true },
    { question: 1, stdout: 'مرحبا\nمرحبا\nمرحبا\n', ok: true },
    { question: 2, stdout: '1\n2\n3\n4\n', ok: true },
    { question: 3, option: 0, stdout: '2\n4\n6\n8\n', ok: true },
    { question: 3, option: 1, stdout: '2\n4\n6\n', ok: true },
    { question: 3, option: 2, stdout: '2\n3\n4\n5\n6\n7\n8\n9\n', ok: true },
    { question: 3, option: 3, stdout: '0\n2\n4\n6\n', ok: true },
    { question: 5, ok: false, decides: 'answer' },
    { question: 6, stdout: 'سطر\nسطر\nسطر\nالنهاية\n', ok: true },
  ],
  missions: [
    {
      add: FIRST,
      input: [],
      learners: [
        { code: 'لكل رقم في نطاق(1,6):  # من 1 إلى 5\n    اطبع(رقم)\n', note: 'a comment after the colon, no space after the comma' },
        { code: 'لكل رقم في نطاق( 1, 6 ) :\n\tاطبع( رقم )\n', note: 'spaces, a tab' },
        { code: 'لكل رقم في نطاق(1, 6):\n    اطبع("الرقم:", رقم)\n', note: 'a label' },
        { code: 'لكل ع في نطاق(1, 6):\n    اطبع(ع)\n', note: 'a name of the learner\'s own' },
        { code: 'لكل رقم في نطاق(1, 6):\n    "يطبع الرقم"\n    اطبع(رقم)\n', note: 'a note in a text of its own inside the loop' },
      ],
      misses: [
        // The classic slip: the end value 5 stops the loop at 4.
        { key: 'm0-s1', code: 'لكل رقم في نطاق(1, 5):\n    اطبع(رقم)\n' },
        { key: 'm0-s2', code: 'لكل رقم في نطاق(1, 6):\n    مرر  # اطبع(رقم)\n', note: 'the print only in a comment' },
        { key: 'm0-s2', code: 'رقم = 3\nلكل ع في نطاق(1, 6):\n    اطبع(رقم)\n', note: 'another name printed' },
        { key: 'm0-s3', code: '"""\nلكل رقم في نطاق(1, 6):\n    اطبع(رقم)\n"""\nاطبع(1)\nاطبع(2)\nاطبع(3)\nاطبع(4)\nاطبع(5)\n', note: 'the loop kept in a text block' },
      ],
    },
    {
      add: SECOND,
      input: [],
      learners: [
        { code: SECOND, note: 'alone' },
        { code: "لكل رقم في نطاق(1,11):  # جدول 3\n\tاطبع(3,'*',رقم,'=',رقم*3)\n", note: 'a comment, a tab, single quotes, the factors swapped' },
        { code: 'لكل رقم في نطاق(1, 11):\n    اطبع("3 *", رقم, "=", 3 * رقم)\n', note: 'the 3 and its sign in one text' },
        { code: 'لكل س في نطاق(1, 11):\n    اطبع(3, "*", س, "=", 3 * س)\n', note: 'a name of the learner\'s own' },
        { code: 'لكل رقم في نطاق(1, 11):\n    اطبع("3 * " + نص(رقم) + " = " + نص(3 * رقم))\n', note: 'joined with + and نص()' },
      ],
      misses: [
        { key: 'm1-s2', code: `${FIRST}لكل رقم في نطاق(1, 11):\n    اطبع(رقم)\n` },
        { key: 'm1-s2', code: 'لكل رقم في نطاق(1, 11):\n    اطبع(3, "*", رقم, "=", "3 * رقم")\n', note: 'the product inside a string' },
        // Prints «3 * رقم = 3»: the factors stay inside the text.
        { key: 'm1-s2', code: 'لكل رقم في نطاق(1, 11):\n    اطبع("3 * رقم =", 3 * رقم)\n', note: 'the number inside the text' },
        // Prints «3 *1=3»: + glues its parts, so each blank is written inside a text.
        { key: 'm1-s2', code: 'لكل رقم في نطاق(1, 11):\n    اطبع("3 *" + نص(رقم) + "=" + نص(3 * رقم))\n', note: 'joined with no blanks' },
        { key: 'm1-s2', code: 'رقم = 2\nلكل س في نطاق(1, 11):\n    اطبع(3, "*", رقم, "=", 3 * رقم)\n', note: 'another name printed' },
      ],
    },
    {
      add: 'لكل رقم في نطاق(0, 11, 2):\n    اطبع(رقم)\n',
      input: [],
      learners: [
        { code: 'لكل رقم في نطاق(0, 11, 2):\n    اطبع(رقم)\n', note: 'alone' },
        { code: 'لكل رقم في نطاق(0,11,2):  # زوجية\n\n\tاطبع(رقم)\n', note: 'no spaces, a comment, an empty line, a tab' },
        { code: 'لكل زوجي في نطاق(0, 11, 2):\n    اطبع(زوجي)\n', note: 'a name of the learner\'s own' },
      ],
      misses: [
        { key: 'm2-s1', code: `${FIRST}${SECOND}لكل رقم في نطاق(0, 10, 2):\n    اطبع(رقم)\n` },
        { key: 'm2-s1', code: 'لكل رقم في نطاق(0, 11):  # , 2\n    اطبع(رقم)\n', note: 'the step only in a comment' },
      ],
    },
  ],
};
