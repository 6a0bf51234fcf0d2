// Fixture catalogue of four lessons for page tests: the real l01 first, then three small
// records that reach the lesson views' other paths: markup and quotes in every plain text, the
// older explanation-lines form with flat tasks, and a lesson with neither explanation, steps
// nor summary. Exports what web/src/learning/catalogue.js exports.
import * as l01 from '../../../src/learning/lessons/l01/lesson.js';
import { missions as l01Missions } from '../../../src/learning/lessons/l01/rules.js';
import { keyedStepRules } from '../../../src/learning/missions/step-key.js';

const l01Rules = keyedStepRules(l01.lesson, l01Missions);

const quiz = [{ type: 'tf', q: 'سؤال', answer: true, trueLabel: 'صح', falseLabel: 'خطأ', explanation: 'شرح.' }];

const marked = {
  id: 'fx02',
  bankId: '02-fixture-marked',
  title: '<b>عنوان</b> & "اقتباس"',
  icon: '<i>',
  points: 12,
  minutes: 9,
  level: '<u>متوسط</u>',
  desc: 'وصف <script>x</script> مع `<كود>`',
  sections: [
    { type: 'intro', text: 'مقدمة <em>' },
    { type: 'heading', text: '📌 عنوان <h1>' },
    { type: 'code', text: 'اطبع("<b>")' },
    { type: 'bullet', text: '• نقطة' },
  ],
  codeExample: 'س = 5\nاطبع(س)',
  steps: ['خطوة `<أ>`', 'خطوة \'ب\''],
  tasks: [
    { title: 'المهمة ١: <b>أولى</b>', steps: ['خطوة ١', 'خطوة ٢'] },
    { title: 'المهمة ٢: ثانية', steps: ['خطوة ٣', 'خطوة ٤'] },
  ],
  taskHint: 'تلميح',
  questions: quiz,
};

const olderForm = {
  id: 'fx03',
  bankId: '03-fixture-older',
  title: 'شكل أقدم',
  icon: '📜',
  points: 10,
  minutes: 6,
  level: 'مبتدئ',
  desc: 'درس بأسطر الشرح',
  sections: [],
  explanation: ['💡 فكرة', '', '• نقطة أولى', 'سطر عادي'],
  codeExample: 'اطبع("قديم")',
  steps: ['خطوة واحدة'],
  tasks: ['خطوة أولى', 'خطوة ثانية'],
  taskHint: 'تلميح',
  questions: quiz,
};

const bare = {
  id: 'fx04',
  bankId: '04-fixture-bare',
  title: 'درس مختصر',
  icon: '📄',
  points: 10,
  minutes: 6,
  level: 'مبتدئ',
  desc: 'بلا شرح',
  sections: [],
  codeExample: '',
  steps: [],
  tasks: [{ title: 'المهمة ١: وحيدة', steps: ['خطوة'] }],
  taskHint: 'تلميح',
  questions: quiz,
};

// Rules that never hold, one per step, so the fixture lessons tick nothing by themselves.
const never = (keys) => keys.map((key) => ({ key, all: [/^\u0000never$/] }));

export const LESSONS = [l01.lesson, marked, olderForm, bare];

export const LESSON_SUMMARIES = { l01: l01.summary, fx02: 'خلاصة `<ب>` & "نص"', fx03: 'خلاصة الشكل الأقدم' };

export const LESSON_RULES = {
  l01: l01Rules,
  fx02: never(['m0-s0', 'm0-s1', 'm1-s0', 'm1-s1']),
  fx03: never(['m0-s0', 'm0-s1']),
  fx04: never(['m0-s0']),
};

export function findLesson(id) {
  return LESSONS.find((lesson) => lesson.id === id) ?? null;
}
