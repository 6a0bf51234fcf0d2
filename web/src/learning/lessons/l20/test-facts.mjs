// Test facts of lesson l20, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions. The guessing game gets a wrong and then the right guess,
// so its endless loop ends.
const missionOne = 'عداد = 1\nطالما عداد <= 5:\n    اطبع(عداد)\n    عداد = عداد + 1\n';
const missionTwo = 'المجموع = 0\nرقم = 1\nطالما رقم <= 10:\n    المجموع = المجموع + رقم\n    رقم = رقم + 1\nاطبع("المجموع:", المجموع)\n';

export default {
  codeExample: {
    input: [],
    stdout: 'العد: 1\nالعد: 2\nالعد: 3\nالعد: 4\nالعد: 5\nمجموع الأرقام من 1 إلى 10 هو 55\n',
  },
  // The endless loop of the mistakes is never run.
  sections: {
    3: { input: [], stdout: '1\n2\n3\nانتهت الحلقة\n' },
    5: { input: [], stdout: '10\n' },
    7: { input: ['3', '7'], stdout: 'حاول مرة أخرى\nأحسنت!\n' },
  },
  fixAnswers: { 7: { input: [], stdout: '1\n2\n3\n' } },
  questions: [
    { question: 0, stdout: 'مرحبا\nمرحبا\nمرحبا\n', ok: true },
    { question: 2, stdout: '6\n', ok: true, decides: 'option' },
    { question: 3, ok: false, decides: 'answer' },
    { question: 5, code: 'عداد = 1\nطالما عداد <= 5:\n    اطبع(عداد)\n    عداد = عداد + 1', stdout: '1\n2\n3\n4\n5\n', ok: true },
    { question: 6, stdout: '-2\n', ok: true, decides: 'option' },
  ],
  // Only the sign is blank, so spacing around it cannot make a right answer wrong.
  answers: [
    { question: 5, typed: '+', right: true },
    { question: 5, typed: ' + ', right: true },
    { question: 5, typed: '-', right: false },
    // The sign between quotes is a text, not the sign.
    { question: 5, typed: '"+"', right: false },
    { question: 5, typed: "'+'", right: false },
  ],
  mistakes: [
    { section: 12, code: 'طالما true:\n    اطبع("مرحبا")\n    أوقف' },
  ],
  missions: [
    {
      add: missionOne,
      input: [],
      learners: [
        { code: 'العداد = 1\nطالما العداد <= 5:  # حتى 5\n    اطبع(العداد)\n    العداد = العداد + 1\n', note: 'the sections\' name, a comment after the colon' },
        { code: 'عداد=1\nطالما (عداد<=5) :\n\tاطبع(عداد)\n\tعداد=عداد+1\n', note: 'brackets, no spaces, tabs' },
        { code: 'عداد = 1\nطالما عداد <= 5:\n    اطبع("العد:", عداد)\n    عداد = عداد + 1\n', note: 'a label, as the model program prints' },
        { code: 'العداد = 1\nطالما العداد <= 5:\n    اطبع("العداد:", العداد)\n    العداد += 1\n', note: 'the sections\' name, a label, +=' },
        { code: 'ع = 1\nطالما ع <= 5:\n    اطبع(ع)\n    ع = ع + 1\n', note: 'a name of the learner\'s own' },
        { code: 'العد = 1\nطالما 5 >= العد:\n    اطبع(العد)\n    العد += 1\n', note: 'another name, the number on the left, +=' },
      ],
      misses: [
        // Counts with another condition, so the loop line asked for is missing.
        { key: 'm0-s1', code: 'عداد = 1\nطالما عداد < 6:\n    اطبع(عداد)\n    عداد = عداد + 1\n' },
        { key: 'm0-s4', code: 'عداد = 1\nطالما عداد <= 5:\n    اطبع(عداد)\n    عداد = عداد + 2  # عداد = عداد + 1\n', note: 'the step of one only in a comment' },
        // A name of one's own, but another name where it is used.
        { key: 'm0-s3', code: 'عداد = 0\nع = 1\nطالما ع <= 5:\n    اطبع(عداد)\n    ع = ع + 1\n', note: 'another name printed' },
        { key: 'm0-s4', code: 'س = 1\nع = 1\nطالما ع <= 5:\n    اطبع(ع)\n    س = س + 1\n    ع = ع + 2\n', note: 'another name counted up by one' },
        { key: 'm0-s1', code: 'س = 3\nع = 1\nطالما س <= 5:\n    اطبع(ع)\n    ع = ع + 1\n    س = س + 1\n', note: 'another name in the condition' },
        { key: 'm0-s5', code: 'عداد = 1\n"""\nطالما عداد <= 5:\n    اطبع(عداد)\n    عداد = عداد + 1\n"""\nاطبع(1)\nاطبع(2)\nاطبع(3)\nاطبع(4)\nاطبع(5)\n', note: 'the loop kept in a text block' },
      ],
    },
    {
      add: missionTwo,
      input: [],
      learners: [
        { code: 'المجموع = 0\nالرقم = 1\nطالما الرقم <= 10:  # من 1 إلى 10\n    المجموع = المجموع + الرقم\n    الرقم = الرقم + 1\nاطبع("المجموع:", المجموع)\n', note: 'the sections\' name, a comment' },
        { code: "المجموع=0\nرقم=1\nطالما رقم<=10:\n\tالمجموع=المجموع+رقم\n\tرقم=رقم+1\nاطبع('المجموع:',المجموع)\n", note: 'no spaces, tabs, single quotes' },
        { code: 'المجموع = 0\nالعدد = 1\nطالما العدد <= 10:\n    المجموع = المجموع + العدد\n    العدد = العدد + 1\nاطبع("المجموع:", المجموع)\n', note: 'a name of the learner\'s own' },
        { code: 'ع = 1\nالمجموع = 0\nطالما 10 >= ع:\n    المجموع += ع\n    ع += 1\nاطبع(المجموع)\n', note: 'another name set before the sum, the number on the left, +=' },
      ],
      misses: [
        // The loop never adds to the sum.
        { key: 'm1-s3', code: `${missionOne}المجموع = 0\nرقم = 1\nطالما رقم <= 10:\n    رقم = رقم + 1\nاطبع("المجموع:", المجموع)\n` },
        { key: 'm1-s3', code: 'المجموع = 0\nرقم = 1\nطالما رقم <= 10:\n    # المجموع = المجموع + رقم\n    رقم = رقم + 1\nاطبع("المجموع:", المجموع)\n', note: 'the sum commented out' },
        { key: 'm1-s1', code: `${missionOne}المجموع = 0\n`, note: 'only the first mission\'s counter set to 1' },
        // A name of one's own, but another name where it is used.
        { key: 'm1-s3', code: 'المجموع = 0\nالعدد = 1\nس = 1\nطالما س <= 10:\n    المجموع = المجموع + العدد\n    س = س + 1\n    العدد = العدد + 1\nاطبع("المجموع:", المجموع)\n', note: 'another name added to the sum' },
        { key: 'm1-s2', code: 'المجموع = 0\nالعدد = 1\nس = 0\nطالما س <= 10:\n    المجموع = المجموع + س\n    س = س + 1\nاطبع("المجموع:", المجموع)\n', note: 'the loop on a name not set to 1' },
        { key: 'm1-s4', code: 'المجموع = 0\nالعدد = 1\nس = 1\nطالما العدد <= 10:\n    المجموع = المجموع + العدد\n    س = س + 1\n    العدد = العدد + 2\nاطبع("المجموع:", المجموع)\n', note: 'another name counted up by one' },
      ],
    },
    {
      add: 'الرقم_السري = 7\nطالما True:\n    التخمين = صحيح_لـ(ادخل("خمن رقما من 1 إلى 10: "))\n    إذا التخمين == الرقم_السري:\n        اطبع("أحسنت!")\n        أوقف\n    اطبع("حاول مرة أخرى")\n',
      input: ['3', '7'],
      learners: [
        { code: 'الرقم_السري = 7\nطالما True:  # حتى يصيب\n    التخمين = صحيح_لـ(ادخل("خمن رقما من 1 إلى 10: "))\n    إذا التخمين == الرقم_السري:  # أصاب\n        اطبع("أحسنت!")\n        أوقف\n    اطبع("حاول مرة أخرى")\n', input: ['7'], note: 'comments after the colons, found at once' },
        { code: "الرقم_السري=7\nطالما True :\n\tالتخمين=صحيح_لـ(ادخل('خمن رقما من 1 إلى 10: '))\n\tإذا (الرقم_السري==التخمين):\n\t\tاطبع('أحسنت!')\n\t\tأوقف\n\tاطبع('حاول مرة أخرى')\n", input: ['1', '2', '7'], note: 'brackets, the names swapped, tabs' },
        { code: 'الرقم_السري = 7\nطالما صحيح:\n    التخمين = صحيح_لـ(ادخل("خمن رقما من 1 إلى 10: "))\n    إذا التخمين == الرقم_السري:\n        اطبع("أحسنت!")\n        أوقف\n    اطبع("حاول مرة أخرى")\n', input: ['5', '7'], note: 'صحيح for True' },
        { code: 'الرقم_السري = 7\nطالما True:\n    الجواب = ادخل("خمن رقما من 1 إلى 10: ")\n    التخمين = صحيح_لـ(الجواب)\n    إذا التخمين == الرقم_السري:\n        اطبع("أحسنت!")\n        أوقف\n    وإلا:\n        اطبع("حاول مرة أخرى")\n', input: ['2', '7'], note: 'the guess converted on its own line, وإلا' },
      ],
      misses: [
        // Searches with a condition instead of طالما True: and needs no input.
        { key: 'm2-s1', code: `${missionOne}${missionTwo}الرقم_السري = 7\nالتخمين = 3\nطالما التخمين != الرقم_السري:\n    التخمين = التخمين + 1\nاطبع("وجدته:", التخمين)\n` },
        { key: 'm2-s3', code: 'الرقم_السري = 7\nالتخمين = صحيح_لـ(ادخل("خمن رقما من 1 إلى 10: "))\nإذا التخمين == الرقم_السري:\n    اطبع("أحسنت!")  # أوقف\n', input: ['7'], note: 'the word only in a comment' },
        // Each message where the other belongs: a right guess prints «حاول مرة أخرى».
        { key: 'm2-s3', code: 'الرقم_السري = 7\nطالما True:\n    التخمين = صحيح_لـ(ادخل("خمن رقما من 1 إلى 10: "))\n    إذا التخمين == الرقم_السري:\n        اطبع("حاول مرة أخرى")\n        أوقف\n    اطبع("أحسنت!")\n', input: ['7'], note: 'the messages swapped' },
        { key: 'm2-s3', code: 'الرقم_السري = 7\nطالما True:\n    التخمين = صحيح_لـ(ادخل("خمن رقما من 1 إلى 10: "))\n    اطبع("حاول مرة أخرى")\n    إذا التخمين == الرقم_السري:\n        اطبع("أحسنت!")\n        أوقف\n', input: ['7'], note: 'the retry message before the test' },
        { key: 'm2-s3', code: 'الرقم_السري = 7\nطالما True:\n    التخمين = صحيح_لـ(ادخل("خمن رقما من 1 إلى 10: "))\n    إذا التخمين == الرقم_السري:\n        أوقف\n        اطبع("أحسنت!")\n    اطبع("حاول مرة أخرى")\n', input: ['7'], note: 'the praise after أوقف' },
      ],
    },
  ],
};
