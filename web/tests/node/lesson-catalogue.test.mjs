// The catalogue: every lesson present passes the validator against its row of the course
// table, broken copies of l01 are each reported with their field, the record readings cover
// the older forms, and the patterns of l01's rules pass and fail the lines the missions mean.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as catalogue from '../../src/learning/catalogue.js';
import { missionsOf, stepText } from '../../src/learning/lesson-records.js';
import { fixRefusal, judgeDragOrder, judgeFill, judgeFix } from '../../src/learning/quiz/judges.js';
import { COURSE_TABLE, COURSE_TOTALS } from '../../../scripts/lessons/catalogue-table.mjs';
import { checkHeadingShare, formatFault, validateCatalogue, validateLesson, validateRules } from '../../../scripts/lessons/lesson-validator.mjs';
import { checkLessons } from '../../../scripts/check-lessons.mjs';
import { loadTestFacts } from '../../../scripts/lessons/lesson-parts.mjs';

const { LESSONS, LESSON_RULES, LESSON_SUMMARIES, findLesson } = catalogue;
const l01 = findLesson('l01');

// A deep copy that keeps functions (the fill question's check).
function copy(value) {
  if (Array.isArray(value)) return value.map(copy);
  if (value && typeof value === 'object') return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, copy(v)]));
  return value;
}

describe('the catalogue', () => {
  test('every lesson is sound, with its summary and rule table', () => {
    assert.deepEqual(validateCatalogue(catalogue).map(formatFault), []);
  });

  test("the lessons are the course's, in course order, and found by id", () => {
    assert.deepEqual(LESSONS.map((lesson) => lesson.id), COURSE_TABLE.map((row) => row.id));
    for (const lesson of LESSONS) {
      assert.equal(findLesson(lesson.id), lesson);
      assert.ok(lesson.bankId.startsWith(lesson.id.slice(1)), lesson.id);
    }
    assert.deepEqual(Object.keys(LESSON_RULES), LESSONS.map((lesson) => lesson.id));
    assert.deepEqual(Object.keys(LESSON_SUMMARIES), LESSONS.map((lesson) => lesson.id));
    assert.equal(findLesson('l99'), null);
  });

  test('the command-line check finds every lesson sound with its test data', async () => {
    assert.deepEqual((await checkLessons()).map(formatFault), []);
  });

  test('the command-line check judges each lesson\'s mission programs by its rules and names the one that no longer fits', async () => {
    // l14's hot step loosened to any إذا on the heat, as a teacher's edit might leave it, and
    // its mild step tightened to a bound of 25.
    const loosened = (rule) => (rule.key === 'm1-s1' ? { key: rule.key, all: [/إذا\s+الحرارة/] } : rule);
    const tightened = (rule) => (rule.key === 'm1-s2' ? { key: rule.key, all: [/وإلا_إذا\s+الحرارة\s*>\s*25/] } : rule);
    const broken = (change) => ({ ...catalogue, LESSON_RULES: { ...LESSON_RULES, l14: LESSON_RULES.l14.map(change) } });
    const loose = (await checkLessons(broken(loosened))).map(formatFault);
    assert.ok(loose.length > 0 && loose.every((line) => line.startsWith('l14 test data missions[1].')), loose.join('\n'));
    assert.ok(loose.some((line) => /mission 2: counter-example \d+ \(the wide condition first\) ticks m1-s1$/.test(line)), loose.join('\n'));
    const tight = (await checkLessons(broken(tightened))).map(formatFault);
    assert.ok(tight.includes('l14 test data missions[1].add: mission 2: the model up to this mission leaves m1-s2 unticked'), tight.join('\n'));
    assert.ok(tight.some((line) => /^l14 test data missions\[1\]\.learners\[0\]: mission 2: learner 1 \(alone\) leaves m1-s2 unticked$/.test(line)), tight.join('\n'));
  });

  test('the answers the test data records for fill, fix and put-in-order questions are judged as it says', async () => {
    const judge = {
      fill: (question, { typed }) => judgeFill(typed, question),
      fix: (question, { code }) => judgeFix(code, question.fixAnswer, question.fixAlternatives),
      drag: (question, { order }) => judgeDragOrder(order, question.answer),
    };
    for (const lesson of LESSONS) {
      const data = await loadTestFacts(lesson.id);
      for (const answer of data.answers ?? []) {
        const question = lesson.questions[answer.question];
        const what = `${lesson.id} questions[${answer.question}]: ${JSON.stringify(answer.typed ?? answer.code ?? answer.order)}`;
        assert.equal(judge[question.type](question, answer), answer.right, what);
        // A fix refused is refused with its reason.
        if (question.type === 'fix') assert.equal(typeof fixRefusal(answer.code, question), answer.right ? 'object' : 'string', what);
      }
    }
  });

  test('l01 carries the summary of its lesson page', () => {
    assert.equal(LESSON_SUMMARIES.l01, 'الآن تعلمت طريقة استخدام امر `اطبع` وهذه مهارة مهمة وسوف يتم البناء عليها. وخذها قاعدة: البرمجة تعتمد على الممارسة والتمارين وليس الحفظ.');
  });

  test('the course\'s headings share their marks as the course gives them; one mark changed is a fault', () => {
    assert.deepEqual(checkHeadingShare(LESSONS).map(formatFault), []);
    const changed = LESSONS.map(copy);
    const heading = changed[1].sections.find((section) => section.text.startsWith('📌 '));
    heading.text = heading.text.replace('📌', '💡');
    assert.deepEqual(checkHeadingShare(changed).map(formatFault), [
      'catalogue headings: marks {"📌":30,"⚠️":16,"🔍":13,"💡":11,"🎯":4,"🎮":1}, expected {"📌":31,"⚠️":16,"🔍":13,"💡":10,"🎯":4,"🎮":1}',
    ]);
  });

  test('l01\'s fill question accepts مرحبا between equal quotation marks only', () => {
    const { check } = l01.questions[5];
    for (const typed of ['"مرحبا"', "'مرحبا'", '  "مرحبا"  ']) assert.equal(check(typed), true, typed);
    for (const typed of ['مرحبا', '"مرحبا\'', '«مرحبا»', '"مرحبا "', '""']) assert.equal(check(typed), false, typed);
  });
});

