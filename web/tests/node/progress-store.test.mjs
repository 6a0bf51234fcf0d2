// The points and progress store over a stand-in storage and clock: the written form, loading
// with its repairs (stored texts of every wrong shape included), the UTC day, awards and
// deductions, the score element, refused reads and writes, the quota that trims the history,
// and the panel state with its lesson progress records.
import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';

// A local zone far from UTC: the day must still turn at midnight UTC.
process.env.TZ = 'Pacific/Kiritimati';

const store = await import('../../src/learning/progress-store.js');
const { stepKeyFor } = await import('../../src/learning/missions/step-key.js');
const {
  EDU_STATE_KEY, POINTS_ASIDE_KEY, POINTS_KEY, awardAndSave, awardPoints, configureStore, deductPoints, eduState, getLessonProgress,
  checkStorageKept, forgetProgressLossTold, loadEduState, loadPointsRecord, progressLostText, refreshScore, saveEduState,
  savePointsRecord,
} = store;

const quotaError = () => new DOMException('The quota has been exceeded.', 'QuotaExceededError');

// Storage stand-in. capacity: most characters of all values together (a write beyond it is
// refused with a quota error); failRead / failWrite: errors thrown by every read / write.
function fakeStorage({ items = {}, capacity = Infinity, failRead = null, failWrite = null } = {}) {
  const map = new Map(Object.entries(items));
  const storage = {
    map,
    attempts: [], // keys of every write asked for, refused ones included
    getItem(key) {
      if (failRead) throw failRead;
      return map.has(key) ? map.get(key) : null;
    },
    setItem(key, value) {
      storage.attempts.push(key);
      if (failWrite) throw failWrite;
      let used = 0;
      for (const [k, v] of map) if (k !== key) used += v.length;
      if (used + String(value).length > capacity) throw quotaError();
      map.set(key, String(value));
    },
    stored: (key) => (map.has(key) ? JSON.parse(map.get(key)) : null),
  };
  return storage;
}

const clock = { time: Date.parse('2026-03-01T10:00:00.000Z') };
let storage;
let scoreElement;
let told; // notices the learner was shown

function setUp(storageOptions = {}) {
  storage = fakeStorage(storageOptions);
  scoreElement = { textContent: 'welcome' };
  clock.time = Date.parse('2026-03-01T10:00:00.000Z');
  told = [];
  forgetProgressLossTold();
  configureStore({ storage, now: () => clock.time, scoreElement: () => scoreElement, tell: (text) => told.push(text) });
  eduState.score = 0;
  eduState.currentLessonId = null;
  eduState.lessonProgress = {};
}

const pointsText = (record) => JSON.stringify(record);
const entry = (n) => ({ timestamp: '2026-02-01T00:00:00.000Z', amount: 1, reason: 'edu-step', metadata: { n } });

