// The learner's points and the learning panel's progress, each kept as one JSON text in the
// page's local storage. The points record has no copy in memory: every operation reads it,
// changes it and writes it back. The panel state lives in `eduState` and is written whole.
// Storage, clock and the score element are reached through `configureStore`, so the logic
// runs under node with stand-ins.
import { HOST_COMMANDS } from '../page/host-contract.js';
import { appendTerminalLine } from '../page/terminal-lines.js';
import { findLesson } from './catalogue.js';

export const POINTS_KEY = 'learning-points-system';
export const EDU_STATE_KEY = 'edu-assistant-v1';
// A points record holding a count no reading makes a number of ([150], say) is kept here as
// it was stored before the repaired record replaces it; the first one kept stays.
export const POINTS_ASIDE_KEY = 'learning-points-system.unreadable';

const DEFAULT_REASON = 'edu-step';
const RESET_REASON = 'edu-reset';
const EXERCISE_REASON = 'exercise_complete';

export const eduState = {
  score: 0, // copy of the points total, set on every award, deduction and score refresh
  currentLessonId: null, // the lesson the panel shows and the tracker tests; null for none
  lessonProgress: {}, // lesson id → LessonProgress, created at a lesson's first access
};

// The workbench lays the terminal out afresh at the page's load event: a notice told before
// then waits for it.
function tellInTerminal(text) {
  const write = () => appendTerminalLine(text, 'warning');
  if (globalThis.document?.readyState === 'complete') setTimeout(write, 0);
  else globalThis.addEventListener?.('load', () => setTimeout(write, 0), { once: true });
}

const defaults = {
  storage: () => globalThis.localStorage, // the getter itself throws when storage is off
  now: () => Date.now(),
  scoreElement: () => globalThis.document?.getElementById('edu-stat-score') ?? null,
  tell: tellInTerminal,
};

const config = {
  storage: defaults.storage, // a Storage-like object, or a function giving one
  now: defaults.now, // milliseconds since the epoch (or a Date)
  scoreElement: defaults.scoreElement, // the element, or a function giving it (null: none)
  tell: defaults.tell, // shows the learner a notice text
};

// Progress that cannot be kept is told once per page life, whatever the cause.
const loss = { told: false };
export const progressLostText = (reason) => `لا يمكن حفظ تقدمك في الدروس ولا نقاطك (${reason})، فما تنجزه الآن يضيع عند إغلاق البرنامج.`;
const NO_ROOM_REASON = 'لا مكان لها في ذاكرة البرنامج';

export function tellProgressLost(reason) {
  if (loss.told) return;
  loss.told = true;
  config.tell(progressLostText(reason));
}

// For tests: the next loss is told again.
export function forgetProgressLossTold() {
  loss.told = false;
}

// The host says whether its data folder can hold the page's storage; without it the storage
// takes every write and keeps none past the window. A plain browser (no host) keeps its own.
export async function checkStorageKept(invoke) {
  if (typeof invoke !== 'function') return;
  try {
    await invoke(HOST_COMMANDS.checkPageStorage, {});
  } catch (error) {
    tellProgressLost(`تعذرت الكتابة في مجلد بيانات البرنامج: ${String(error?.message ?? error)}`);
  }
}

// Only the members given change; a member given as undefined goes back to its default.
export function configureStore(options = {}) {
  for (const name of Object.keys(config)) {
    if (Object.hasOwn(options, name)) config[name] = options[name] === undefined ? defaults[name] : options[name];
  }
}

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const finiteOrZero = (value) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

// Values stored as text ("150", "true") are read as what they say; anything else stays as it is.
const NUMBER_TEXT = /^\s*-?\d+(?:\.\d+)?\s*$/;
const asNumber = (value) => (typeof value === 'string' && NUMBER_TEXT.test(value) ? Number(value) : value);
const asFlag = (value) => (value === 'true' ? true : value === 'false' ? false : value);

function currentStorage() {
  return typeof config.storage === 'function' ? config.storage() : config.storage;
}

function nowDate() {
  return new Date(config.now());
}