// The figures of a list of lessons that the course gives as totals, read from records or from
// rows of the course table alike.
function courseFigures(entries, read) {
  const figures = {
    lessons: entries.length,
    points: 0,
    minutes: 0,
    sections: { intro: 0, heading: 0, text: 0, code: 0, bullet: 0 },
    lessonSteps: 0,
    missions: 0,
    missionSteps: 0,
    questions: { tf: 0, mcq: 0, fill: 0, fix: 0, drag: 0 },
  };
  for (const entry of entries) {
    const { points, minutes, sectionTypes, lessonSteps, missionSteps, questionKinds } = read(entry);
    figures.points += points;
    figures.minutes += minutes;
    for (const type of sectionTypes) figures.sections[type] += 1;
    figures.lessonSteps += lessonSteps;
    figures.missions += missionSteps.length;
    figures.missionSteps += missionSteps.reduce((sum, n) => sum + n, 0);
    for (const kind of questionKinds) figures.questions[kind] += 1;
  }
  return figures;
}

const fromRecord = (lesson) => ({
  points: lesson.points,
  minutes: lesson.minutes,
  sectionTypes: lesson.sections.map((section) => section.type),
  lessonSteps: lesson.steps.length,
  missionSteps: missionsOf(lesson).map((mission) => mission.steps.length),
  questionKinds: lesson.questions.map((question) => question.type),
});

const fromRow = (row) => ({
  points: row.points,
  minutes: row.minutes,
  sectionTypes: Object.entries(row.sections).flatMap(([type, n]) => Array(n).fill(type)),
  lessonSteps: row.lessonSteps,
  missionSteps: row.missionSteps,
  questionKinds: row.questionKinds,
});

describe('the whole course', () => {
  test('the rows of the course table add up to the course totals', () => {
    assert.deepEqual(courseFigures(COURSE_TABLE, fromRow), COURSE_TOTALS);
  });

  // The catalogue holds the whole course: a lesson missing fails these checks.
  test('exactly twenty lessons, l01 first and l20 last', () => {
    assert.equal(LESSONS.length, 20);
    assert.equal(LESSONS[0].id, 'l01');
    assert.equal(LESSONS.at(-1).id, 'l20');
    LESSONS.forEach((lesson, i) => assert.ok(lesson.bankId.startsWith(`${String(i + 1).padStart(2, '0')}-`), lesson.id));
  });

  test('the lessons add up to the course totals', () => {
    assert.deepEqual(courseFigures(LESSONS, fromRecord), COURSE_TOTALS);
  });

  test('three icons serve two lessons each, every other icon one', () => {
    const uses = new Map();
    for (const lesson of LESSONS) uses.set(lesson.icon, (uses.get(lesson.icon) ?? 0) + 1);
    const shared = [...uses].filter(([, n]) => n > 1).map(([icon, n]) => `${icon}${n}`).sort();
    assert.deepEqual(shared, ['🔀2', '🔄2', '🔢2'].sort());
  });

  test('one fill question in every lesson, one fix in all but l09, one drag in l01, l03, l06, l12 and l13', () => {
    const count = (lesson, kind) => lesson.questions.filter((question) => question.type === kind).length;
    for (const lesson of LESSONS) {
      assert.equal(count(lesson, 'fill'), 1, `${lesson.id} fill`);
      assert.equal(count(lesson, 'fix'), lesson.id === 'l09' ? 0 : 1, `${lesson.id} fix`);
      assert.equal(count(lesson, 'drag'), ['l01', 'l03', 'l06', 'l12', 'l13'].includes(lesson.id) ? 1 : 0, `${lesson.id} drag`);
    }
  });

  test('the missions of l13 hold 11 steps and those of l20 17', () => {
    const steps = (id) => missionsOf(findLesson(id)).reduce((sum, mission) => sum + mission.steps.length, 0);
    assert.deepEqual([steps('l13'), steps('l20')], [11, 17]);
  });
});