describe('points record: loading', () => {
  beforeEach(() => setUp());

  test('the first award writes the compact record with its fields in order', () => {
    awardPoints(1);
    assert.equal(storage.map.get(POINTS_KEY), '{"totalPoints":1,"level":1,"experience":1,'
      + '"daily":{"points":1,"date":"2026-03-01"},'
      + '"history":[{"timestamp":"2026-03-01T10:00:00.000Z","amount":1,"reason":"edu-step","metadata":{}}],'
      + '"awardedExercises":[]}');
  });

  test('stored fields replace the defaults whole; fields the defaults lack stay and are written back', () => {
    storage.map.set(POINTS_KEY, '{"extra":{"a":1},"totalPoints":4,"daily":{"points":2,"date":"2026-03-01"},"level":7}');
    const record = loadPointsRecord();
    assert.deepEqual(Object.keys(record), ['totalPoints', 'level', 'experience', 'daily', 'history', 'awardedExercises', 'extra']);
    assert.equal(record.level, 7);
    assert.deepEqual(record.daily, { points: 2, date: '2026-03-01' });
    awardPoints(2);
    assert.deepEqual(storage.stored(POINTS_KEY).extra, { a: 1 });
    assert.equal(storage.stored(POINTS_KEY).totalPoints, 6);
  });

  const defaultsToday = {
    totalPoints: 0, level: 1, experience: 0, daily: { points: 0, date: '2026-03-01' }, history: [], awardedExercises: [],
  };

  test('texts that hold no record count as nothing stored', () => {
    for (const text of [null, '', 'not json', '{"totalPoints":', 'null', '7', '"text"', '[1,2]', '[]', 'true']) {
      if (text === null) storage.map.delete(POINTS_KEY);
      else storage.map.set(POINTS_KEY, text);
      assert.deepEqual(loadPointsRecord(), defaultsToday, String(text));
    }
  });

  test('a count that reads as no number is kept aside as stored before the record is written again', () => {
    const kept = '{"totalPoints":[150],"level":1}';
    const cases = [
      ['{"totalPoints":[150],"level":1}', kept],
      ['{"totalPoints":"12 points"}', '{"totalPoints":"12 points"}'],
      ['{"totalPoints":9,"daily":{"points":{},"date":"2026-03-01"}}', '{"totalPoints":9,"daily":{"points":{},"date":"2026-03-01"}}'],
      ['{"totalPoints":"12","level":null}', null], // readable, or nothing stored
      ['{"totalPoints":-4}', null], // a number, repaired as such
    ];
    for (const [text, aside] of cases) {
      const storage = fakeStorage({ items: { [POINTS_KEY]: text } });
      configureStore({ storage });
      awardPoints(1);
      assert.equal(storage.map.get(POINTS_ASIDE_KEY) ?? null, aside, text);
    }
    // The first copy kept aside stays when another unreadable record comes later.
    const storage = fakeStorage({ items: { [POINTS_KEY]: '{"totalPoints":[7]}', [POINTS_ASIDE_KEY]: kept } });
    configureStore({ storage });
    awardPoints(1);
    assert.equal(storage.map.get(POINTS_ASIDE_KEY), kept);
    assert.equal(storage.stored(POINTS_KEY).totalPoints, 1);
  });

  test('a stored "__proto__" member is not copied', () => {
    storage.map.set(POINTS_KEY, '{"__proto__":{"polluted":true},"totalPoints":3}');
    const record = loadPointsRecord();
    assert.equal(Object.getPrototypeOf(record), Object.prototype);
    assert.equal(record.polluted, undefined);
    assert.equal(record.totalPoints, 3);
  });

  test('repairs of the total and the rewarded exercises; other values used as stored', () => {
    const cases = [
      ['{"totalPoints":"12"}', 12], // a number stored as text
      ['{"totalPoints":" 7.5 "}', 7.5],
      ['{"totalPoints":"-3"}', 0],
      ['{"totalPoints":"12 points"}', 0],
      ['{"totalPoints":null}', 0],
      ['{"totalPoints":-4}', 0],
      ['{"totalPoints":2.5}', 2.5],
      ['{"totalPoints":1e999}', 0], // parses to Infinity
      ['{"totalPoints":{}}', 0],
      ['{"totalPoints":9}', 9],
    ];
    for (const [text, total] of cases) {
      storage.map.set(POINTS_KEY, text);
      assert.equal(loadPointsRecord().totalPoints, total, text);
    }
    storage.map.set(POINTS_KEY, '{"awardedExercises":"e1","experience":"5","history":"x"}');
    const record = loadPointsRecord();
    assert.deepEqual(record.awardedExercises, []);
    assert.equal(record.experience, 5);
    assert.equal(record.history, 'x');
  });

  test('the daily count starts again at midnight UTC, whatever the local zone', () => {
    clock.time = Date.parse('2026-03-01T23:59:59.999Z'); // already 2 March in the local zone
    awardPoints(2);
    awardPoints(3);
    assert.deepEqual(loadPointsRecord().daily, { points: 5, date: '2026-03-01' });
    clock.time = Date.parse('2026-03-02T00:00:00.000Z');
    const record = loadPointsRecord();
    assert.deepEqual(record.daily, { points: 0, date: '2026-03-02' });
    assert.equal(record.totalPoints, 5);
    assert.equal(record.experience, 5);
    assert.equal(record.history.length, 2);
    // Loading writes nothing; the next award stores the new day.
    assert.equal(storage.stored(POINTS_KEY).daily.date, '2026-03-01');
    awardPoints(1);
    assert.deepEqual(storage.stored(POINTS_KEY).daily, { points: 1, date: '2026-03-02' });
  });

  test('a daily record that is missing, null or of another shape reads as today with 0 points', () => {
    for (const daily of ['null', '5', '"2026-03-01"', '[]', '{"points":4}']) {
      storage.map.set(POINTS_KEY, `{"totalPoints":1,"daily":${daily}}`);
      assert.deepEqual(loadPointsRecord().daily, { points: 0, date: '2026-03-01' }, daily);
    }
    storage.map.set(POINTS_KEY, '{"totalPoints":1}');
    assert.deepEqual(loadPointsRecord().daily, { points: 0, date: '2026-03-01' });
  });
});

