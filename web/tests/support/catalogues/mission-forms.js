// Fixture catalogue for the missions view: mission records with every title form and a
// mission without steps, the older flat task list, steps given as records with ids, and a
// lesson with no tasks, no title and no hint. Each step's rule ticks on one letter of the
// program, so a test decides which steps are done by what it writes. Exports what
// web/src/learning/catalogue.js exports.
const quiz = [{ type: 'tf', q: 'سؤال', answer: true, trueLabel: 'صح', falseLabel: 'خطأ', explanation: 'شرح.' }];

const base = (id, title, tasks, extra = {}) => ({
  id,
  bankId: `${id}-fixture`,
  title,
  icon: '🧪',
  points: 10,
  minutes: 5,
  level: 'مبتدئ',
  desc: 'درس للاختبار',
  sections: [],
  codeExample: '',
  steps: [],
  tasks,
  taskHint: 'استعمل `اطبع` <b>دائما</b>',
  questions: quiz,
  ...extra,
});

const records = base('fm01', 'المهام', [
  { title: 'المهمة ١: اطبع أرقاما صحيحة', steps: ['اكتب `<b>اطبع</b>`', 'خطوة ب', 'خطوة ج'] },
  { title: 'بلا فاصلة', steps: ['خطوة د'] },
  { title: '<i>عنوان</i>: أ: `ب`', steps: ['خطوة هـ'] },
  { title: 'المهمة ٤: بلا خطوات' },
]);

const flat = base('fm02', 'قائمة مسطحة', ['خطوة أولى', 'خطوة ثانية']);

const withIds = base('fm03', 'خطوات بمعرفات', [
  { title: 'المهمة ١: معرفات', steps: [{ id: 'hello', text: 'قل `مرحبا`' }, { id: '', text: 'بلا معرف' }, { text: 'خطوة ثالثة' }] },
]);

const empty = base('fm04', '', [], { taskHint: undefined });

export const LESSONS = [records, flat, withIds, empty];

export const LESSON_SUMMARIES = {};

// Step → the letter that ticks it.
const on = (key, letter) => ({ key, all: [new RegExp(letter)] });

export const LESSON_RULES = {
  fm01: [on('m0-s0', 'أ'), on('m0-s1', 'ب'), on('m0-s2', 'ج'), on('m1-s0', 'د'), on('m2-s0', 'ه')],
  fm02: [on('m0-s0', 'أ'), on('m0-s1', 'ب')],
  fm03: [on('hello', 'مرحبا'), on('m0-s1', 'ز'), on('m0-s2', 'ج')],
  fm04: [],
};

export function findLesson(id) {
  return LESSONS.find((lesson) => lesson.id === id) ?? null;
}
