// Test facts of lesson l19, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
const missionOne = 'الأسماء = ["سارة", "علي", "منى"]\nالأسماء.إضافة("خالد")\nالأسماء.حذف("علي")\nاطبع(الأسماء)\n';
const missionTwo = 'إذا "منى" في الأسماء:\n    اطبع("منى في الموقع", الأسماء.فهرس("منى"))\n';

export default {
  codeExample: { input: [], stdout: "['سارة', 'منى', 'خالد']\nمنى في الموقع 1\n[7, 19, 42]\n[7, 19, 42, 100]\n" },
  sections: {
    2: { input: [], stdout: "['خالد', 'سارة', 'علي', 'منى']\n['سارة', 'منى']\n" },
    4: { input: [], stdout: 'True\nFalse\n2\nالأحمر موجود\n' },
    6: { input: [], stdout: '[10, 20, 30]\n[30, 10, 20]\n[10, 20, 30]\n[1, 2, 3, 4]\n' },
  },
  fixAnswers: { 7: { input: [], stdout: '[10, 20]\n' } },
  questions: [
    { question: 0, stdout: '[5, 1, 2, 3]\n', ok: true, decides: 'option' },
    { question: 2, stdout: 'False\n', ok: true },
    { question: 3, stdout: '[3, 1, 2]\n', ok: true, decides: 'option' },
    { question: 4, ok: false, decides: 'answer' },
    { question: 6, stdout: '2\n', ok: true, decides: 'option' },
  ],
  mistakes: [
    { section: 8, code: 'الأسماء = ["سارة", "علي"]\nالأسماء.ازالة(0)' },
    { section: 8, code: 'الأسماء = ["سارة", "علي"]\nالأسماء.ادراج(0, "خالد")' },
    { section: 9, code: 'الأسماء = ["سارة", "علي"]\nالأسماء.حذف("منى")' },
    { section: 9, code: 'الأسماء = ["سارة", "علي"]\nاطبع(الأسماء.فهرس("منى"))' },
  ],
  // The sign between quotes is a text, not the sign.
  answers: [
    { question: 5, typed: '+', right: true },
    { question: 5, typed: '"+"', right: false },
    { question: 5, typed: "'+'", right: false },
    { question: 7, code: 'الأرقام = [10, 20, 30]\nالأرقام.إزالة(2)\nاطبع(الأرقام)', right: true, note: 'the last position counted from the start' },
    { question: 7, code: 'الأرقام = [10, 20, 30]\nالأرقام.إزالة(1)\nاطبع(الأرقام)', right: false, note: 'the middle element' },
    { question: 7, code: 'الأرقام = [10, 20]\nاطبع(الأرقام)', right: false, note: 'the list typed shorter' },
  ],
  missions: [
    {
      add: missionOne,
      input: [],
      learners: [
        { code: "الاسماء = ['سارة', 'علي', 'منى']\nالاسماء.إضافة('خالد')\nالاسماء.حذف('علي')\nاطبع(الاسماء)\n", note: 'no hamza in the name, single quotes' },
        { code: 'الأسماء=["سارة","علي","منى"]\nالأسماء.إضافة("خالد")  # في الآخر\nالأسماء.حذف("علي")  # بقيمته\nاطبع(الأسماء)\n', note: 'no spaces, comments' },
        { code: 'الأسماء = ["سارة", "علي", "منى"]\nالأسماء.إضافة("خالد")\nالأسماء.حذف("علي")\nاطبع("القائمة:", الأسماء)\n', note: 'a label' },
      ],
      misses: [
        // Adds a name but removes none.
        { key: 'm0-s2', code: 'الأسماء = ["سارة", "علي", "منى"]\nالأسماء.إضافة("خالد")\nاطبع(الأسماء)\n' },
        { key: 'm0-s2', code: 'الأسماء = ["سارة", "علي", "منى"]\nالأسماء.إضافة("خالد")\n# الأسماء.حذف("علي")\nاطبع(الأسماء)\n', note: 'the removal commented out' },
        { key: 'm0-s3', code: `الأسماء = ["سارة", "علي", "منى"]\n'الأسماء.إضافة("خالد")'\n'الأسماء.حذف("علي")'\nاطبع(["سارة", "منى", "خالد"])\n`, note: 'the changes kept in texts' },
      ],
    },
    {
      add: missionTwo,
      input: [],
      learners: [
        { code: `الأسماء = ["سارة", "منى"]\n${missionTwo}`, note: 'alone, with its own list' },
        { code: "الاسماء = ['منى', 'علي']\nإذا ('منى' في الاسماء):  # موجودة؟\n\tاطبع('منى في الموقع', الاسماء.فهرس('منى'))\n", note: 'no hamza, brackets, a comment, a tab' },
      ],
      misses: [
        // Prints the position without asking first.
        { key: 'm1-s0', code: `${missionOne}اطبع(الأسماء.فهرس("منى"))\n` },
        { key: 'm1-s0', code: `${missionOne}# إذا "منى" في الأسماء:\nاطبع(الأسماء.فهرس("منى"))\n`, note: 'the question only in a comment' },
      ],
    },
    {
      add: 'الأرقام = [42, 7, 19]\nاطبع(رتب(الأرقام))\nالأرقام.ترتيب()\nاطبع(الأرقام)\n',
      input: [],
      learners: [
        { code: 'الأرقام = [42, 7, 19]\nاطبع(رتب(الأرقام))\nالأرقام.ترتيب()\nاطبع(الأرقام)\n', note: 'alone' },
        { code: 'الارقام=[42,7,19]\nاطبع(رتب(الارقام))  # نسخة\nالارقام.ترتيب()  # القائمة نفسها\nاطبع(الارقام)\n', note: 'no hamza, no spaces, comments' },
        { code: 'الأرقام = [42, 7, 19]\nاطبع("نسخة مرتبة:", رتب(الأرقام))\nالأرقام.ترتيب()\nاطبع("بعد الترتيب:", الأرقام)\n', note: 'labels' },
        { code: 'الأرقام = [42, 7, 19]\nالمرتبة = رتب(الأرقام)\nاطبع(المرتبة)\nالأرقام.ترتيب()\nاطبع(الأرقام)\n', note: 'the sorted copy kept in a name' },
      ],
      misses: [
        // Only a sorted copy: the list itself stays unsorted.
        { key: 'm2-s2', code: `${missionOne}${missionTwo}الأرقام = [42, 7, 19]\nاطبع(رتب(الأرقام))\nاطبع(الأرقام)\n` },
        { key: 'm2-s2', code: 'الأرقام = [42, 7, 19]\nاطبع(رتب(الأرقام))\n# الأرقام.ترتيب()\nاطبع(الأرقام)\n', note: 'the sort commented out' },
      ],
    },
  ],
};