describe('points record: awards and deductions', () => {
  beforeEach(() => setUp());

  test('an award adds to the total, the experience and the day, logs the entry and shows the total', () => {
    storage.map.set(POINTS_KEY, pointsText({
      totalPoints: 4, level: 1, experience: 10, daily: { points: 1, date: '2026-03-01' }, history: [entry(1)], awardedExercises: [],
    }));
    const record = awardPoints(3, 'edu-step', { q: 2 });
    assert.equal(record.totalPoints, 7);
    assert.equal(record.experience, 13);
    assert.equal(record.daily.points, 4);
    assert.deepEqual(record.history.at(-1), { timestamp: '2026-03-01T10:00:00.000Z', amount: 3, reason: 'edu-step', metadata: { q: 2 } });
    assert.deepEqual(storage.stored(POINTS_KEY), record);
    assert.equal(eduState.score, 7);
    assert.equal(scoreElement.textContent, '7');
  });

  test('without reason and metadata the entry has "edu-step" and an empty record', () => {
    assert.deepEqual(awardPoints(1).history[0], { timestamp: '2026-03-01T10:00:00.000Z', amount: 1, reason: 'edu-step', metadata: {} });
  });

  test('stored counts as number texts are read as numbers; other non-numbers count as 0, so an award never turns into text', () => {
    storage.map.set(POINTS_KEY, '{"totalPoints":"150","experience":"150","daily":{"points":"5","date":"2026-03-01"}}');
    const record = awardPoints(2);
    assert.deepEqual([record.totalPoints, record.experience, record.daily.points], [152, 152, 7]);
    storage.map.set(POINTS_KEY, '{"totalPoints":"x","experience":"5a","daily":{"points":"","date":"2026-03-01"}}');
    const other = awardPoints(2);
    assert.deepEqual([other.totalPoints, other.experience, other.daily.points], [2, 2, 2]);
    storage.map.set(POINTS_KEY, '{"totalPoints":1,"experience":null,"daily":{"points":1e999,"date":"2026-03-01"}}');
    const next = awardPoints(2);
    assert.deepEqual([next.totalPoints, next.experience, next.daily.points], [3, 2, 2]);
  });

  test('an exercise is rewarded once per id; without an id every call awards', () => {
    awardPoints(5, 'exercise_complete', { id: 'ex-1' });
    const attempts = storage.attempts.length;
    const again = awardPoints(5, 'exercise_complete', { id: 'ex-1' });
    assert.equal(again.totalPoints, 5);
    assert.equal(storage.attempts.length, attempts, 'the repeat writes nothing');
    assert.deepEqual(storage.stored(POINTS_KEY).awardedExercises, ['ex-1']);
    awardPoints(5, 'exercise_complete', {});
    awardPoints(5, 'exercise_complete', { id: '' });
    awardPoints(5, 'edu-step', { id: 'ex-1' });
    const record = loadPointsRecord();
    assert.equal(record.totalPoints, 20);
    assert.deepEqual(record.awardedExercises, ['ex-1']);
    assert.equal(record.history.length, 4);
  });

  test('deductions: limited by the total, logged with the amount taken, both records written', () => {
    const cases = [
      // [stored total, requested, taken, total after]
      [0, 1, 0, 0],
      [3, 5, 3, 0],
      [10, 4, 4, 6],
      [2.5, 1, 1, 1.5],
    ];
    for (const [total, requested, taken, after] of cases) {
      setUp();
      storage.map.set(POINTS_KEY, pointsText({ totalPoints: total, experience: 9, daily: { points: 2, date: '2026-03-01' } }));
      eduState.currentLessonId = 'l01';
      assert.equal(deductPoints(requested), taken, `${total} - ${requested}`);
      const stored = storage.stored(POINTS_KEY);
      assert.equal(stored.totalPoints, after);
      assert.equal(stored.experience, 9);
      assert.equal(stored.daily.points, 2);
      const logged = stored.history.at(-1);
      assert.deepEqual(logged, { timestamp: '2026-03-01T10:00:00.000Z', amount: -taken || 0, reason: 'edu-reset' });
      assert.equal(eduState.score, after);
      assert.equal(scoreElement.textContent, String(after));
      assert.equal(storage.stored(EDU_STATE_KEY).currentLessonId, 'l01');
    }
  });

  test('a history that is not a list is started again', () => {
    storage.map.set(POINTS_KEY, '{"totalPoints":2,"history":{"0":"x"}}');
    assert.equal(awardPoints(1).history.length, 1);
    storage.map.set(POINTS_KEY, '{"totalPoints":2,"history":null}');
    deductPoints(1);
    assert.equal(storage.stored(POINTS_KEY).history.length, 1);
  });

  test('awardAndSave writes the panel state after the award', () => {
    eduState.currentLessonId = 'l01';
    assert.equal(awardAndSave(2, 'edu-step', { k: 'm0-s0' }), undefined);
    assert.equal(storage.stored(POINTS_KEY).totalPoints, 2);
    assert.deepEqual(storage.stored(EDU_STATE_KEY), { score: 2, currentLessonId: 'l01', lessonProgress: {} });
  });

  test('refreshScore shows the stored total; without the element it does nothing', () => {
    storage.map.set(POINTS_KEY, '{"totalPoints":12.5}');
    refreshScore();
    assert.equal(scoreElement.textContent, '12.5');
    assert.equal(eduState.score, 12.5);
    eduState.score = 3;
    scoreElement = null;
    refreshScore();
    assert.equal(eduState.score, 3);
  });
});

