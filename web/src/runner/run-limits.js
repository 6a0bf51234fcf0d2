// The runner's limits and the Arabic texts it tells the learner.
import { published } from '../page/window-contract.js';

// Milliseconds of run time after which the learner is asked whether the run may go on.
export const RUN_CONFIRM_MS = 5000;
// Milliseconds of run time after which the run is stopped.
export const RUN_TIME_LIMIT_MS = 60000;
// The page's memory figure may not grow by more than this many mebibytes over one run (the
// desktop host also stops a program while it runs, past an allowance of its own).
export const RUN_MEMORY_LIMIT_MB = 64;
export const RUN_MEMORY_LIMIT_BYTES = RUN_MEMORY_LIMIT_MB * 1024 * 1024;

export const CONFIRM_QUESTION = 'استغرق التنفيذ أكثر من 5 ثوان. المتابعة حتى 60 ثانية؟';
export const STOP_REFUSED_MESSAGE = 'أوقف المستخدم التنفيذ بعد 5 ثوان.';
export const STOP_TIME_LIMIT_MESSAGE = 'تجاوز التنفيذ حد 60 ثانية وتم إيقافه.';
export const MEMORY_STDERR = 'تم تجاوز حد الذاكرة 64MB وإيقاف التنفيذ.';
// The line the terminal shows for it: the learner reads Arabic only.
export const MEMORY_ERROR = MEMORY_STDERR;
// A run that the host stopped while it ran, as its web processes grew past the allowance
// (whole mebibytes, named when the host gives them).
export function memoryStopMessage(allowanceMiB) {
  return Number.isInteger(allowanceMiB) && allowanceMiB > 0
    ? `تجاوز التنفيذ حد الذاكرة ${allowanceMiB}MB وتم إيقافه.`
    : 'تجاوز التنفيذ حد الذاكرة وتم إيقافه.';
}
export const RUN_BUSY_MESSAGE = 'برنامج آخر قيد التشغيل. انتظر حتى ينتهي.';
export const ENGINE_UNAVAILABLE_MESSAGE = 'تعذر بدء محرك التشغيل المعزول، لذلك لم يشغل البرنامج.';
// Why the engine could not run the program, told after that sentence.
export const UNAVAILABLE_REASONS = Object.freeze({
  noWorker: 'لا تتيح هذه الصفحة عاملا معزولا يشغل البرنامج.',
  notCreated: 'تعذر إنشاء العامل الذي يشغل البرنامج.',
  notLoaded: 'تعذر تحميل المفسر في العامل.',
  ended: 'توقف العامل قبل أن يكتمل تحميل المفسر.',
  notStarted: 'لم يبدأ العامل البرنامج في الوقت المحدد.',
});
// A run whose worker ended under it, terminated or by an error (the page's console says which).
export const WORKER_ENDED_MESSAGE = 'توقف العامل الذي يشغل البرنامج قبل أن ينتهي البرنامج.';
export function unavailableMessage(reason) {
  return typeof reason === 'string' && reason !== '' ? `${ENGINE_UNAVAILABLE_MESSAGE} السبب: ${reason}` : ENGINE_UNAVAILABLE_MESSAGE;
}
export function startTimeoutReason(ms) {
  return `لم يكتمل تحميل المفسر خلال ${Math.round(ms / 1000)} ثانية.`;
}

// Page tests shorten the two time limits through this page-wide value, read at the start of
// each run; the constants above stay as they are. Anything that is not a positive number is
// ignored.
// A worker that has not loaded the interpreter by then counts as one that cannot start.
export const WORKER_START_TIMEOUT_MS = 30000;

// The worker start's limit, read as each worker starts; page tests lengthen it through the
// same page-wide value (workerStartMs), since a loaded machine can take longer than that.
export function workerStartLimit(scope = globalThis) {
  const value = published('__runnerTestLimits', scope)?.workerStartMs;
  return typeof value === 'number' && value > 0 ? value : WORKER_START_TIMEOUT_MS;
}

export function runLimits(scope = globalThis) {
  const limits = { confirmMs: RUN_CONFIRM_MS, timeLimitMs: RUN_TIME_LIMIT_MS };
  const override = published('__runnerTestLimits', scope);
  if (override && typeof override === 'object') {
    for (const key of Object.keys(limits)) {
      const value = override[key];
      if (typeof value === 'number' && value > 0) limits[key] = value;
    }
  }
  return limits;
}
