// Fixture catalogue for the quiz's page tests: "l01" holds question records at the edges of
// the five kinds (markup and back-ticks in every text, six options, code and text options
// together, fill lines without parts or starting with the blank, an unknown kind, repeated
// fragments); "l02" and "l03" are two small quizzes in a row, for unlocking and the last
// lesson's result. Exports what web/src/learning/catalogue.js exports.
function lesson(id, title, questions) {
  return {
    id, bankId: `${id.slice(1)}-fixture-quiz`, title, icon: '🧪', points: 10, minutes: 5, level: 'مبتدئ',
    desc: 'درس للاختبار', sections: [{ type: 'intro', text: 'مقدمة' }], codeExample: 'اطبع(1)',
    steps: ['خطوة'], tasks: [{ title: 'المهمة ١: تجربة', steps: ['اكتب'] }], taskHint: '', questions,
  };
}

const tf = (q, answer) => ({ type: 'tf', q, answer, trueLabel: 'نعم', falseLabel: 'لا', explanation: 'شرح' });

export const LESSONS = [
  lesson('l01', 'حالات', [
    { type: 'tf', q: 'هل <b>س</b> < ص و `اطبع`؟', answer: true, explanation: 'نعم <i>` 1 < 2 `</i>' },
    { type: 'mcq', q: 'ستة خيارات', options: ['<img src=x onerror=alert(1)>', 'ب', 'ج', 'د', 'هـ', 'و'], answer: 5, explanation: 'و' },
    { type: 'mcq', q: 'نص وكود', options: ['نص'], optionsCode: ['اطبع(1)', 'اطبع(2)'], answer: 0, explanation: 'كود' },
    { type: 'fill', q: 'بلا أجزاء', expectedFill: '1', explanation: 'شرح' },
    { type: 'fill', q: 'فراغ أولا', codeParts: ['', ' = 5'], placeholder: 'س', expectedFill: 'س', explanation: 'شرح' },
    { type: 'order', q: 'نوع آخر', explanation: 'شرح' },
    { type: 'drag', q: 'قطع', fragments: ['<b>', 'أ', 'أ'], answer: ['<b>', 'أ', 'أ'], explanation: 'شرح' },
  ]),
  lesson('l02', 'الأول', [tf('أ', true), tf('ب', false), tf('ج', false)]),
  lesson('l03', 'الثاني', [
    { type: 'fill', q: 'أكمل', codeParts: ['اطبع(', ')'], expectedFill: '"مرحبا"', explanation: 'شرح' },
  ]),
];

export const LESSON_SUMMARIES = Object.fromEntries(LESSONS.map((l) => [l.id, '']));

export const LESSON_RULES = Object.fromEntries(LESSONS.map((l) => [l.id, []]));

export function findLesson(id) {
  return LESSONS.find((l) => l.id === id) ?? null;
}