// The stored record under the key, or null: a refused read, no text, a text that is not JSON,
// and JSON that is not a record (null, a number, a text, a list) all count as nothing stored.
function readRecord(key) {
  let text;
  try {
    text = currentStorage().getItem(key);
  } catch {
    return null;
  }
  if (typeof text !== 'string' || text === '') return null;
  try {
    const parsed = JSON.parse(text);
    return isRecord(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

// Lays the stored fields over the target; a stored "__proto__" would replace its prototype.
function layOver(target, stored) {
  for (const name of Object.keys(stored)) {
    if (name !== '__proto__') target[name] = stored[name];
  }
  return target;
}

function isQuotaError(error) {
  if (!error || typeof error !== 'object') return false;
  return error.name === 'QuotaExceededError' || error.name === 'NS_ERROR_DOM_QUOTA_REACHED'
    || error.code === 22 || error.code === 1014;
}

// The error of a refused write, or null.
function tryWrite(key, text) {
  try {
    currentStorage().setItem(key, text);
    return null;
  } catch (error) {
    return error;
  }
}

function writeRefused(error) {
  tellProgressLost(isQuotaError(error) ? NO_ROOM_REASON : String(error?.message ?? error));
}

// Frees room by dropping the oldest half (rounded up) of the history.
function dropOldestHalf(record) {
  if (!Array.isArray(record.history) || record.history.length === 0) return false;
  record.history = record.history.slice(Math.ceil(record.history.length / 2));
  return true;
}

function today() {
  return nowDate().toISOString().slice(0, 10);
}

// A count stored but not readable as a number: the repair would set it to 0 and lose it.
const unreadableCount = (value) => value !== undefined && value !== null
  && !(typeof asNumber(value) === 'number' && Number.isFinite(asNumber(value)));

function keepUnreadableAside(stored) {
  const counts = [stored.totalPoints, stored.level, stored.experience];
  if (isRecord(stored.daily)) counts.push(stored.daily.points);
  if (!counts.some(unreadableCount)) return;
  let kept;
  try {
    kept = currentStorage().getItem(POINTS_ASIDE_KEY);
  } catch {
    return;
  }
  if (typeof kept === 'string' && kept !== '') return;
  const error = tryWrite(POINTS_ASIDE_KEY, currentStorage().getItem(POINTS_KEY));
  if (error) writeRefused(error);
}

export function loadPointsRecord() {
  const date = today();
  const record = {
    totalPoints: 0,
    level: 1,
    experience: 0,
    daily: { points: 0, date },
    history: [],
    awardedExercises: [],
  };
  const stored = readRecord(POINTS_KEY);
  if (stored) {
    keepUnreadableAside(stored);
    layOver(record, stored);
    if (!isRecord(record.daily) || record.daily.date !== date) record.daily = { points: 0, date };
    for (const name of ['totalPoints', 'level', 'experience']) record[name] = asNumber(record[name]);
    record.daily.points = asNumber(record.daily.points);
  }
  if (!Number.isFinite(record.totalPoints) || record.totalPoints < 0) record.totalPoints = 0;
  if (!Array.isArray(record.awardedExercises)) record.awardedExercises = [];
  return record;
}

// A write refused for want of room would lose every later award: the history, the only part
// that grows without bound, gives way first, half at a time, down to nothing if need be. A
// write that still fails is told.
export function savePointsRecord(record) {
  let error = tryWrite(POINTS_KEY, JSON.stringify(record));
  while (isQuotaError(error) && dropOldestHalf(record)) error = tryWrite(POINTS_KEY, JSON.stringify(record));
  if (error) writeRefused(error);
}

export function saveEduState() {
  const text = JSON.stringify(eduState);
  let error = tryWrite(EDU_STATE_KEY, text);
  if (isQuotaError(error)) {
    const points = loadPointsRecord();
    while (isQuotaError(error) && dropOldestHalf(points)) {
      tryWrite(POINTS_KEY, JSON.stringify(points));
      error = tryWrite(EDU_STATE_KEY, text);
    }
  }
  if (error) writeRefused(error);
}

function appendHistory(record, entry) {
  if (!Array.isArray(record.history)) record.history = [];
  record.history.push(entry);
}

function exerciseId(reason, metadata) {
  if (reason !== EXERCISE_REASON || !isRecord(metadata)) return null;
  const { id } = metadata;
  return id === undefined || id === null || id === '' ? null : String(id);
}

export function awardPoints(amount, reason = DEFAULT_REASON, metadata = {}) {
  const givenReason = reason ?? DEFAULT_REASON;
  const givenMetadata = metadata ?? {};
  const record = loadPointsRecord();
  const id = exerciseId(givenReason, givenMetadata);
  if (id !== null) {
    if (record.awardedExercises.includes(id)) return record;
    record.awardedExercises.push(id);
  }
  record.totalPoints += amount;
  record.experience = finiteOrZero(record.experience) + amount;
  record.daily.points = finiteOrZero(record.daily.points) + amount;
  appendHistory(record, {
    timestamp: nowDate().toISOString(),
    amount,
    reason: givenReason,
    metadata: givenMetadata,
  });
  savePointsRecord(record);
  eduState.score = record.totalPoints;
  refreshScore();
  return record;
}

export function deductPoints(amount) {
  const record = loadPointsRecord();
  const requested = typeof amount === 'number' && !Number.isNaN(amount) ? amount : 0;
  const taken = Math.min(Math.max(requested, 0), record.totalPoints);
  record.totalPoints = Math.max(record.totalPoints - taken, 0);
  appendHistory(record, { timestamp: nowDate().toISOString(), amount: -taken, reason: RESET_REASON });
  savePointsRecord(record);
  eduState.score = record.totalPoints;
  refreshScore();
  saveEduState();
  return taken;
}

export function awardAndSave(amount, reason, metadata) {
  awardPoints(amount, reason, metadata);
  saveEduState();
}

export function refreshScore() {
  const element = typeof config.scoreElement === 'function' ? config.scoreElement() : config.scoreElement;
  if (!element) return;
  const { totalPoints } = loadPointsRecord();
  eduState.score = totalPoints;
  element.textContent = String(totalPoints);
}

export function loadEduState() {
  const stored = readRecord(EDU_STATE_KEY);
  if (!stored) return;
  layOver(eduState, stored);
  if (!isRecord(eduState.lessonProgress)) eduState.lessonProgress = {};
  const id = eduState.currentLessonId;
  if (id !== null && !(typeof id === 'string' && findLesson(id))) eduState.currentLessonId = null;
}

function newLessonProgress() {
  return {
    tasksDone: [], // step keys done now, in the order they became done
    quizDone: false, // the quiz was finished at least once
    quizScore: 0, // right answers of the last finished quiz
    quizTotal: 0, // questions of that quiz
    collapsed: {}, // created empty; nothing fills it
    startedMissions: [], // indices of the missions started and not reset since
    revealed: {}, // mission index → index of the last step that may be shown (-1: none)
    currentMissionIdx: 0, // the mission the missions view shows
  };
}

export function getLessonProgress(lessonId) {
  const all = eduState.lessonProgress;
  let entry = Object.hasOwn(all, lessonId) ? all[lessonId] : undefined;
  if (!isRecord(entry)) {
    entry = newLessonProgress();
    all[lessonId] = entry;
  }
  if (!Array.isArray(entry.tasksDone)) entry.tasksDone = [];
  if (!Array.isArray(entry.startedMissions)) entry.startedMissions = [];
  entry.startedMissions.forEach((index, i) => { entry.startedMissions[i] = asNumber(index); });
  if (Object.hasOwn(entry, 'quizDone')) entry.quizDone = asFlag(entry.quizDone);
  for (const name of ['quizScore', 'quizTotal', 'currentMissionIdx']) {
    if (Object.hasOwn(entry, name)) entry[name] = asNumber(entry[name]);
  }
  if (entry.collapsed === undefined || entry.collapsed === null) entry.collapsed = {};
  if (!isRecord(entry.revealed)) entry.revealed = {};
  for (const mission of Object.keys(entry.revealed)) entry.revealed[mission] = asNumber(entry.revealed[mission]);
  if (!Number.isInteger(entry.currentMissionIdx) || entry.currentMissionIdx < 0) entry.currentMissionIdx = 0;
  return entry;
}
