// The whole course as test data: for each of the twenty lessons, in course order, its fixed
// metadata, its counts of sections by type, its lesson steps, the steps of each mission, the
// kinds of its questions in order and its mission titles. The validator checks every lesson
// present against its row; the course totals follow the rows.
export const COURSE_TABLE = [
  {
    id: 'l01', bankId: '01-print-text', title: 'طباعة النصوص', icon: '🖨️', points: 10, minutes: 8, level: 'مبتدئ',
    sections: { intro: 1, heading: 4, text: 1, code: 1, bullet: 6 },
    lessonSteps: 3,
    missionSteps: [5, 5, 5],
    questionKinds: ['tf', 'tf', 'tf', 'mcq', 'mcq', 'fill', 'drag', 'fix', 'mcq', 'tf', 'mcq', 'tf'],
    missionTitles: ['المهمة ١: اطبع "مرحبا"', 'المهمة ٢: اطبع "زملورا"', 'المهمة ٣: اطبع "البرمجة بالعربي"'],
  },
  {
    id: 'l02', bankId: '02-print-numbers', title: 'طباعة الأرقام', icon: '🔢', points: 10, minutes: 6, level: 'مبتدئ',
    sections: { intro: 1, heading: 5, text: 1, code: 2, bullet: 5 },
    lessonSteps: 4,
    missionSteps: [3, 3, 3],
    questionKinds: ['tf', 'tf', 'mcq', 'mcq', 'tf', 'fill', 'mcq', 'fix'],
    missionTitles: ['المهمة ١: اطبع أرقاما صحيحة', 'المهمة ٢: اطبع رقما عشريا', 'المهمة ٣: دمج نص ورقم'],
  },
  {
    id: 'l03', bankId: '03-comments', title: 'التعليقات', icon: '💬', points: 10, minutes: 7, level: 'مبتدئ',
    sections: { intro: 1, heading: 4, text: 1, code: 1, bullet: 6 },
    lessonSteps: 4,
    missionSteps: [4, 3, 4],
    questionKinds: ['tf', 'mcq', 'tf', 'mcq', 'fill', 'drag', 'tf', 'fix'],
    missionTitles: ['المهمة ١: أضف تعليقا في البداية', 'المهمة ٢: تعليق جانبي', 'المهمة ٣: تعطيل سطر'],
  },
  {
    id: 'l04', bankId: '04-simple-math', title: 'الرياضيات البسيطة', icon: '➕', points: 12, minutes: 10, level: 'مبتدئ',
    sections: { intro: 1, heading: 3, text: 1, code: 2, bullet: 3 },
    lessonSteps: 4,
    missionSteps: [4, 4, 4],
    questionKinds: ['mcq', 'tf', 'mcq', 'mcq', 'mcq', 'fill', 'fix', 'tf', 'mcq'],
    missionTitles: ['المهمة ١: الجمع والطرح', 'المهمة ٢: الضرب والقسمة', 'المهمة ٣: حساب الإجمالي'],
  },
  {
    id: 'l05', bankId: '05-text-variables', title: 'المتغيرات النصية', icon: '📦', points: 12, minutes: 10, level: 'مبتدئ',
    sections: { intro: 1, heading: 5, text: 1, code: 2, bullet: 6 },
    lessonSteps: 4,
    missionSteps: [4, 4, 5],
    questionKinds: ['tf', 'mcq', 'tf', 'mcq', 'tf', 'mcq', 'fill', 'fix', 'mcq'],
    missionTitles: ['المهمة ١: عرف متغيرا نصيا', 'المهمة ٢: استخدم المتغير عدة مرات', 'المهمة ٣: عدة متغيرات'],
  },
  {
    id: 'l06', bankId: '06-number-variables', title: 'المتغيرات الرقمية', icon: '🔢', points: 12, minutes: 10, level: 'مبتدئ',
    sections: { intro: 1, heading: 4, text: 0, code: 2, bullet: 4 },
    lessonSteps: 4,
    missionSteps: [4, 4, 4],
    questionKinds: ['tf', 'mcq', 'tf', 'mcq', 'fill', 'fix', 'mcq', 'drag'],
    missionTitles: ['المهمة ١: عرف متغيرا رقميا', 'المهمة ٢: عملية حسابية بين متغيرات', 'المهمة ٣: حاسبة المبيعات'],
  },
  {
    id: 'l07', bankId: '07-advanced-math', title: 'العمليات الحسابية المتقدمة', icon: '🧮', points: 15, minutes: 12, level: 'مبتدئ',
    sections: { intro: 1, heading: 3, text: 0, code: 2, bullet: 3 },
    lessonSteps: 4,
    missionSteps: [4, 4, 4],
    questionKinds: ['mcq', 'mcq', 'mcq', 'tf', 'fill', 'mcq', 'tf', 'fix'],
    missionTitles: ['المهمة ١: القسمة الصحيحة والباقي', 'المهمة ٢: الأس', 'المهمة ٣: تحديد الزوجي والفردي'],
  },
  {
    id: 'l08', bankId: '08-combine-text-numbers', title: 'دمج النصوص والأرقام', icon: '🔗', points: 12, minutes: 10, level: 'مبتدئ',
    sections: { intro: 1, heading: 3, text: 0, code: 2, bullet: 3 },
    lessonSteps: 3,
    missionSteps: [3, 3],
    questionKinds: ['mcq', 'tf', 'mcq', 'fill', 'tf', 'mcq', 'fix'],
    missionTitles: ['المهمة ١: دمج بالفاصلة', 'المهمة ٢: تعريف بنفسك'],
  },
  {
    id: 'l09', bankId: '09-user-input', title: 'الإدخال من المستخدم', icon: '⌨️', points: 15, minutes: 12, level: 'مبتدئ',
    sections: { intro: 1, heading: 3, text: 1, code: 1, bullet: 3 },
    lessonSteps: 4,
    missionSteps: [4, 3],
    questionKinds: ['tf', 'mcq', 'mcq', 'tf', 'fill', 'mcq', 'tf'],
    missionTitles: ['المهمة ١: اسأل عن الاسم', 'المهمة ٢: برنامج تعريفي'],
  },
  {
    id: 'l10', bankId: '10-type-conversion', title: 'تحويل الأنواع', icon: '🔄', points: 15, minutes: 12, level: 'مبتدئ',
    sections: { intro: 1, heading: 3, text: 0, code: 2, bullet: 3 },
    lessonSteps: 4,
    missionSteps: [3, 3],
    questionKinds: ['mcq', 'tf', 'mcq', 'mcq', 'tf', 'fill', 'mcq', 'fix'],
    missionTitles: ['المهمة ١: تحويل إدخال لرقم', 'المهمة ٢: آلة حاسبة'],
  },
  {
    id: 'l11', bankId: '11-comparisons', title: 'المقارنات', icon: '⚖️', points: 12, minutes: 10, level: 'متوسط',
    sections: { intro: 1, heading: 3, text: 0, code: 2, bullet: 2 },
    lessonSteps: 4,
    missionSteps: [4, 5],
    questionKinds: ['mcq', 'mcq', 'tf', 'mcq', 'tf', 'fill', 'mcq', 'fix'],
    missionTitles: ['المهمة ١: مقارنات بسيطة', 'المهمة ٢: مقارنة المتغيرات'],
  },
  {
    id: 'l12', bankId: '12-simple-conditions', title: 'الجمل الشرطية البسيطة', icon: '🔀', points: 15, minutes: 12, level: 'متوسط',
    sections: { intro: 1, heading: 4, text: 1, code: 3, bullet: 2 },
    lessonSteps: 4,
    missionSteps: [5, 5, 5],
    questionKinds: ['tf', 'tf', 'mcq', 'tf', 'mcq', 'fill', 'fix', 'mcq', 'drag', 'tf'],
    missionTitles: ['المهمة ١: فاحص الدرجة', 'المهمة ٢: فاحص الرصيد', 'المهمة ٣: شروط متعددة'],
  },
  {
    id: 'l13', bankId: '13-if-else', title: 'إذا / وإلا', icon: '↔️', points: 15, minutes: 12, level: 'متوسط',
    sections: { intro: 1, heading: 3, text: 0, code: 2, bullet: 3 },
    lessonSteps: 4,
    missionSteps: [6, 5],
    questionKinds: ['mcq', 'tf', 'mcq', 'tf', 'fill', 'fix', 'drag'],
    missionTitles: ['المهمة ١: ناجح أو راسب', 'المهمة ٢: زوجي أو فردي'],
  },
  {
    id: 'l14', bankId: '14-elif', title: 'وإلا_إذا (شروط متعددة)', icon: '🔀', points: 15, minutes: 14, level: 'متوسط',
    sections: { intro: 1, heading: 3, text: 1, code: 2, bullet: 2 },
    lessonSteps: 4,
    missionSteps: [4, 4],
    questionKinds: ['mcq', 'tf', 'mcq', 'tf', 'fill', 'fix', 'mcq'],
    missionTitles: ['المهمة ١: تقييم الدرجات', 'المهمة ٢: تصنيف الطقس'],
  },
  {
    id: 'l15', bankId: '15-logical-operators', title: 'العوامل المنطقية', icon: '🧩', points: 15, minutes: 12, level: 'متوسط',
    sections: { intro: 1, heading: 3, text: 0, code: 2, bullet: 4 },
    lessonSteps: 4,
    missionSteps: [5, 4],
    questionKinds: ['mcq', 'mcq', 'tf', 'mcq', 'mcq', 'tf', 'fill', 'fix'],
    missionTitles: ['المهمة ١: شرط مدمج بـ «و»', 'المهمة ٢: شرط مدمج بـ «أو»'],
  },
  {
    id: 'l16', bankId: '16-for-loop-basic', title: 'حلقة لكل الأساسية', icon: '🔄', points: 15, minutes: 12, level: 'متوسط',
    sections: { intro: 1, heading: 4, text: 1, code: 3, bullet: 4 },
    lessonSteps: 4,
    missionSteps: [4, 4, 4],
    questionKinds: ['mcq', 'mcq', 'tf', 'mcq', 'fill', 'tf', 'mcq', 'fix'],
    missionTitles: ['المهمة ١: اطبع الأرقام من 1 إلى 5', 'المهمة ٢: جدول الضرب', 'المهمة ٣: الأعداد الزوجية'],
  },
  {
    id: 'l17', bankId: '17-for-loop-advanced', title: 'حلقة لكل المتقدمة', icon: '🔁', points: 18, minutes: 15, level: 'متوسط',
    sections: { intro: 1, heading: 5, text: 0, code: 4, bullet: 2 },
    lessonSteps: 4,
    missionSteps: [4, 4, 4],
    questionKinds: ['mcq', 'mcq', 'tf', 'mcq', 'fill', 'tf', 'fix'],
    missionTitles: ['المهمة ١: التكرار على قائمة', 'المهمة ٢: استخدم «أوقف»', 'المهمة ٣: استخدم «أكمل» لتخطي الزوجيات'],
  },
  {
    id: 'l18', bankId: '18-lists', title: 'القوائم', icon: '📋', points: 18, minutes: 15, level: 'متوسط',
    sections: { intro: 1, heading: 5, text: 1, code: 3, bullet: 3 },
    lessonSteps: 4,
    missionSteps: [4, 3, 4],
    questionKinds: ['mcq', 'mcq', 'tf', 'mcq', 'tf', 'fill', 'mcq', 'fix'],
    missionTitles: ['المهمة ١: إنشاء قائمة', 'المهمة ٢: التكرار على القائمة', 'المهمة ٣: إضافة عناصر'],
  },
  {
    id: 'l19', bankId: '19-lists-operations', title: 'عمليات القوائم', icon: '🔧', points: 18, minutes: 15, level: 'متوسط',
    sections: { intro: 1, heading: 4, text: 0, code: 3, bullet: 3 },
    lessonSteps: 4,
    missionSteps: [4, 3, 4],
    questionKinds: ['mcq', 'mcq', 'tf', 'mcq', 'tf', 'fill', 'mcq', 'fix'],
    missionTitles: ['المهمة ١: إضافة وحذف', 'المهمة ٢: البحث في القائمة', 'المهمة ٣: ترتيب القائمة'],
  },
  {
    id: 'l20', bankId: '20-while-loop', title: 'حلقة طالما', icon: '♾️', points: 20, minutes: 18, level: 'متوسط',
    sections: { intro: 1, heading: 4, text: 1, code: 4, bullet: 3 },
    lessonSteps: 4,
    missionSteps: [6, 6, 5],
    questionKinds: ['mcq', 'tf', 'mcq', 'tf', 'mcq', 'fill', 'mcq', 'fix'],
    missionTitles: ['المهمة ١: عداد بسيط', 'المهمة ٢: تجميع الأرقام', 'المهمة ٣: لعبة التخمين'],
  },
];

export const COURSE_TOTALS = {
  lessons: 20,
  points: 284,
  minutes: 232,
  sections: { intro: 20, heading: 75, text: 11, code: 45, bullet: 70 },
  lessonSteps: 78,
  missions: 53,
  missionSteps: 218,
  questions: { tf: 49, mcq: 70, fill: 20, fix: 19, drag: 5 },
};

// The emoji a heading may open with, each followed by a blank, and how many of the course's
// 75 headings open with each.
export const HEADING_EMOJI = ['📌', '⚠️', '🔍', '💡', '🎯', '🎮'];
export const HEADING_EMOJI_COUNTS = { '📌': 31, '⚠️': 16, '🔍': 13, '💡': 10, '🎯': 4, '🎮': 1 };

export function courseRow(id) {
  return COURSE_TABLE.find((row) => row.id === id) ?? null;
}
