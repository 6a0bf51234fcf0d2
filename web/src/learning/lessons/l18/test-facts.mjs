// Test facts of lesson l18, which the lesson check and the tests read and the page never
// imports: what its programs print, the facts behind its answers, and the programs that walk
// its missions.
const missionOne = 'الفواكه = ["تفاح", "موز", "عنب"]\nاطبع(الفواكه[0])\nاطبع(الفواكه[-1])\n';
const missionTwo = 'الدرجات = [90, 75, 60]\nلكل درجة في الدرجات:\n    اطبع(درجة)\n';

export default {
  codeExample: {
    input: [],
    stdout: 'أول فاكهة: تفاح\nآخر فاكهة: عنب\nعدد الفواكه: 3\nبعد الإضافة: 4\nتفاح\nموز\nعنب\nمانجو\n',
  },
  sections: {
    3: { input: [], stdout: "['تفاح', 'موز', 'عنب']\n[90, 75, 60]\n" },
    5: { input: [], stdout: 'تفاح\nموز\nعنب\n' },
    7: { input: [], stdout: "2\n['تفاح', 'موز', 'عنب']\n3\n" },
  },
  fixAnswers: { 7: { input: [], stdout: 'سارة\n' } },
  questions: [
    { question: 0, stdout: 'علي\n', ok: true, decides: 'option' },
    { question: 1, option: 0, ok: true, stdout: '' },
    { question: 1, option: 1, ok: false },
    { question: 1, option: 3, ok: false },
    { question: 2, stdout: 'أزرق\n', ok: true, decides: 'answer' },
    { question: 3, stdout: '4\n', ok: true, decides: 'option' },
    { question: 4, ok: false, decides: 'answer' },
  ],
  mistakes: [
    { section: 12, code: 'الفواكه = ["تفاح", "موز", "عنب"]\nاطبع(الفواكه[3])' },
    { section: 12, code: 'الفواكه = ["تفاح", "موز"]\nالفواكه.اضافة("عنب")' },
  ],
  missions: [
    {
      add: missionOne,
      input: [],
      learners: [
        { code: "الفواكه=['تفاح','موز','عنب']\nاطبع(الفواكه[0])  # الأولى\nاطبع(الفواكه[-1])  # الأخيرة\n", note: 'single quotes, comments' },
        { code: 'الفواكه = ["تفاح", "موز", "عنب"]\nاطبع( الفواكه[ 0 ] )\nاطبع( الفواكه[ -1 ] )\n', note: 'spaces inside the brackets' },
        { code: 'الفواكه = ["تفاح", "موز", "عنب"]\nاطبع("أول فاكهة:", الفواكه[0])\nاطبع("آخر فاكهة:", الفواكه[-1])\n', note: 'labels, as the model program prints' },
        { code: 'الفواكه = ["تفاح", "موز", "عنب"]\nاطبع(الفواكه[0])\nاطبع(الفواكه[طول(الفواكه) - 1])\n', note: 'the last one from the length' },
      ],
      misses: [
        // Prints the second fruit instead of the first.
        { key: 'm0-s1', code: 'الفواكه = ["تفاح", "موز", "عنب"]\nاطبع(الفواكه[1])\nاطبع(الفواكه[-1])\n' },
        { key: 'm0-s2', code: 'الفواكه = ["تفاح", "موز", "عنب"]\nاطبع(الفواكه[0])\n# اطبع(الفواكه[-1])\n', note: 'the last one commented out' },
        { key: 'm0-s3', code: 'الفواكه = ["تفاح", "موز", "عنب"]\nf"""اطبع(الفواكه[0])\nاطبع(الفواكه[-1])"""\nاطبع("تفاح")\nاطبع("عنب")\n', note: 'the prints kept in an f-text' },
      ],
    },
    {
      add: missionTwo,
      input: [],
      learners: [
        { code: missionTwo, note: 'alone' },
        { code: 'الدرجات=[90,75,60]\nلكل درجة في الدرجات:  # كل درجة\n\tاطبع(درجة)\n', note: 'no spaces, a comment, a tab' },
        { code: 'الدرجات = [90, 75, 60]\nلكل درجة في الدرجات:\n    اطبع("الدرجة:", درجة)\n', note: 'a label' },
        { code: 'الدرجات = [90, 75, 60]\nلكل د في الدرجات:\n    اطبع(د)\n', note: 'a name of the learner\'s own' },
      ],
      misses: [
        // Loops over the fruits, but no list of numbers.
        { key: 'm1-s0', code: `${missionOne}لكل فاكهة في الفواكه:\n    اطبع(فاكهة)\n` },
        { key: 'm1-s1', code: 'الدرجات = [90, 75, 60]\nلكل درجة في الدرجات:\n    مرر  # اطبع(درجة)\n', note: 'the print only in a comment' },
        { key: 'm1-s1', code: 'درجة = 50\nالدرجات = [90, 75, 60]\nلكل د في الدرجات:\n    اطبع(درجة)\n', note: 'another name printed' },
      ],
    },
    {
      add: 'الألوان = ["أحمر", "أزرق"]\nالألوان.إضافة("أخضر")\nالألوان.إضافة("أصفر")\nاطبع(طول(الألوان))\n',
      input: [],
      learners: [
        { code: 'الألوان = ["أحمر", "أزرق"]\nالألوان.إضافة("أخضر")\nالألوان.إضافة("أصفر")\nاطبع(طول(الألوان))\n', note: 'alone' },
        { code: "الالوان = ['أحمر', 'أزرق']\nالالوان.إضافة('أخضر')\nالالوان.إضافة('أصفر')  # الرابع\nاطبع(طول(الالوان))\n", note: 'no hamza in the name, single quotes' },
        { code: 'الألوان = ["أحمر", "أزرق"]\nالألوان.إضافة("أخضر")\nالألوان.إضافة("أصفر")\nاطبع("عدد الألوان:", طول(الألوان))\n', note: 'a label, as the model program prints' },
        { code: 'الألوان = ["أحمر", "أزرق"]\nالألوان.إضافة("أخضر")\nالألوان.إضافة("أصفر")\nالعدد = طول(الألوان)\nاطبع(العدد)\n', note: 'the count kept in a name' },
      ],
      misses: [
        // Adds only one colour.
        { key: 'm2-s2', code: `${missionOne}${missionTwo}الألوان = ["أحمر", "أزرق"]\nالألوان.إضافة("أخضر")\nاطبع(طول(الألوان))\n` },
        { key: 'm2-s2', code: 'الألوان = ["أحمر", "أزرق"]\nالألوان.إضافة("أخضر")\n# الألوان.إضافة("أصفر")\nاطبع(طول(الألوان))\n', note: 'the second one commented out' },
      ],
    },
  ],
};
