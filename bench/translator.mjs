// Translator benchmark: translates a generated 10,000-line Arabic program and one twice as
// long, prints the time per MB of each and the ratio of the two times. The translator must
// stay linear: the ratio may be at most 2.2 (exit status 1 otherwise).
//   node bench/translator.mjs
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { translateArabicPython } from '../web/src/language/translator.js';
import { median } from './median.mjs';

// A full collection before each round, so no round pays for the garbage of the one before.
setFlagsFromString('--expose-gc');
const collectGarbage = runInNewContext('gc');

const RATIO_GOAL = 2.2;
const ROUNDS = 61;

// A block of typical learner code: definitions, loops, conditions, literals of every kind,
// f-strings with fields, comments with quotes, list methods.
const BLOCK = [
  'عرف احسب_{n}(قائمة_الأرقام, حد=10):',
  '    """يحسب المجموع "الصحيح" للأرقام',
  '    التي أقل من الحد."""',
  '    المجموع = 0  # لا تنس\'s الصفر',
  '    لكل رقم في قائمة_الأرقام:',
  '        إذا رقم < حد و ليس رقم == لاشيء:',
  '            المجموع = المجموع + رقم',
  '        وإلا_إذا رقم > 100 أو رقم == -1:',
  '            أكمل',
  '        وإلا:',
  '            أوقف',
  '    اطبع(f"المجموع {المجموع:>8} من {طول(قائمة_الأرقام)} عنصرا {{ثابت}}")',
  '    أرجع المجموع',
  '',
  'س_{n} = قائمة(نطاق(20))',
  "س_{n}.إضافة(صحيح_لـ('42'))",
  'س_{n}.ترتيب()',
  'حاول:',
  "    ن = عشري(ادخل('أدخل رقما: ')) if False else 3.5",
  'التقط ValueError:',
  '    اطبع("خطأ في الإدخال", r"\\d+")',
  'أخيرا:',
  '    مرر',
  'اطبع(احسب_{n}(س_{n}), أقصى(س_{n}), أدنى(س_{n}), مجموع(رتب(س_{n})))',
  '',
];

function program(lines) {
  const out = [];
  for (let n = 0; out.length < lines; n++) {
    for (const line of BLOCK) {
      if (out.length === lines) break;
      out.push(line.replaceAll('{n}', String(n)));
    }
  }
  return out.join('\n');
}

function utf8Megabytes(text) {
  return Buffer.byteLength(text, 'utf8') / (1024 * 1024);
}

// Time is the process's CPU time, not the wall clock: on a busy machine the wall clock also
// counts the time the process waited for a core. Reading one character makes the engine
// finish building the result string, so that work is timed too.
// eslint-disable-next-line no-unused-vars -- written only so that the engine must build the result
let sink = 0;
function timeOnce(text) {
  collectGarbage();
  const start = process.cpuUsage();
  const python = translateArabicPython(text);
  sink += python.charCodeAt(python.length >> 1);
  const used = process.cpuUsage(start);
  return (used.user + used.system) / 1000;
}

const fastest = (times) => Math.min(...times);
const small = program(10_000);
const large = program(20_000);

// Warm up, then time the two sizes in alternation. Each pair of neighbouring rounds sees the
// same machine state, so the ratio is the median of the pairs' ratios; the time per MB is
// taken from the fastest round of each size, the one least disturbed by other work.
for (let k = 0; k < 5; k++) {
  timeOnce(small);
  timeOnce(large);
}
const smallTimes = [];
const largeTimes = [];
const ratios = [];
for (let k = 0; k < ROUNDS; k++) {
  smallTimes.push(timeOnce(small));
  largeTimes.push(timeOnce(large));
  ratios.push(largeTimes[k] / smallTimes[k]);
}
const smallMs = fastest(smallTimes);
const largeMs = fastest(largeTimes);
const ratio = median(ratios);

for (const [label, text, ms] of [['10,000 lines', small, smallMs], ['20,000 lines', large, largeMs]]) {
  const mb = utf8Megabytes(text);
  console.log(`${label}: ${mb.toFixed(2)} MB, ${ms.toFixed(1)} ms CPU, ${(ms / mb).toFixed(1)} ms/MB`);
}
console.log(`ratio 20,000 / 10,000 lines: ${ratio.toFixed(2)} (goal <= ${RATIO_GOAL})`);
if (ratio > RATIO_GOAL) {
  console.log('FAIL: the translator is not linear');
  process.exitCode = 1;
}
