// Test data of lesson l17: what its programs print, the facts behind its answers, and the
// programs that walk its missions.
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
      // The loop takes another name for its element.
      miss: { key: 'm0-s1', code: 'الفواكه = ["تفاح", "موز", "عنب"]\nلكل عنصر في الفواكه:\n    اطبع(عنصر)\n' },
    },
    {
      add: missionTwo,
      input: [],
      // Stops at 5 instead of 6.
      miss: { key: 'm1-s1', code: `${missionOne}لكل رقم في نطاق(1, 11):\n    إذا رقم == 5:\n        أوقف\n    اطبع(رقم)\n` },
    },
    {
      add: 'لكل رقم في نطاق(1, 11):\n    إذا رقم % 2 == 0:\n        أكمل\n    اطبع(رقم)\n',
      input: [],
      // Prints the even numbers instead of skipping them.
      miss: { key: 'm2-s2', code: `${missionOne}${missionTwo}لكل رقم في نطاق(1, 11):\n    إذا رقم % 2 == 0:\n        اطبع(رقم)\n` },
    },
  ],
};