describe('refused reads and writes', () => {
  test('a read that throws counts as nothing stored, for both records', () => {
    setUp({ items: { [POINTS_KEY]: '{"totalPoints":9}', [EDU_STATE_KEY]: '{"currentLessonId":"l01"}' }, failRead: new Error('denied') });
    assert.equal(loadPointsRecord().totalPoints, 0);
    loadEduState();
    assert.equal(eduState.currentLessonId, null);
  });

  test('storage switched off (reaching it throws): defaults stand and every write is dropped', () => {
    setUp();
    configureStore({ storage: () => { throw new DOMException('The operation is insecure.', 'SecurityError'); } });
    assert.equal(loadPointsRecord().totalPoints, 0);
    assert.equal(awardPoints(2).totalPoints, 2);
    assert.equal(deductPoints(1), 0);
    eduState.lessonProgress.l01 = { tasksDone: ['m0-s0'] };
    saveEduState();
    loadEduState();
    assert.deepEqual(eduState.lessonProgress.l01.tasksDone, ['m0-s0'], 'memory keeps its changes');
    assert.deepEqual(told, [progressLostText('The operation is insecure.')], 'the loss told once');
  });

  test('a write refused for another reason is dropped once and told once; awards made meanwhile are not kept', () => {
    setUp({ items: { [POINTS_KEY]: pointsText({ totalPoints: 4, history: [entry(1), entry(2)] }) }, failWrite: new Error('I/O') });
    assert.equal(awardPoints(1).totalPoints, 5);
    assert.deepEqual(storage.attempts, [POINTS_KEY], 'no retry');
    assert.equal(scoreElement.textContent, '4', 'the total shown stays the stored one');
    assert.equal(awardPoints(1).totalPoints, 5);
    assert.equal(JSON.parse(storage.map.get(POINTS_KEY)).history.length, 2, 'nothing trimmed');
    saveEduState();
    assert.equal(storage.attempts.filter((key) => key === EDU_STATE_KEY).length, 1);
    assert.deepEqual(told, [progressLostText('I/O')]);
  });

  test('a host whose data folder cannot hold the storage: the loss told once, with its reason, before any write', async () => {
    setUp();
    await checkStorageKept(async () => null);
    await checkStorageKept(undefined); // a plain browser keeps its own storage
    assert.deepEqual(told, []);
    await checkStorageKept(async () => { throw 'Not a directory (os error 20)'; });
    assert.deepEqual(told, [progressLostText('تعذرت الكتابة في مجلد بيانات البرنامج: Not a directory (os error 20)')]);
    setUp({ failWrite: new Error('I/O') });
    await checkStorageKept(async () => { throw 'Not a directory (os error 20)'; });
    awardPoints(1);
    assert.equal(told.length, 1, 'told once in all');
  });
});

