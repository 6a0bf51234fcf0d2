// The exercise bank's logic: bank ids, entries and flattening, the candidate requests with a
// fake fetch, the cache, the random pick, unlocking, the pool fill and the lesson a draw
// leaves current (a stored one stays at start-up).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  bankEntryOf, bankIdOf, createExerciseBank, fetchFirstJson, flattenBankExercises,
} from '../../src/learning/exercises/bank.js';
import { eduState } from '../../src/learning/progress-store.js';
import { exercisePool, lessonAfterDraw, loadExercisePool, unlockedBankIds } from '../../src/learning/exercises/random-exercise.js';
import { loadNext, managerState } from '../../src/learning/exercises/bank-lesson-view.js';

const two = (n) => String(n).padStart(2, '0');
// Twenty small lessons, each with two tasks and three questions.
const COURSE = Array.from({ length: 20 }, (_, i) => ({
  id: `l${two(i + 1)}`,
  bankId: `${two(i + 1)}-lesson`,
  title: `درس ${i + 1}`,
  icon: '📘',
  level: i < 10 ? 'مبتدئ' : 'متوسط',
  tasks: [{ title: 'المهمة ١', steps: ['أ', 'ب'] }, { steps: ['ج'] }],
  taskHint: 'تلميح الدرس',
  questions: [{ type: 'tf', q: 'س1' }, { type: 'tf', q: 'س2' }, { type: 'tf', q: 'س3' }],
}));

// A fetch stand-in: url → answer ({ status, body } or an Error to throw); records every call.
function fakeFetch(answers = {}) {
  const calls = [];
  const fetch = async (url, init) => {
    calls.push([url, init?.cache]);
    const answer = answers[url] ?? { status: 200, body: '<!DOCTYPE html><html lang="ar"></html>' };
    if (answer instanceof Error) throw answer;
    return { ok: answer.status >= 200 && answer.status < 300, status: answer.status, text: async () => answer.body };
  };
  return { fetch, calls };
}

test('bank id: bankId, else id, else bankID; none takes no part', () => {
  const cases = [
    [{ bankId: 'b', id: 'i', bankID: 'B' }, 'b'],
    [{ id: 'i', bankID: 'B' }, 'i'],
    [{ bankId: '', id: '', bankID: 'B' }, 'B'],
    [{ title: 'x' }, null],
  ];
  for (const [lesson, id] of cases) assert.equal(bankIdOf(lesson), id, JSON.stringify(lesson));
});

test('entries: a file replaces both lists, a list that is not one counts as empty', () => {
  const lesson = COURSE[0];
  assert.deepEqual(bankEntryOf(lesson, null), { lesson, tasks: lesson.tasks, questions: lesson.questions });
  assert.deepEqual(bankEntryOf(lesson, { tasks: 'no', questions: [{ type: 'tf' }] }), { lesson, tasks: [], questions: [{ type: 'tf' }] });
  assert.deepEqual(bankEntryOf(lesson, { questions: [] }), { lesson, tasks: [], questions: [] });
  assert.deepEqual(bankEntryOf({ ...lesson, tasks: 'x', questions: null }, null), { lesson: { ...lesson, tasks: 'x', questions: null }, tasks: [], questions: [] });
});

test('flattening: tasks then questions per lesson, in the order of the ids given', () => {
  const lesson = COURSE[1];
  const map = new Map([
    ['02-lesson', { lesson, tasks: [{ title: 'م', steps: ['خ'], hint: 'ت' }, {}], questions: [{ id: 'own', type: 'tf' }, { type: 'mcq', difficulty: 'صعب' }] }],
    ['01-lesson', bankEntryOf(COURSE[0], null)],
  ]);
  const items = flattenBankExercises(map, ['02-lesson', 'missing', '01-lesson']);
  assert.deepEqual(items.map((item) => [item.id, item.kind]), [
    ['02-lesson-task-0', 'task'], ['02-lesson-task-1', 'task'], ['own', 'question'], ['02-lesson-q-1', 'question'],
    ['01-lesson-task-0', 'task'], ['01-lesson-task-1', 'task'],
    ['01-lesson-q-0', 'question'], ['01-lesson-q-1', 'question'], ['01-lesson-q-2', 'question'],
  ]);
  assert.deepEqual(items[0], {
    lessonId: 'l02', lessonBankId: '02-lesson', lessonTitle: 'درس 2', lessonIcon: '📘', level: 'مبتدئ',
    id: '02-lesson-task-0', kind: 'task', title: 'م', steps: ['خ'], hint: 'ت',
  });
  assert.deepEqual([items[1].title, items[1].steps, items[1].hint], ['درس 2', [], 'تلميح الدرس']);
  assert.equal(items[3].question.difficulty, 'صعب');
  assert.equal('title' in items[2], false);
});

