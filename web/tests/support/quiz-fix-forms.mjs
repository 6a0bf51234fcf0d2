// Every fix question of the course with the fixes a learner might give: the right ones, which
// the quiz takes and which print what the model answer prints, and the refused ones, each
// with what it prints against the model ('same' or 'other', an error included) and why it is
// refused. The node layer judges every row; the page layer runs every row to hold its claim.
const lines = (...rows) => rows.join('\n');

export const FIX_FORMS = [
  {
    lesson: 'l01', question: 7,
    right: ["اطبع('مرحبا')", 'اطبع ( "مرحبا" )'],
    refused: [
      { code: 'اطبع("مرحبا"', prints: 'other', note: 'the other bracket missing' },
      { code: 'اطبع(مرحبا)', prints: 'other', note: 'the text without quotes' },
    ],
  },
  {
    lesson: 'l02', question: 7,
    right: ['اطبع("العمر:",12)', "اطبع('العمر:' , 12)"],
    refused: [
      { code: 'اطبع("العمر: ", 12)', prints: 'other', note: 'a space inside the text doubles the gap' },
      { code: 'اطبع("العمر:", "12")', prints: 'same', note: 'the number made a text' },
      { code: 'اطبع("العمر: 12")', prints: 'same', note: 'the number written into the text' },
    ],
  },
  {
    lesson: 'l03', question: 7,
    right: [
      lines('#يطبع هذا البرنامج ترحيبا', 'اطبع("مرحبا")'),
      'اطبع("مرحبا")  # يطبع هذا البرنامج ترحيبا',
      lines('اطبع("مرحبا")', '# يطبع هذا البرنامج ترحيبا'),
    ],
    refused: [
      { code: 'اطبع("مرحبا")', prints: 'same', note: 'the note deleted rather than made a comment' },
      { code: lines('# يطبع هذا البرنامج ترحيبا', '# اطبع("مرحبا")'), prints: 'other', note: 'the command commented out too' },
    ],
  },
  {
    lesson: 'l04', question: 6,
    right: ['اطبع(20/4)', 'اطبع(20 / 4)  # القسمة'],
    refused: [
      { code: 'اطبع(20 // 4)', prints: 'other', note: 'whole division prints 5' },
      { code: 'اطبع(5.0)', prints: 'same', note: 'the division done by hand' },
    ],
  },
  {
    lesson: 'l05', question: 7,
    right: [
      lines("اسم_الطالب='سارة'", 'اطبع( اسم_الطالب )'),
      // Any name of the learner's own, used alike on both lines.
      lines('اسمالطالب = "سارة"', 'اطبع(اسمالطالب)'),
      lines('الطالب = "سارة"', 'اطبع(الطالب)'),
    ],
    refused: [
      { code: lines('اسم_الطالب = "سارة"', 'اطبع(اسم الطالب)'), prints: 'other', note: 'the second line left' },
      { code: lines('اسم_الطالب = "سارة"', 'اطبع(الطالب)'), prints: 'other', note: 'another name printed' },
      { code: lines('نص = "سارة"', 'اطبع(نص)'), prints: 'same', note: 'a word of the language as the name' },
    ],
  },
  {
    lesson: 'l06', question: 5,
    right: [lines('أ=5', 'ب=3', 'اطبع(أ+ب)'), lines('س = 5', 'ص = 3', 'اطبع(س + ص)')],
    refused: [
      { code: lines('س = 5', 'ب = 3', 'اطبع(أ + ب)'), prints: 'other', note: 'a name renamed on one line only' },
      { code: lines('أ = "5"', 'ب = "3"', 'اطبع(أ + ب)'), prints: 'other', note: 'both texts: 53' },
      { code: lines('أ = 5.0', 'ب = 3', 'اطبع(أ + ب)'), prints: 'other', note: 'a decimal number: 8.0' },
    ],
  },
  {
    lesson: 'l07', question: 7,
    right: ['اطبع(5**2)'],
    refused: [
      { code: 'اطبع(5 * 2)', prints: 'other', note: 'one star multiplies' },
      { code: 'اطبع(5 * 5)', prints: 'same', note: 'the power written as a product' },
    ],
  },
  {
    lesson: 'l08', question: 6,
    right: [
      lines('النقاط = 30', "اطبع('نقاطي: ' + نص(النقاط))"),
      lines('النقاط = 30', 'اطبع("نقاطي:", النقاط)'),
      lines('النقاط = 30', 'اطبع("نقاطي:", نص(النقاط))'),
    ],
    refused: [
      { code: lines('النقاط = 30', 'اطبع("نقاطي:" + نص(النقاط))'), prints: 'other', note: 'no space after the colon' },
      { code: lines('النقاط = 30', 'اطبع("نقاطي: ", النقاط)'), prints: 'other', note: 'the comma adds a second space' },
      { code: lines('النقاط = "30"', 'اطبع("نقاطي: " + النقاط)'), prints: 'same', note: 'the number kept as a text rather than converted' },
    ],
  },
  {
    lesson: 'l10', question: 7,
    right: [
      // A conversion on a line of its own, after each answer or after both.
      lines('أ = ادخل("العدد الأول: ")', 'أ = صحيح_لـ(أ)', 'ب = ادخل("العدد الثاني: ")', 'ب = صحيح_لـ(ب)', 'اطبع(أ + ب)'),
      lines('أ = ادخل("العدد الأول: ")', 'ب = ادخل("العدد الثاني: ")', 'أ = صحيح_لـ(أ)', 'ب = صحيح_لـ(ب)', 'اطبع(أ + ب)'),
      lines('أ = ادخل("العدد الأول: ")', 'ب = ادخل("العدد الثاني: ")', 'ب = صحيح_لـ(ب)', 'أ = صحيح_لـ(أ)', 'اطبع(أ + ب)'),
      // Converted at the sum, and the two ways mixed.
      lines('أ = ادخل("العدد الأول: ")', 'ب = ادخل("العدد الثاني: ")', 'اطبع(صحيح_لـ(أ) + صحيح_لـ(ب))'),
      lines('أ = صحيح_لـ(ادخل("العدد الأول: "))', 'ب = ادخل("العدد الثاني: ")', 'اطبع(أ + صحيح_لـ(ب))'),
      lines('أ = ادخل("العدد الأول: ")', 'أ = صحيح_لـ(أ)', 'ب = صحيح_لـ(ادخل("العدد الثاني: "))', 'اطبع(أ+ب)'),
      // Names of the learner's own, also swapped.
      lines('الأول = صحيح_لـ(ادخل("العدد الأول: "))', 'الثاني = ادخل("العدد الثاني: ")', 'الثاني = صحيح_لـ(الثاني)', 'اطبع(الأول + الثاني)'),
      lines('ب = صحيح_لـ(ادخل("العدد الأول: "))', 'أ = صحيح_لـ(ادخل("العدد الثاني: "))', 'اطبع(ب + أ)'),
    ],
    refused: [
      { code: lines('أ = ادخل("العدد الأول: ")', 'ب = ادخل("العدد الثاني: ")', 'اطبع(صحيح_لـ(أ + ب))'), prints: 'other', note: 'the joined text converted: 34' },
      { code: lines('أ = عشري(ادخل("العدد الأول: "))', 'ب = عشري(ادخل("العدد الثاني: "))', 'اطبع(أ + ب)'), prints: 'other', note: 'decimal numbers: 7.0' },
      { code: lines('أ = ادخل("العدد الأول: ")', 'صحيح_لـ(أ)', 'ب = صحيح_لـ(ادخل("العدد الثاني: "))', 'اطبع(أ + ب)'), prints: 'other', note: 'a conversion not kept: an error' },
    ],
  },
  {
    lesson: 'l11', question: 7,
    right: ['اطبع(5 <= 10)', 'اطبع(10>=5)'],
    refused: [
      { code: 'اطبع(10 > 5)', prints: 'same', note: 'another sign' },
      { code: 'اطبع(10 =< 5)', prints: 'other', note: 'the other sign turned round' },
    ],
  },
  {
    lesson: 'l12', question: 6,
    right: [
      lines('الرصيد = 40', 'إذا 100 > الرصيد:', '    اطبع("رصيدك منخفض")'),
      lines('الرصيد = 40', 'إذا الرصيد < 100:', '\tاطبع("رصيدك منخفض")'),
    ],
    refused: [
      { code: lines('الرصيد = 40', 'إذا الرصيد < 100:', '  اطبع("رصيدك منخفض")'), prints: 'same', note: 'two spaces where the lessons teach four' },
      { code: lines('الرصيد = 40', 'إذا الرصيد > 100:', '    اطبع("رصيدك منخفض")'), prints: 'other', note: 'the sign changed too' },
    ],
  },
  {
    lesson: 'l13', question: 5,
    right: [
      lines('العمر = 12', 'إذا 18 <= العمر:', '    اطبع("بالغ")', 'وإلا:', '    اطبع("صغير")'),
      // The opposite condition with the branches swapped, in either order of its sides.
      lines('العمر = 12', 'إذا العمر < 18:', '    اطبع("صغير")', 'وإلا:', '    اطبع("بالغ")'),
      lines('العمر = 12', 'إذا 18 > العمر:', '    اطبع("صغير")', 'وإلا :', '    اطبع("بالغ")'),
    ],
    refused: [
      { code: lines('العمر = 12', 'إذا العمر > 18:', '    اطبع("صغير")', 'وإلا:', '    اطبع("بالغ")'), prints: 'other', note: 'branches swapped under the wrong condition' },
      { code: lines('العمر = 12', 'إذا العمر >= 18:', '    اطبع("بالغ")', 'إذا العمر < 18:', '    اطبع("صغير")'), prints: 'same', note: 'two questions instead of وإلا' },
    ],
  },
  {
    lesson: 'l14', question: 5,
    right: [
      lines('الحرارة = 25', 'إذا 30 < الحرارة:', '    اطبع("حار")', 'وإلا_إذا 20 < الحرارة:', '    اطبع("معتدل")', 'وإلا:', '    اطبع("بارد")'),
      // From cold to hot, and the outer ranges first with the middle one left to وإلا.
      lines('الحرارة = 25', 'إذا الحرارة <= 20:', '    اطبع("بارد")', 'وإلا_إذا الحرارة <= 30:', '    اطبع("معتدل")', 'وإلا:', '    اطبع("حار")'),
      lines('الحرارة = 25', 'إذا الحرارة > 30:', '    اطبع("حار")', 'وإلا_إذا 20 >= الحرارة:', '    اطبع("بارد")', 'وإلا:', '    اطبع("معتدل")'),
      lines('الحرارة = 25', 'إذا الحرارة <= 20:', '    اطبع("بارد")', 'وإلا_إذا الحرارة > 30:', '    اطبع("حار")', 'وإلا:', '    اطبع("معتدل")'),
    ],
    refused: [
      // At 25 it prints the same, at 35 «معتدل»: the very mistake the lesson warns of.
      { code: lines('الحرارة = 25', 'إذا الحرارة > 20:', '    اطبع("معتدل")', 'وإلا_إذا الحرارة > 30:', '    اطبع("حار")', 'وإلا:', '    اطبع("بارد")'), prints: 'same', note: 'the wide condition first' },
      { code: lines('الحرارة = 25', 'إذا الحرارة > 30:', '    اطبع("حار")', 'وإلا_إذا الحرارة > 20:', '    اطبع("معتدل")'), prints: 'same', note: 'the cold branch deleted' },
    ],
  },
  {
    lesson: 'l15', question: 7,
    right: [
      lines('العمر = 30', 'إذا 18 <= العمر و العمر <= 60:', '    اطبع("يمكنك التسجيل")'),
      lines('العمر = 30', 'إذا (العمر <= 60) و (18 <= العمر):', '    اطبع("يمكنك التسجيل")'),
      lines('العمر = 30', 'إذا (60 >= العمر و العمر >= 18):', '    اطبع("يمكنك التسجيل")'),
      lines('العمر = 30', 'إذا 18 <= العمر <= 60:', '    اطبع("يمكنك التسجيل")'),
      lines('العمر = 30', 'إذا 60 >= العمر >= 18:', '    اطبع("يمكنك التسجيل")'),
    ],
    refused: [
      { code: lines('العمر = 30', 'إذا العمر >= 18 أو العمر <= 60:', '    اطبع("يمكنك التسجيل")'), prints: 'same', note: 'أو takes every age' },
      { code: lines('العمر = 30', 'إذا العمر >= 18 و العمر >= 60:', '    اطبع("يمكنك التسجيل")'), prints: 'other', note: 'the sign of the second condition turned' },
    ],
  },
  {
    lesson: 'l16', question: 7,
    right: [lines('لكل رقم في نطاق(1,4):', '\tاطبع(رقم)'), lines('لكل ع في نطاق(1, 4):', '    اطبع(ع)')],
    refused: [
      { code: lines('لكل رقم في نطاق(4):', '    اطبع(رقم)'), prints: 'other', note: 'counts from 0' },
      { code: lines('لكل ع في نطاق(1, 4):', '    اطبع(رقم)'), prints: 'other', note: 'the loop\'s name not the one printed' },
      { code: lines('لكل رقم في نطاق(1, 4):', '  اطبع(رقم)'), prints: 'same', note: 'two spaces where the lessons teach four' },
    ],
  },
  {
    lesson: 'l17', question: 6,
    right: [
      lines('لكل رقم في نطاق(1, 10):', '    إذا 4 == رقم:', '        أوقف', '    اطبع(رقم)'),
      lines('لكل رقم في نطاق(1, 10):', '\tإذا رقم == 4:', '\t\tأوقف', '\tاطبع(رقم)'),
    ],
    refused: [
      { code: lines('لكل رقم في نطاق(1, 10):', '    إذا رقم >= 4:', '        أوقف', '    اطبع(رقم)'), prints: 'same', note: 'another condition, the same only in this loop' },
      { code: lines('لكل رقم في نطاق(1, 10):', '    اطبع(رقم)', '    إذا رقم == 4:', '        أوقف'), prints: 'other', note: 'the print before the test prints 4 as well' },
    ],
  },
  {
    lesson: 'l18', question: 7,
    right: [
      lines('الأسماء = ["سارة", "علي"]', 'اطبع(الأسماء[-2])'),
      lines("الأسماء = ['سارة', 'علي']", 'اطبع(الأسماء[ 0 ])'),
      lines('الطلاب = ["سارة", "علي"]', 'اطبع(الطلاب[0])'),
    ],
    refused: [
      { code: lines('الأسماء = ["سارة", "علي"]', 'اطبع(الأسماء[1])'), prints: 'other', note: 'the second name' },
      { code: lines('الأسماء = ["سارة", "علي"]', 'اطبع("سارة")'), prints: 'same', note: 'the name written rather than taken from the list' },
    ],
  },
  {
    lesson: 'l19', question: 7,
    right: [lines('الأرقام = [10, 20, 30]', 'الأرقام.إزالة(2)', 'اطبع(الأرقام)'), lines('الأرقام = [10,20,30]', 'الأرقام.إزالة( -1 )', 'اطبع(الأرقام)')],
    refused: [
      { code: lines('الأرقام = [10, 20, 30]', 'الأرقام.حذف(30)', 'اطبع(الأرقام)'), prints: 'same', note: 'by its value, where the question asks by its position' },
      { code: lines('الأرقام = [10, 20, 30]', 'الأرقام.إزالة(1)', 'اطبع(الأرقام)'), prints: 'other', note: 'the middle one' },
    ],
  },
  {
    lesson: 'l20', question: 7,
    right: [
      lines('عداد = 1', 'طالما عداد <= 3:', '    اطبع(عداد)', '    عداد += 1'),
      lines('عداد = 1', 'طالما 3 >= عداد:', '    اطبع(عداد)', '    عداد = عداد + 1'),
      lines('عداد = 1', 'طالما 3 >= عداد:', '\tاطبع(عداد)', '\tعداد+=1'),
      lines('العداد = 1', 'طالما العداد <= 3:', '    اطبع(العداد)', '    العداد += 1'),
    ],
    refused: [
      { code: lines('عداد = 1', 'طالما عداد < 4:', '    اطبع(عداد)', '    عداد = عداد + 1'), prints: 'same', note: 'another condition: the fix asked for is the indentation' },
      { code: lines('عداد = 1', 'طالما عداد <= 3:', '    اطبع(عداد)', '    عداد = عداد + 2'), prints: 'other', note: 'counts by two' },
      { code: lines('عداد = 1', 'طالما عداد <= 3:', '    اطبع(عداد)', '    عداد = 1 + عداد + 1'), prints: 'other', note: 'adds two' },
      { code: lines('ع = 1', 'طالما ع <= 3:', '    اطبع(ع)', '    ع = عداد + 1'), prints: 'other', note: 'the old name left in the increment' },
    ],
  },
];