describe('a full storage', () => {
  const longHistory = (n) => Array.from({ length: n }, (_, i) => entry(i));

  test('a refused points write drops the oldest half of the history, and the award lands', () => {
    const text = pointsText({ totalPoints: 40, level: 1, experience: 40, daily: { points: 0, date: '2026-03-01' }, history: longHistory(40), awardedExercises: [] });
    setUp({ items: { [POINTS_KEY]: text }, capacity: text.length + 20 });
    awardPoints(1, 'edu-step', { last: true });
    const stored = storage.stored(POINTS_KEY);
    assert.equal(stored.totalPoints, 41);
    assert.equal(stored.history.length, 20);
    assert.deepEqual(stored.history[0].metadata, { n: 21 }, 'the oldest 21 of 41 dropped');
    assert.deepEqual(stored.history.at(-1).metadata, { last: true });
    assert.equal(scoreElement.textContent, '41');
    assert.deepEqual(told, [], 'room was freed: nothing to tell');
    // Room is left for the awards that follow.
    awardPoints(1);
    assert.equal(storage.stored(POINTS_KEY).totalPoints, 42);
  });

  test('a refused panel-state write trims the points history, writes it, and writes the state once more', () => {
    const points = pointsText({ totalPoints: 40, history: longHistory(40) });
    setUp({ items: { [POINTS_KEY]: points }, capacity: points.length + 200 });
    eduState.lessonProgress = Object.fromEntries(Array.from({ length: 8 }, (_, i) => [`l${i}`, { tasksDone: ['m0-s0', 'm0-s1'] }]));
    saveEduState();
    assert.deepEqual(storage.stored(EDU_STATE_KEY), JSON.parse(JSON.stringify(eduState)));
    const stored = storage.stored(POINTS_KEY);
    assert.equal(stored.totalPoints, 40);
    assert.equal(stored.history.length, 20);
    assert.deepEqual(stored.history[0].metadata, { n: 20 });
    assert.deepEqual(storage.attempts, [EDU_STATE_KEY, POINTS_KEY, EDU_STATE_KEY]);
  });

  test('the history gives way half at a time, as far as needed, for either record', () => {
    const text = pointsText({ totalPoints: 40, history: longHistory(40) });
    setUp({ items: { [POINTS_KEY]: text }, capacity: 700 });
    awardPoints(1);
    const stored = storage.stored(POINTS_KEY);
    assert.equal(stored.totalPoints, 41);
    assert.equal(stored.history.length, 5, '41 → 20 → 10 → 5');
    assert.deepEqual(told, []);

    // The panel state needs about 2400 characters: one halving frees 1840, two 2760.
    setUp({ items: { [POINTS_KEY]: text }, capacity: text.length + 60 });
    eduState.lessonProgress = { l01: { tasksDone: Array.from({ length: 240 }, (_, i) => `m0-s${i}`) } };
    saveEduState();
    assert.deepEqual(storage.stored(EDU_STATE_KEY), JSON.parse(JSON.stringify(eduState)));
    assert.equal(storage.stored(POINTS_KEY).history.length, 10);
    assert.deepEqual(told, []);
  });

  test('when the history cannot free the room the write is dropped and the loss told once', () => {
    setUp({ capacity: 10 });
    assert.equal(awardPoints(1).totalPoints, 1);
    assert.deepEqual(storage.attempts, [POINTS_KEY, POINTS_KEY]);
    deductPoints(1);
    saveEduState();
    assert.equal(storage.map.size, 0);
    assert.equal(scoreElement.textContent, '0');
    assert.deepEqual(told, [progressLostText('لا مكان لها في ذاكرة البرنامج')]);
  });
});