// A fix question with a list of alternatives in its place, after the model answer.
function withAlternatives(question, fixAlternatives) {
  const { fixHint, explanation, ...rest } = question;
  return { ...rest, fixAlternatives, fixHint, explanation };
}

describe('broken copies of l01 are reported with their field', () => {
  const cases = [
    ['odd backticks in prose', (l) => { l.steps[1] = 'افتح واغلق قوسا دائريا `()'; }, 'steps[1]', /odd number of backticks/],
    ['odd backticks in an explanation', (l) => { l.questions[0].explanation += '`'; }, 'questions[0].explanation', /backticks/],
    ['a tab in code', (l) => { l.codeExample = 'اطبع("أ")\n\tاطبع("ب")\nاطبع("ج")'; }, 'codeExample', /tab/],
    ['a carriage return in code', (l) => { l.questions[7].fixAnswer = 'اطبع("مرحبا")\r\n'; }, 'questions[7].fixAnswer', /carriage return/],
    ['diacritics in code', (l) => { l.sections[4].text = 'اطبَع("النص")'; }, 'sections[4].text', /diacritics/],
    ['an indent of two spaces', (l) => { l.questions[4].qCode = 'اطبع("أ")\n  اطبع("ب")'; }, 'questions[4].qCode', /indented by 2/],
    ['a wrong kind order', (l) => { [l.questions[0], l.questions[3]] = [l.questions[3], l.questions[0]]; }, 'questions', /kinds in order/],
    ['a check refusing its answer', (l) => { l.questions[5].check = (typed) => typed === "'مرحبا'"; }, 'questions[5].check', /does not accept its expectedFill/],
    ['a check that throws', (l) => { l.questions[5].check = () => { throw new Error('x'); }; }, 'questions[5].check', /an error/],
    ['fields out of order', (l) => { const { desc, ...rest } = l; Object.keys(l).forEach((k) => delete l[k]); Object.assign(l, rest, { desc }); }, 'fields', /expected id, bankId/],
    ['a metadata value off the table', (l) => { l.points = 11; }, 'points', /expected 10/],
    ['a markup sign in a title', (l) => { l.tasks[0].title = 'المهمة ١: <b>'; }, 'tasks[0].title', /"<" or "&"/],
    ['a second intro', (l) => { l.sections[2].type = 'intro'; }, 'sections[2].type', /a second intro/],
    ['a heading standing last', (l) => { l.sections.push({ type: 'heading', text: '📌 أخير:' }); }, 'sections[13].type', /stands last/],
    ['a heading without its emoji', (l) => { l.sections[1].text = 'ما هو أمر الطباعة؟'; }, 'sections[1].text', /must open with/],
    ['a bullet with its mark', (l) => { l.sections[10].text = '• نسيان القوسين'; }, 'sections[10].text', /leading "•"/],
    ['a code section of twelve lines', (l) => { l.sections[4].text = Array(12).fill('اطبع()').join('\n'); }, 'sections[4].text', /12 lines/],
    ['a model program of two lines', (l) => { l.codeExample = 'اطبع(1)\nاطبع(2)'; }, 'codeExample', /2 lines/],
    ['a missing false label', (l) => { delete l.questions[0].falseLabel; l.questions[0].explanation = 'x'; }, 'questions[0].falseLabel', /non-empty text/],
    ['three options', (l) => { l.questions[4].options.pop(); }, 'questions[4].options', /expected 4 options/],
    ['an answer beyond the options', (l) => { l.questions[8].answer = 4; }, 'questions[8].answer', /no position/],
    ['qCode with optionsCode', (l) => { l.questions[3] = { type: 'mcq', q: 'x', qCode: 'اطبع(1)', ...Object.fromEntries(Object.entries(l.questions[3]).slice(2)) }; }, 'questions[3].qCode', /no qCode/],
    ['a placeholder unlike the model answer', (l) => { l.questions[5].placeholder = 'مرحبا'; }, 'questions[5].placeholder', /must equal/],
    ['a fill index off the blank', (l) => { l.questions[5].fillIndex = 0; }, 'questions[5].fillIndex', /expected 1/],
    ['fragments unlike the answer', (l) => { l.questions[6].fragments = ['(', 'اطبع', '"مرحبا"', ')']; }, 'questions[6].answer', /same order/],
    ['a question without its explanation', (l) => { l.questions[9].explanation = ''; }, 'questions[9].explanation', /non-empty text/],
    ['a mission step fewer', (l) => { l.tasks[2].steps.pop(); }, 'tasks', /steps per mission \[5,5,4\]/],
    ['an empty list of fix alternatives', (l) => { l.questions[7] = withAlternatives(l.questions[7], []); }, 'questions[7].fixAlternatives', /non-empty list/],
    ['a fix alternative with a tab', (l) => { l.questions[7] = withAlternatives(l.questions[7], ['إذا 1:\n\tاطبع(1)']); }, 'questions[7].fixAlternatives[0]', /tab/],
    ['fix alternatives out of place', (l) => { l.questions[7] = { ...l.questions[7], fixAlternatives: ["اطبع('مرحبا')"] }; }, 'questions[7]', /expected type, q, bugCodeText, fixAnswer, fixAlternatives, fixHint/],
    ['a section type miscounted', (l) => { l.sections[12].type = 'text'; }, 'sections', /counts/],
  ];
  for (const [name, breakIt, field, message] of cases) {
    test(name, () => {
      const broken = copy(l01);
      breakIt(broken);
      const faults = validateLesson(broken);
      assert.ok(
        faults.some((fault) => fault.lesson === 'l01' && fault.field === field && message.test(fault.message)),
        `expected a fault at ${field}; got:\n${faults.map(formatFault).join('\n')}`,
      );
    });
  }

  test('a backtick in a plain field of a later lesson is reported, l01 keeps its own', () => {
    const l02 = findLesson('l02');
    const cases = [
      ['tasks[0].title', (l) => { l.tasks[0].title = 'المهمة ١: اطبع `100`'; }],
      ['questions[0].q', (l) => { l.questions[0].q = 'هل يعمل `اطبع(100)`؟'; }],
      ['questions[0].trueLabel', (l) => { l.questions[0].trueLabel = 'نعم، يطبع `100`'; }],
      ['questions[3].options[1]', (l) => { l.questions[3].options[1] = '`العدد: 42`'; }],
      ['questions[7].fixHint', (l) => { l.questions[7].fixHint = 'ضع فاصلة `,`'; }],
    ];
    for (const [field, breakIt] of cases) {
      const broken = copy(l02);
      breakIt(broken);
      const faults = validateLesson(broken);
      assert.ok(faults.some((fault) => fault.field === field && /backtick/.test(fault.message)), `${field}: ${faults.map(formatFault).join('; ')}`);
    }
    assert.ok(l01.questions[7].fixHint.includes('`'));
    assert.deepEqual(validateLesson(l01).map(formatFault), []);
  });

  test('wrong code offered by a question keeps no indentation rule', () => {
    const lesson = copy(l01);
    lesson.questions[7].bugCodeText = '  اطبع "مرحبا")';
    lesson.questions[1].qCode = ' اطبع "مرحبا"';
    lesson.questions[3].optionsCode[0] = '   اطبع مرحبا';
    assert.deepEqual(validateLesson(lesson).map(formatFault), []);
  });

  test('a catalogue out of course order, or with a lesson lacking its rules, is reported', () => {
    const faults = validateCatalogue({ LESSONS: [{ ...l01, id: 'l02' }], LESSON_SUMMARIES: {}, LESSON_RULES: { l01: LESSON_RULES.l01 } });
    const fields = faults.map((fault) => `${fault.lesson} ${fault.field}`);
    for (const expected of ['catalogue LESSONS[0]', 'l02 summary', 'l02 rules', 'catalogue LESSON_RULES']) {
      assert.ok(fields.includes(expected), `${expected} in ${fields.join('; ')}`);
    }
  });

  test('rule tables: keys in step order, one known form, a run at the end of each mission', () => {
    const rules = LESSON_RULES.l01;
    const cases = [
      [[rules[1], rules[0], ...rules.slice(2)], 'rules', /keys m0-s1, m0-s0/],
      [rules.slice(0, 14), 'rules', /keys/],
      [rules.map((rule, i) => (i === 4 ? { key: 'm0-s4', line: 0, all: [/x/] } : rule)), 'rules[4]', /needs 'run'/],
      [rules.map((rule, i) => (i === 0 ? { key: 'm0-s0', all: [/اطبع/g] } : rule)), 'rules[0].all[0]', /flags/],
      [rules.map((rule, i) => (i === 0 ? { key: 'm0-s0', all: [/a/], any: [/b/] } : rule)), 'rules[0]', /exactly one of all and any/],
      [rules.map((rule, i) => (i === 0 ? { key: 'm0-s0', all: [{ pattern: /a/, atLeast: 0 }] } : rule)), 'rules[0].all[0]', /atLeast/],
      [rules.map((rule, i) => (i === 0 ? { key: 'm0-s0', all: ['ran'] } : rule)), 'rules[0].all[0]', /unknown rule part/],
    ];
    for (const [table, field, message] of cases) {
      const faults = validateRules(l01, table);
      assert.ok(faults.some((fault) => fault.field === field && message.test(fault.message)), `${field}: ${faults.map(formatFault).join('\n')}`);
    }
  });
});