test('fetchFirstJson: markup, other statuses and failed requests are passed over, one request at a time', async () => {
  const { fetch, calls } = fakeFetch({
    a: { status: 200, body: '<!DOCTYPE html>' },
    b: { status: 404, body: '{"x":1}' },
    c: new TypeError('Failed to fetch'),
    d: { status: 200, body: '{"tasks":[]}' },
  });
  assert.deepEqual(await fetchFirstJson(['a', 'b', 'c', 'd', 'e'], fetch), { tasks: [] });
  assert.deepEqual(calls, [['a', 'no-cache'], ['b', 'no-cache'], ['c', 'no-cache'], ['d', 'no-cache']]);
  assert.equal(await fetchFirstJson(['a', 'b', 'c'], fetch), null);
  assert.equal(await fetchFirstJson([], fetch), null);

  let running = 0;
  let most = 0;
  const slow = async () => {
    running += 1;
    most = Math.max(most, running);
    await new Promise((resolve) => setImmediate(resolve));
    running -= 1;
    return { ok: false, status: 500, text: async () => '' };
  };
  await fetchFirstJson(['x', 'y', 'z'], slow);
  assert.equal(most, 1, 'never two requests at once');
});

test('loadBanks: three candidates per lesson in order, files read as JSON, the cache reused', async () => {
  const published = {};
  const name = (id) => `learning/banks/exercises/${id}.json`;
  const { fetch, calls } = fakeFetch({
    [`./${name('02-lesson')}`]: { status: 200, body: '{"tasks":"none","questions":[{"type":"tf","q":"<b>x</b>","id":"q-own"}]}' },
    [name('03-lesson')]: { status: 200, body: 'null' },
  });
  const bank = createExerciseBank({ lessons: () => COURSE.slice(0, 3), fetch, publish: (key, value) => { published[key] = value; } });
  const cache = await bank.loadBanks();
  assert.deepEqual(calls.map(([url]) => url), [
    name('01-lesson'), `./${name('01-lesson')}`, `/${name('01-lesson')}`,
    name('02-lesson'), `./${name('02-lesson')}`,
    name('03-lesson'),
  ]);
  assert.equal(cache.loaded, true);
  assert.deepEqual([...cache.lessons.keys()], ['01-lesson', '02-lesson', '03-lesson']);
  assert.deepEqual(cache.lessons.get('02-lesson').tasks, []);
  assert.deepEqual(cache.lessons.get('02-lesson').questions, [{ type: 'tf', q: '<b>x</b>', id: 'q-own' }]);
  assert.equal(cache.lessons.get('03-lesson').tasks, COURSE[2].tasks, 'a parsed null counts as no file');
  assert.deepEqual(Object.keys(published), ['__exerciseBankCache']);
  assert.equal(published.__exerciseBankCache, cache);
  assert.equal(bank.getLessonMap(), bank.lessons);

  calls.length = 0;
  assert.equal(await bank.loadBanks(), cache);
  assert.deepEqual(calls, [], 'a second load makes no request');
  assert.deepEqual((await bank.getExercisesForLessons(['02-lesson'])).map((item) => item.id), ['q-own']);
});

test('loadBanks without lessons: a warning, the cache unloaded, a later call tries again', async () => {
  const warnings = [];
  let list = [];
  const { fetch, calls } = fakeFetch();
  const bank = createExerciseBank({ lessons: () => list, fetch, publish: () => {}, warn: (text) => warnings.push(text) });
  assert.equal((await bank.loadBanks()).loaded, false);
  assert.deepEqual(warnings, ['ExerciseBank: LESSONS غير متوفرة']);
  assert.equal(calls.length, 0);
  list = COURSE.slice(0, 1);
  assert.equal((await bank.loadBanks()).loaded, true);
  assert.equal(calls.length, 3);
});

test('getRandomExercise: uniform over the items, null when there are none', async () => {
  const { fetch } = fakeFetch();
  let r = 0;
  const bank = createExerciseBank({ lessons: () => COURSE.slice(0, 2), fetch, publish: () => {}, random: () => r });
  assert.equal((await bank.getRandomExercise(['01-lesson', '02-lesson'])).id, '01-lesson-task-0');
  r = 0.9999;
  assert.equal((await bank.getRandomExercise(['01-lesson', '02-lesson'])).id, '02-lesson-q-2');
  r = 0.5;
  assert.equal((await bank.getRandomExercise(['01-lesson', '02-lesson'])).id, '02-lesson-task-0');
  assert.equal(await bank.getRandomExercise([]), null);
  assert.equal(await bank.getRandomExercise(['missing']), null);
});

