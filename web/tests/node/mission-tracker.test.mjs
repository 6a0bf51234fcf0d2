// The mission tracker's check and hooks over a faked store and view: keys won and lost with
// their points, what is written and rebuilt, a broken rule, and the hooks' texts.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createMissionTracker, createTrackerHooks } from '../../src/learning/missions/tracker.js';
import { buildStepRuleTable } from '../../src/learning/missions/step-rules.js';

// A store that keeps one lesson's progress and the points in memory and logs every write.
function fakeStore() {
  const store = {
    total: 0, // points now
    history: [], // { amount, reason } per award and deduction
    writes: [], // 'points' / 'state' in the order they happened
    progress: {}, // lesson id → LessonProgress
    getLessonProgress(lessonId) {
      store.progress[lessonId] ??= { tasksDone: [], startedMissions: [], revealed: {}, currentMissionIdx: 0 };
      return store.progress[lessonId];
    },
    awardAndSave(amount) {
      store.total += amount;
      store.history.push({ amount, reason: 'edu-step' });
      store.writes.push('points', 'state');
    },
    deductPoints(amount) {
      const taken = Math.min(Math.max(amount, 0), store.total);
      store.total -= taken;
      store.history.push({ amount: -taken, reason: 'edu-reset' });
      store.writes.push('points', 'state');
      return taken;
    },
    saveEduState() {
      store.writes.push('state');
    },
  };
  return store;
}

// A page of one lesson: its rules, the tracker, the store, the rebuilds and the warnings.
function setUp(rules, { lessonId = 'l09', editor = null, tracker = 'present' } = {}) {
  const detectors = buildStepRuleTable({ [lessonId]: rules });
  const warnings = [];
  const warn = (...args) => warnings.push(args.map(String).join(' '));
  const TaskTracker = createMissionTracker(detectors, { warn });
  const store = fakeStore();
  const rebuilds = [];
  const page = { lessonId, editor };
  const hooks = createTrackerHooks({
    getTracker: () => (tracker === 'present' ? TaskTracker : undefined),
    currentLessonId: () => page.lessonId,
    store,
    rebuild: (id) => rebuilds.push(id),
    editorText: () => (page.editor === null ? null : page.editor),
    warn,
  });
  return { detectors, TaskTracker, store, rebuilds, warnings, hooks, page, done: () => store.getLessonProgress(lessonId).tasksDone };
}

const RULES = [
  { key: 'm0-s0', all: [/الاسم\s*=/] },
  { key: 'm0-s1', all: [/اطبع\s*\(\s*الاسم\s*\)/] },
  { key: 'm0-s2', all: ['run', /اطبع\s*\(\s*الاسم\s*\)/] },
];

test('one edit that makes two rules hold adds both keys in rule order, two points, one rebuild', () => {
  const { hooks, store, rebuilds, done } = setUp(RULES);
  hooks.eduOnEditorChange('الاسم = "سارة"\nاطبع(الاسم)');
  assert.deepEqual(done(), ['m0-s0', 'm0-s1']);
  assert.equal(store.total, 2);
  assert.deepEqual(store.history, [{ amount: 1, reason: 'edu-step' }, { amount: 1, reason: 'edu-step' }]);
  assert.deepEqual(rebuilds, ['l09']);
  assert.equal(store.writes.at(-1), 'state', 'the state is written after the check');
});

test('a clean run adds the run key; the next edit takes it back, netting zero', () => {
  const { hooks, store, rebuilds, done } = setUp(RULES);
  const code = 'الاسم = "سارة"\nاطبع(الاسم)';
  hooks.eduOnEditorChange(code);
  const before = store.total;
  hooks.eduOnRun();
  assert.deepEqual(done(), ['m0-s0', 'm0-s1', 'm0-s2']);
  assert.equal(store.total, before + 1);
  hooks.eduOnEditorChange(`${code} `);
  assert.deepEqual(done(), ['m0-s0', 'm0-s1']);
  assert.equal(store.total, before);
  assert.deepEqual(store.history.slice(-2), [{ amount: 1, reason: 'edu-step' }, { amount: -1, reason: 'edu-reset' }]);
  assert.equal(rebuilds.length, 3);
  // A toggle right after a run removes the run key the same way and leaves the others.
  hooks.eduOnRun();
  hooks.eduOnToggleDirection();
  assert.deepEqual(done(), ['m0-s0', 'm0-s1']);
  assert.equal(store.total, before);
});

test('a check that changes nothing writes nothing and rebuilds nothing', () => {
  const { hooks, store, rebuilds } = setUp(RULES);
  hooks.eduOnEditorChange('الاسم = 1');
  const writes = store.writes.length;
  hooks.eduOnEditorChange('الاسم = 2');
  hooks.eduOnEditorChange('الاسم = 2\n');
  hooks.eduOnToggleDirection();
  assert.equal(store.writes.length, writes);
  assert.equal(rebuilds.length, 1);
});

