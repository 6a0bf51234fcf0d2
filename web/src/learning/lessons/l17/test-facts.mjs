// Test facts of lesson l17, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
const missionOne = 'الفواكه = ["تفاح", "موز", "عنب"]\nلكل فاكهة في الفواكه:\n    اطبع(فاكهة)\n';
const missionTwo = 'لكل رقم في نطاق(1, 11):\n    إذا رقم == 6:\n        أوقف\n    اطبع(رقم)\n';

export default {
  codeExample: { input: [], stdout: 'مرحبا يا سارة\nمرحبا يا علي\nمرحبا يا منى\nز\nم\nل\n1\n2\n4\n5\n' },
  sections: {
    2: { input: [], stdout: 'تفاح\nموز\nبرتقال\n' },
    4: { input: [], stdout: 'س\nل\nا\nم\n' },
    6: { input: [], stdout: '1\n2\n3\n' },
    8: { input: [], stdout: '1\n2\n4\n5\n' },
  },
  fixAnswers: { 6: { input: [], stdout: '1\n2\n3\n' } },
  questions: [
    // Six letters, one line each.
    { question: 0, stdout: 'ز\nم\nل\nو\nر\nا\n', ok: true },
    // The fill question's program, completed: the loop ends before 5 is printed.
    { question: 4, code: 'لكل رقم في نطاق(1, 10):\n    إذا رقم == 5:\n        أوقف\n    اطبع(رقم)', stdout: '1\n2\n3\n4\n', ok: true },
    { question: 2, stdout: '1\n2\n4\n5\n', ok: true },
    { question: 3, stdout: 'أحمر\n', ok: true, decides: 'option' },
    { question: 5, stdout: 'ب\nا\nب\n', ok: true, decides: 'answer' },
  ],
  mistakes: [
    { section: 10, code: 'لكل رقم في نطاق(1, 10):\n    إذا رقم == 4:\n        اوقف\n    اطبع(رقم)' },
    { section: 10, code: 'لكل رقم في نطاق(1, 6):\n    إذا رقم == 3:\n        اكمل\n    اطبع(رقم)' },
    { section: 10, code: 'اطبع("قبل")\nأوقف' },
  ],
  missions: [
    {
      add: missionOne,
      input: [],
      learners: [
        { code: "الفواكه=['تفاح','موز','عنب']\nلكل فاكهة في الفواكه:  # كل فاكهة\n\tاطبع(فاكهة)\n", note: 'single quotes, a comment, a tab' },
        { code: 'الفواكه = ["تفاح", "موز", "عنب"]\nلكل فاكهة في الفواكه :\n\n    اطبع( فاكهة )\n', note: 'a space before the colon, an empty line' },
        { code: 'الفواكه = ["تفاح", "موز", "عنب"]\nلكل فاكهة في الفواكه:\n    اطبع("الفاكهة:", فاكهة)\n', note: 'a label, as the model program prints' },
        { code: 'الفواكه = ["تفاح", "موز", "عنب"]\nلكل عنصر في الفواكه:\n    اطبع(عنصر)\n', note: 'a name of the learner\'s own' },
      ],
      misses: [
        // The loop's own name made, another one printed.
        { key: 'm0-s2', code: 'عنصر = "تفاح"\nالفواكه = ["تفاح", "موز", "عنب"]\nلكل فاكهة في الفواكه:\n    اطبع(عنصر)\n', note: 'another name printed' },
        { key: 'm0-s2', code: 'الفواكه = ["تفاح", "موز", "عنب"]\nلكل فاكهة في الفواكه:\n    مرر  # اطبع(فاكهة)\n', note: 'the print only in a comment' },
      ],
    },
    {
      add: missionTwo,
      input: [],
      learners: [
        { code: missionTwo, note: 'alone' },
        { code: 'لكل رقم في نطاق(1,11):  # من 1 إلى 10\n\tإذا (رقم == 6):  # توقف\n\t\tأوقف\n\tاطبع(رقم)\n', note: 'comments after the colons, brackets, tabs' },
        { code: 'لكل ع في نطاق(1, 11):\n    إذا ع == 6:\n        أوقف\n    اطبع(ع)\n', note: 'a name of the learner\'s own' },
        { code: 'لكل رقم في نطاق(1, 11):\n    إذا 6 == رقم:\n        أوقف\n    اطبع(رقم)\n', note: 'the number on the left' },
      ],
      misses: [
        // Stops at 5 instead of 6.
        { key: 'm1-s1', code: `${missionOne}لكل رقم في نطاق(1, 11):\n    إذا رقم == 5:\n        أوقف\n    اطبع(رقم)\n` },
        { key: 'm1-s2', code: 'لكل رقم في نطاق(1, 11):\n    إذا رقم == 6:\n        مرر  # أوقف\n    اطبع(رقم)\n', note: 'the word only in a comment' },
        // The print after أوقف, inside the إذا, never runs: nothing is printed.
        { key: 'm1-s2', code: 'لكل رقم في نطاق(1, 11):\n    إذا رقم == 6:\n        أوقف\n        اطبع(رقم)\n', note: 'the print indented under أوقف' },
        { key: 'm1-s1', code: 'رقم = 6\nلكل ع في نطاق(1, 11):\n    إذا رقم == 6:\n        أوقف\n    اطبع(ع)\n', note: 'the condition on another name' },
      ],
    },
    {
      add: 'لكل رقم في نطاق(1, 11):\n    إذا رقم % 2 == 0:\n        أكمل\n    اطبع(رقم)\n',
      input: [],
      learners: [
        { code: 'لكل رقم في نطاق(1, 11):\n    إذا رقم % 2 == 0:\n        أكمل\n    اطبع(رقم)\n', note: 'alone' },
        { code: 'لكل رقم في نطاق(1,11):\n\tإذا رقم%2 == 0:  # زوجي\n\t\tأكمل  # تخطاه\n\tاطبع(رقم)\n', note: 'no spaces, comments, tabs' },
        { code: 'لكل س في نطاق(1, 11):\n    إذا 0 == س % 2:\n        أكمل\n    اطبع(س)\n', note: 'a name of the learner\'s own, the number on the left' },
      ],
      misses: [
        // Prints the even numbers instead of skipping them.
        { key: 'm2-s2', code: `${missionOne}${missionTwo}لكل رقم في نطاق(1, 11):\n    إذا رقم % 2 == 0:\n        اطبع(رقم)\n` },
        { key: 'm2-s0', code: `${missionOne}${missionTwo}`, note: 'only mission 2\'s loop' },
        { key: 'm2-s2', code: 'لكل رقم في نطاق(1, 11):\n    إذا رقم % 2 == 0:\n        أكمل\n        اطبع(رقم)\n', note: 'the print indented under أكمل' },
        { key: 'm2-s2', code: 'رقم = 1\nلكل س في نطاق(1, 11):\n    إذا س % 2 == 0:\n        أكمل\n    اطبع(رقم)\n', note: 'another name printed' },
      ],
    },
  ],
};