describe('record readings', () => {
  test('missions: records as they stand, a flat list or nothing as one mission, titles by position', () => {
    assert.deepEqual(missionsOf(l01).map((mission) => mission.steps.length), [5, 5, 5]);
    assert.deepEqual(missionsOf({ tasks: ['أ', 'ب'] }), [{ title: 'المهمة ١', steps: ['أ', 'ب'] }]);
    assert.deepEqual(missionsOf({ tasks: [] }), [{ title: 'المهمة ١', steps: [] }]);
    assert.deepEqual(missionsOf({}), [{ title: 'المهمة ١', steps: [] }]);
    const tasks = [{ steps: ['أ'] }, ['x'], { title: 'عنوان' }, ...Array(9).fill({ steps: [] })];
    const missions = missionsOf({ tasks });
    assert.deepEqual(missions.slice(0, 3), [
      { title: 'المهمة ١', steps: ['أ'] }, { title: 'المهمة ٢', steps: [] }, { title: 'عنوان', steps: [] },
    ]);
    assert.equal(missions[9].title, 'المهمة ١٠');
    assert.equal(missions[11].title, 'المهمة 12', 'after ten in Western digits, as the lessons list numbers its cards');
  });

  test('step texts: the text itself or a record\'s text', () => {
    assert.equal(stepText('اكتب'), 'اكتب');
    assert.equal(stepText({ id: 'x', text: 'اكتب' }), 'اكتب');
    assert.equal(stepText({ id: 'x' }), '');
    assert.equal(stepText(null), '');
  });
});