test('a rule that throws keeps its own key as it was, warns once with lesson and key, and the check goes on', () => {
  const broken = (context) => {
    if (context.code.includes('!')) throw new Error('bad rule');
    return true;
  };
  const { detectors, hooks, store, rebuilds, warnings, done } = setUp([]);
  detectors.l09.push(
    { key: 'm0-s0', match: (c) => c.code.includes('أ') },
    { key: 'm0-s1', match: broken },
    { key: 'm0-s2', match: (c) => c.code.includes('ب') },
    { key: 'm0-s3', match: broken },
  );
  hooks.eduOnEditorChange('ب');
  assert.deepEqual(done(), ['m0-s1', 'm0-s2', 'm0-s3']);
  assert.equal(store.total, 3);
  // Now m0-s1 and m0-s3 throw, m0-s0 starts to hold and m0-s2 stops.
  hooks.eduOnEditorChange('أ!');
  assert.deepEqual(done(), ['m0-s1', 'm0-s3', 'm0-s0']);
  assert.equal(store.total, 3, 'one won, one lost');
  assert.deepEqual(store.history.slice(-2), [{ amount: 1, reason: 'edu-step' }, { amount: -1, reason: 'edu-reset' }]);
  assert.deepEqual(rebuilds, ['l09', 'l09']);
  assert.equal(warnings.length, 2);
  assert.match(warnings[0], /l09 m0-s1/);
  assert.match(warnings[1], /l09 m0-s3/);
  // A throwing rule whose key is absent stays absent.
  done().splice(0, done().length);
  hooks.eduOnEditorChange('!');
  assert.deepEqual(done(), []);
});

test('before the tracker exists a hook warns and does nothing else; the edit text is still kept', () => {
  const { hooks, store, rebuilds, warnings } = setUp(RULES, { tracker: 'absent' });
  hooks.eduOnEditorChange('الاسم = 1');
  hooks.eduOnRun();
  assert.deepEqual(warnings, ['TaskTracker not loaded yet', 'TaskTracker not loaded yet']);
  assert.deepEqual(store.writes, []);
  assert.deepEqual(rebuilds, []);
  assert.equal(hooks.state.lastEditorCode, 'الاسم = 1');
});

test('with no current lesson, or a lesson without rules, an edit only keeps the text', () => {
  for (const lessonId of [null, 'l99']) {
    const { hooks, store, rebuilds, warnings, page } = setUp(RULES);
    page.lessonId = lessonId;
    hooks.eduOnEditorChange('الاسم = 1');
    hooks.eduOnRun();
    assert.deepEqual([store.writes, rebuilds, warnings], [[], [], []], String(lessonId));
    assert.equal(hooks.state.lastEditorCode, 'الاسم = 1');
  }
});

test('run and toggle judge the editor\'s current text, and the last edit only without an editor', () => {
  const { hooks, page, done } = setUp(RULES);
  hooks.eduOnEditorChange('س = 1');
  page.editor = 'الاسم = 1\nاطبع(الاسم)'; // another tab's program, loaded without an edit
  hooks.eduOnRun();
  assert.deepEqual(done(), ['m0-s0', 'm0-s1', 'm0-s2']);
  page.editor = null;
  hooks.eduOnToggleDirection();
  assert.deepEqual(done(), []);
});

test('a completed step key raises its mission\'s revealed value, and losing it never lowers it', () => {
  const rules = [
    { key: 'm1-s2', all: [/ج/] },
    { key: 'm0-s0', all: [/أ/] },
    { key: 't0_s0', all: [/أ/] },
  ];
  const { hooks, store } = setUp(rules);
  const progress = store.getLessonProgress('l09');
  progress.revealed = { 0: 4 };
  hooks.eduOnEditorChange('ج أ');
  assert.deepEqual(progress.revealed, { 0: 4, 1: 3 });
  assert.deepEqual(progress.tasksDone, ['m1-s2', 'm0-s0', 't0_s0']);
  hooks.eduOnEditorChange('');
  assert.deepEqual(progress.revealed, { 0: 4, 1: 3 });
  assert.deepEqual(progress.tasksDone, []);
});

test('checkTasks: keys no rule carries stay, `id` stands in for `key`, rules added later count', () => {
  const { detectors, TaskTracker } = setUp([{ key: 'm0-s0', all: [/أ/] }]);
  const progress = { tasksDone: ['old', 'm0-s0'] };
  const heard = [];
  let result = TaskTracker.checkTasks('l09', { code: 'ب' }, progress, (...args) => heard.push(args));
  assert.deepEqual(result, { changed: true, completedKeys: [], removedKeys: ['m0-s0'] });
  assert.deepEqual(progress.tasksDone, ['old']);
  detectors.l09.push({ id: 'm0-s1', match: () => true }, { id: 'x', key: 'm0-s2', match: () => true }, { key: '', match: () => true });
  result = TaskTracker.checkTasks('l09', { code: 'أ' }, progress, (...args) => heard.push(args));
  assert.deepEqual(result.completedKeys, ['m0-s0', 'm0-s1', 'm0-s2']);
  assert.deepEqual(heard, [['m0-s0', 'l09'], ['m0-s1', 'l09'], ['m0-s2', 'l09']]);
  assert.deepEqual(TaskTracker.checkTasks('l77', { code: 'أ' }), { changed: false, completedKeys: [], removedKeys: [] });
  assert.deepEqual(TaskTracker.checkTasks('l09', { code: 'أ' }).completedKeys, ['m0-s0', 'm0-s1', 'm0-s2'],
    'without a record, on a list of its own');
  assert.equal(TaskTracker.hasDetectors('l09'), true);
  assert.equal(TaskTracker.hasDetectors('l77'), false);
  assert.deepEqual(TaskTracker.getDetectors('l77'), []);
  assert.equal(TaskTracker.stepKey(2, 4), 'm2-s4');
  assert.equal(TaskTracker.getLine(' أ \n ب ', 1), 'ب');
});