test('unlocking: the first lesson, lessons up to the current one, and the quiz chain', () => {
  const cases = [
    ['no progress', null, [], ['l01']],
    ['current l05, no quiz done', 'l05', [], ['l01', 'l02', 'l03', 'l04', 'l05']],
    ['current l03 and the quiz of l07', 'l03', ['l07'], ['l01', 'l02', 'l03', 'l08']],
    ['a current lesson that names none', 'l99', ['l01', 'l02'], ['l01', 'l02', 'l03']],
    ['the last lesson', 'l20', [], COURSE.map((l) => l.id)],
  ];
  for (const [name, current, quizzes, expected] of cases) {
    eduState.lessonProgress = {};
    for (const id of quizzes) eduState.lessonProgress[id] = { quizDone: true };
    const ids = unlockedBankIds(COURSE, current);
    assert.deepEqual(ids, expected.map((id) => `${id.slice(1)}-lesson`), name);
  }
  eduState.lessonProgress = {};
  unlockedBankIds(COURSE, null);
  assert.equal(Object.keys(eduState.lessonProgress).length, 19, 'a default record for every lesson but the last');
  assert.deepEqual(unlockedBankIds('not a list', null), []);
  assert.deepEqual(unlockedBankIds([{ bankID: 'old' }, { id: 'x' }], null), ['old'], 'a lesson without id never opens the next');
  eduState.lessonProgress = {};
});

test("the lesson a draw leaves current: the item's, when the course has it", () => {
  const item = (lessonBankId, lessonId) => ({ lessonBankId, lessonId });
  const cases = [
    ['a draw moves it', item('02-lesson', 'l02'), 'l05', 'l02'],
    ['found by id when the bank id is missing', item(undefined, 'l03'), null, 'l03'],
    ['no such lesson', item('zz', 'zz'), 'l04', 'l04'],
  ];
  for (const [name, drawn, current, expected] of cases) {
    const lessons = name.startsWith('found') ? COURSE.map(({ bankId, ...rest }) => rest) : COURSE;
    assert.equal(lessonAfterDraw(drawn, current, { lessons }), expected, name);
  }
});

test('the pool: filled once from the bank, refilled afresh after a failure', async () => {
  const warnings = [];
  const warn = console.warn;
  console.warn = (...args) => warnings.push(args.join(' '));
  try {
    const failing = { loadBanks: async () => { throw new Error('boom'); }, getLessonMap: () => new Map() };
    assert.deepEqual(await loadExercisePool(failing), []);
    assert.equal(exercisePool.loading, false);
    assert.match(warnings[0], /^ExerciseBank load fallback Error: boom/);
    let loads = 0;
    const entry = bankEntryOf(COURSE[0], null);
    const bank = { loadBanks: async () => { loads += 1; }, lessons: new Map([['01-lesson', entry]]) };
    assert.deepEqual(await loadExercisePool(bank), [entry], 'the lessons member stands in for a missing getLessonMap');
    assert.deepEqual(await loadExercisePool(bank), [entry]);
    assert.equal(loads, 1);
  } finally {
    console.warn = warn;
    exercisePool.bank = [];
  }
});

test('the manager: the fallback lesson without bank files; a missing tasks file keeps the last tasks', async () => {
  const { fetch } = fakeFetch();
  await loadNext({ fetch, random: () => 0 });
  assert.equal(managerState.currentLesson.title, 'طباعة النصوص');
  assert.equal(managerState.tasks.length, 1);
  assert.equal(managerState.tasks[0].steps.length, 5);
  assert.deepEqual(managerState.questions.map((q) => q.type), ['tf']);
  const files = fakeFetch({
    'learning/banks/lessons/03-comments.json': { status: 200, body: '{"title":"التعليقات"}' },
    './learning/banks/questions/03-comments.json': { status: 200, body: '{"questions":[{"type":"mcq","q":"?"}]}' },
  });
  await loadNext({ fetch: files.fetch, random: () => 0.5 });
  assert.equal(managerState.currentLesson.title, 'التعليقات');
  assert.equal(managerState.tasks[0].steps.length, 5, 'kept from the lesson before');
  assert.deepEqual(managerState.questions, [{ type: 'mcq', q: '?' }]);
  assert.ok(files.calls.every(([, cache]) => cache === 'no-cache'));
});