describe('panel state', () => {
  beforeEach(() => setUp());

  test('stored fields replace the memory fields whole and are written back compact', () => {
    eduState.lessonProgress = { l01: { tasksDone: ['m0-s0'] } };
    storage.map.set(EDU_STATE_KEY, '{"score":4,"currentLessonId":"l01","lessonProgress":{"l02":{"quizDone":true}},"other":[1]}');
    loadEduState();
    assert.deepEqual({ ...eduState }, { score: 4, currentLessonId: 'l01', lessonProgress: { l02: { quizDone: true } }, other: [1] });
    saveEduState();
    assert.equal(storage.map.get(EDU_STATE_KEY), '{"score":4,"currentLessonId":"l01","lessonProgress":{"l02":{"quizDone":true}},"other":[1]}');
    delete eduState.other;
  });

  test('texts that hold no record leave the memory state as it is', () => {
    eduState.currentLessonId = 'l01';
    for (const text of ['', 'nope', 'null', '3', '"l01"', '[{"score":1}]']) {
      storage.map.set(EDU_STATE_KEY, text);
      loadEduState();
      assert.deepEqual({ ...eduState }, { score: 0, currentLessonId: 'l01', lessonProgress: {} }, text);
    }
  });

  test('a stored "__proto__" member is not copied', () => {
    storage.map.set(EDU_STATE_KEY, '{"__proto__":{"currentLessonId":"l01"},"score":1}');
    loadEduState();
    assert.equal(Object.getPrototypeOf(eduState), Object.prototype);
    assert.equal(eduState.score, 1);
  });

  test('a lesson progress that is not a record becomes empty; a current lesson that names no lesson becomes null', () => {
    const cases = [
      ['{"lessonProgress":[1],"currentLessonId":"l01"}', {}, 'l01'],
      ['{"lessonProgress":"x","currentLessonId":"l99"}', {}, null],
      ['{"lessonProgress":null,"currentLessonId":7}', {}, null],
      ['{"lessonProgress":{"l01":{}},"currentLessonId":null}', { l01: {} }, null],
    ];
    for (const [text, progress, current] of cases) {
      setUp();
      storage.map.set(EDU_STATE_KEY, text);
      loadEduState();
      assert.deepEqual(eduState.lessonProgress, progress, text);
      assert.equal(eduState.currentLessonId, current, text);
    }
  });
});