// A minimal reading of the l01 rule form (line, all of patterns and 'run'), enough to show
// that the patterns accept and refuse the lines the missions mean.
function holds(rule, code, run) {
  const line = (code.split('\n')[rule.line] ?? '').trim();
  return rule.all.every((part) => (part === 'run' ? run : part.test(line)));
}
const stepsHolding = (code, mission, run) => LESSON_RULES.l01
  .filter((rule) => rule.key.startsWith(`m${mission}-`))
  .map((rule) => (holds(rule, code, run) ? 1 : 0))
  .join('');

test('l01 rule patterns: each mission looks at its own line', () => {
  const cases = [
    // [code, mission, run, steps 1-5 holding]
    ['اطبع("مرحبا")', 0, false, '11110'],
    ['اطبع("مرحبا")', 0, true, '11111'],
    ['   اطبع ( "مرحبا" )  ', 0, true, '11111'],
    ["اطبع('مرحبا\")", 0, false, '11110'],
    ['x = اطبع("مرحبا")', 0, false, '01110'],
    ['اطبع()', 0, false, '11000'],
    ['اطبع', 0, false, '10000'],
    ['اطبع("سلام")', 0, false, '11100'],
    ['اطبع("زملورا")', 1, false, '00000'],
    ['اطبع("مرحبا")\nاطبع("زملورا")', 1, true, '11111'],
    ['اطبع("مرحبا")\nاطبع("زملورا")\nاطبع("البرمجة بالعربي")', 2, true, '11111'],
    ['اطبع("مرحبا")\nاطبع("زملورا")\nاطبع("البرمجة  بالعربي")', 2, false, '11100'],
  ];
  for (const [code, mission, run, expected] of cases) assert.equal(stepsHolding(code, mission, run), expected, `${code} m${mission} ${run}`);
});
