// The demonstration's canned replies (markup of the system's own texts) and the request texts
// that the quick actions put into the input.
import { codeBlockHtml, explanationHtml } from './chat-markup.js';

const FIX_CODE = 'اسماء = ["علي", "سارة", "خالد"]\nلكل اسم في اسماء:\n    اطبع(f"مرحبا، {اسم}")';

export const demoReplies = Object.freeze({
  explain: '<p>هذا الكود يستخدم <strong>حلقة لكل اسم</strong> للمرور على كل عنصر في القائمة وطباعة ترحيب مخصص.</p>'
    + explanationHtml([
      ['السطر 1', 'انشاء قائمة بثلاثة اسماء'],
      ['السطر 2', 'حلقة تمر على كل اسم في القائمة'],
      ['السطر 3', 'طباعة رسالة لكل اسم'],
    ]),
  fix: '<p>لم اجد اخطاء في الكود! لكن يمكن تحسينه باستخدام <strong>f-string</strong>:</p>'
    + codeBlockHtml('زملورا', FIX_CODE),
  exercise: '<p>إليك تمرينا على القوائم والحلقات:</p>'
    + explanationHtml([['التمرين', 'أنشئ قائمة بأسماء 5 مدن عربية واطبع كل واحدة على سطر منفصل']]),
  optimize: '<p>يمكن تحسين هذا الكود بعدة طرق:</p>'
    + explanationHtml([
      ['اقتراح 1', 'استخدام <strong>list comprehension</strong> بدلا من الحلقة العادية'],
      ['اقتراح 2', 'استخدام <strong>f-strings</strong> لتنسيق أسرع'],
      ['اقتراح 3', 'تجنب إنشاء قوائم وسيطة غير ضرورية'],
    ]),
  review: '<p>مراجعة الكود تبدو جيدة. ملاحظات:</p>'
    + explanationHtml([
      ['جيد', 'استخدام المتغيرات بأسماء واضحة'],
      ['تحسين', 'أضف تعليقات توضح ما يفعل كل جزء'],
      ['ملاحظة', 'تحقق من معالجة حالات الخطأ المحتملة'],
    ]),
  generic: '<p>فهمت سؤالك! هذا موضوع مهم في بايثون.</p>'
    + '<p>هل تريد ان اشرح لك <strong>امثلة عملية</strong> ام تفضل <strong>تمرينا تطبيقيا</strong>؟</p>',
});

// The reply under an action key; a key without one gets the generic reply.
export function replyFor(action) {
  return Object.hasOwn(demoReplies, action) ? demoReplies[action] : demoReplies.generic;
}

const QUICK_ACTION_TEXTS = Object.freeze({
  explain: 'اشرح لي هذا الكود',
  fix: 'أصلح الخطأ في هذا الكود',
  exercise: 'اعمل لي تمرين على هذا الكود',
});

// What a quick action writes into the input (it is not sent); empty for the others.
export function quickActionText(action) {
  return Object.hasOwn(QUICK_ACTION_TEXTS, action) ? QUICK_ACTION_TEXTS[action] : '';
}