describe('lesson progress and step keys', () => {
  beforeEach(() => setUp());

  test('a first access creates the default entry, fields in order, writing nothing', () => {
    const progress = getLessonProgress('l01');
    assert.deepEqual(Object.entries(progress), Object.entries({
      tasksDone: [], quizDone: false, quizScore: 0, quizTotal: 0, collapsed: {}, startedMissions: [], revealed: {}, currentMissionIdx: 0,
    }));
    assert.equal(getLessonProgress('l01'), progress, 'the live entry');
    progress.tasksDone.push('m0-s0');
    assert.deepEqual(eduState.lessonProgress.l01.tasksDone, ['m0-s0']);
    assert.equal(storage.attempts.length, 0);
    assert.notEqual(getLessonProgress('l02'), progress);
  });

  test('a stored entry is completed and otherwise left alone', () => {
    storage.map.set(EDU_STATE_KEY, '{"lessonProgress":{"l01":{"tasksDone":["m0-s1"],"quizDone":true,"quizScore":9,"quizTotal":12,"revealed":null}}}');
    loadEduState();
    assert.deepEqual(getLessonProgress('l01'), {
      tasksDone: ['m0-s1'], quizDone: true, quizScore: 9, quizTotal: 12, revealed: {}, startedMissions: [], collapsed: {}, currentMissionIdx: 0,
    });
  });

  test('stored entry fields of other shapes are made usable', () => {
    const cases = [
      // [stored entry, fields expected after the access]
      [{ tasksDone: 'm0-s0' }, { tasksDone: [] }],
      [{ tasksDone: null, startedMissions: { 0: 1 } }, { tasksDone: [], startedMissions: [] }],
      [{ revealed: [2], collapsed: 'x' }, { revealed: {}, collapsed: 'x' }],
      [{ revealed: { 0: 2 } }, { revealed: { 0: 2 } }],
      [{ currentMissionIdx: 1.5 }, { currentMissionIdx: 0 }],
      [{ currentMissionIdx: '2' }, { currentMissionIdx: 2 }],
      [{ currentMissionIdx: 'x' }, { currentMissionIdx: 0 }],
      // flags and numbers stored as text read as what they say
      [{ quizDone: 'true', quizScore: '9', quizTotal: '12' }, { quizDone: true, quizScore: 9, quizTotal: 12 }],
      [{ quizDone: 'false' }, { quizDone: false }],
      [{ startedMissions: ['0', 2], revealed: { 0: '1', 2: -1 } }, { startedMissions: [0, 2], revealed: { 0: 1, 2: -1 } }],
      [{ currentMissionIdx: -1 }, { currentMissionIdx: 0 }],
      [{ currentMissionIdx: 7 }, { currentMissionIdx: 7 }], // the missions view limits it
      [5, { tasksDone: [], quizDone: false }],
      [['m0-s0'], { tasksDone: [], quizDone: false }],
    ];
    for (const [stored, expected] of cases) {
      eduState.lessonProgress = { l01: stored };
      const progress = getLessonProgress('l01');
      for (const [field, value] of Object.entries(expected)) assert.deepEqual(progress[field], value, `${JSON.stringify(stored)} ${field}`);
      assert.equal(eduState.lessonProgress.l01, progress);
    }
  });

  test('an id that only an object\'s prototype knows gets an entry of its own', () => {
    const progress = getLessonProgress('constructor');
    assert.deepEqual(progress.tasksDone, []);
    assert.ok(Object.hasOwn(eduState.lessonProgress, 'constructor'));
  });

  test('step keys: a record\'s own id, otherwise the mission and step positions', () => {
    const cases = [
      ['اكتب', 2, 0, 'm2-s0'],
      ['اكتب', 0, 1, 'm0-s1'],
      [{ id: 'x', text: 'اكتب' }, 0, 3, 'x'],
      [{ id: '', text: 'اكتب' }, 1, 4, 'm1-s4'],
      [{ text: 'اكتب' }, 10, 12, 'm10-s12'],
      [null, 0, 0, 'm0-s0'],
    ];
    for (const [step, mission, index, key] of cases) assert.equal(stepKeyFor(step, mission, index), key, JSON.stringify(step));
  });
});

test('savePointsRecord writes the record as given', () => {
  setUp();
  savePointsRecord({ totalPoints: 3, custom: 'x' });
  assert.equal(storage.map.get(POINTS_KEY), '{"totalPoints":3,"custom":"x"}');
});
