// The exercise bank: every lesson's practice items (its missions and its quiz questions, or
// those of an optional bank file beside the page) as one pool. Bank files are outside input:
// parsed as JSON only, never evaluated; the views put their texts into the page as text.
import { publish as publishOnWindow } from '../../page/window-contract.js';
import { LESSONS } from '../catalogue.js';

export const BANK_DIR = 'learning/banks/exercises/';

const isList = (value) => Array.isArray(value);

// bankId, else id, else bankID; null for a lesson with none of them.
export function bankIdOf(lesson) {
  for (const value of [lesson?.bankId, lesson?.id, lesson?.bankID]) {
    if (value !== undefined && value !== null && value !== '') return String(value);
  }
  return null;
}

// A file, when one was read, replaces both lists of its lesson, also one that it leaves out.
export function bankEntryOf(lesson, file) {
  if (file) {
    return { lesson, tasks: isList(file.tasks) ? file.tasks : [], questions: isList(file.questions) ? file.questions : [] };
  }
  return { lesson, tasks: isList(lesson.tasks) ? lesson.tasks : [], questions: isList(lesson.questions) ? lesson.questions : [] };
}

function taskItem(entry, bankId, task, index) {
  const { lesson } = entry;
  return {
    lessonId: lesson.id,
    lessonBankId: bankId,
    lessonTitle: lesson.title,
    lessonIcon: lesson.icon,
    level: lesson.level,
    id: `${bankId}-task-${index}`,
    kind: 'task',
    title: task?.title || lesson.title,
    steps: isList(task?.steps) ? task.steps : [],
    hint: task?.hint || lesson.taskHint,
  };
}

function questionItem(entry, bankId, question, index) {
  const { lesson } = entry;
  const ownId = question?.id;
  return {
    lessonId: lesson.id,
    lessonBankId: bankId,
    lessonTitle: lesson.title,
    lessonIcon: lesson.icon,
    level: lesson.level,
    id: ownId !== undefined && ownId !== null && ownId !== '' ? String(ownId) : `${bankId}-q-${index}`,
    kind: 'question',
    question,
  };
}

// The items of the given lessons, in the order of the ids: each lesson's tasks, then its
// questions. Ids the map lacks are passed over.
export function flattenBankExercises(map, bankIds) {
  const items = [];
  for (const bankId of bankIds) {
    const entry = map.get(bankId);
    if (!entry) continue;
    entry.tasks.forEach((task, i) => items.push(taskItem(entry, bankId, task, i)));
    entry.questions.forEach((question, i) => items.push(questionItem(entry, bankId, question, i)));
  }
  return items;
}

// The first URL that answers with a success status and a body that parses as JSON gives the
// parsed value; requests run one after another; null when none does. Failures are silent:
// the page's host answers a missing file with the page's own markup.
export async function fetchFirstJson(urls, fetchImpl = (...args) => globalThis.fetch(...args)) {
  for (const url of urls) {
    try {
      const response = await fetchImpl(url, { cache: 'no-cache' });
      if (!response.ok) continue;
      return JSON.parse(await response.text());
    } catch {
      // unreachable, refused or not JSON: the next candidate
    }
  }
  return null;
}

// options: lessons (a function giving the lesson list), fetch, random ([0, 1)), publish
// (name, value) for the loaded bank's window-level member, warn (console warnings).
export function createExerciseBank(options = {}) {
  const {
    lessons = () => LESSONS,
    fetch: fetchImpl = (...args) => globalThis.fetch(...args),
    random = Math.random,
    publish = (name, value) => publishOnWindow({ [name]: value }),
    warn = (...args) => console.warn(...args),
  } = options;
  const cache = {
    loaded: false, // true once a load has completed
    lessons: new Map(), // bank id → BankEntry, in lesson order
  };

  async function loadBanks() {
    if (cache.loaded) return cache;
    const list = lessons();
    if (!isList(list) || list.length === 0) {
      warn('ExerciseBank: LESSONS غير متوفرة');
      return cache;
    }
    for (const lesson of list) {
      const bankId = bankIdOf(lesson);
      if (bankId === null) continue;
      const name = `${BANK_DIR}${bankId}.json`;
      const file = await fetchFirstJson([name, `./${name}`, `/${name}`], fetchImpl);
      cache.lessons.set(bankId, bankEntryOf(lesson, file));
    }
    cache.loaded = true;
    publish('__exerciseBankCache', cache);
    return cache;
  }

  async function getExercisesForLessons(bankIds) {
    await loadBanks();
    return flattenBankExercises(cache.lessons, isList(bankIds) ? bankIds : []);
  }

  async function getRandomExercise(bankIds) {
    const items = await getExercisesForLessons(bankIds);
    if (items.length === 0) return null;
    return items[Math.min(items.length - 1, Math.floor(random() * items.length))];
  }

  return {
    loadBanks,
    getExercisesForLessons,
    getRandomExercise,
    getUnlockedLessons: (items, predicate) => (isList(items) ? items.filter(predicate) : []),
    getLessonMap: () => cache.lessons,
    lessons: cache.lessons,
  };
}

// The page's bank, over the built-in catalogue.
export const ExerciseBank = createExerciseBank();
