// Checks lesson records against the rules every built-in lesson keeps: field order, the three
// kinds of text, the shape of the theory, the counts and titles of the course table, the
// fields of each kind of question, the step rule tables and the lessons' test data. Every
// check returns a list of faults { lesson, field, message }; an empty list means sound.
import { isDeepStrictEqual } from 'node:util';
import { arabicDiacriticsPattern } from '../../web/src/language/keyword-table.js';
import { missionsOf } from '../../web/src/learning/lesson-records.js';
import { stepKeyFor } from '../../web/src/learning/missions/step-key.js';
import { COURSE_TABLE, HEADING_EMOJI, HEADING_EMOJI_COUNTS, courseRow } from './catalogue-table.mjs';

export const LESSON_FIELDS = [
  'id', 'bankId', 'title', 'icon', 'points', 'minutes', 'level', 'desc', 'sections', 'codeExample', 'steps', 'tasks',
  'taskHint', 'questions',
];
const SECTION_TYPES = ['intro', 'heading', 'text', 'code', 'bullet'];
const CODE_EXAMPLE_LINES = [3, 15];
const CODE_SECTION_LINES = [1, 11];
const MCQ_OPTIONS = 4;

// The fields of each kind of question, in order; qCode and fixAlternatives are optional, an
// mcq has options or optionsCode.
function questionFields(question) {
  const qCode = Object.hasOwn(question, 'qCode') ? ['qCode'] : [];
  const alternatives = Object.hasOwn(question, 'fixAlternatives') ? ['fixAlternatives'] : [];
  switch (question.type) {
    case 'tf': return ['type', 'q', ...qCode, 'answer', 'trueLabel', 'falseLabel', 'explanation'];
    case 'mcq': return ['type', 'q', ...qCode, Object.hasOwn(question, 'optionsCode') ? 'optionsCode' : 'options', 'answer', 'explanation'];
    case 'fill': return ['type', 'q', 'codeParts', 'fillIndex', 'placeholder', 'expectedFill', 'check', 'explanation'];
    case 'fix': return ['type', 'q', 'bugCodeText', 'fixAnswer', ...alternatives, 'fixHint', 'explanation'];
    case 'drag': return ['type', 'q', 'fragments', 'answer', 'explanation'];
    default: return null;
  }
}

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const show = (value) => JSON.stringify(value);
const lineCount = (text) => text.split('\n').length;

export function formatFault({ lesson, field, message }) {
  return `${lesson} ${field}: ${message}`;
}

function collector(lessonId) {
  const faults = [];
  const fault = (field, message) => faults.push({ lesson: lessonId, field, message });
  return { faults, fault };
}

// Text checks, shared by the lesson checks below. backticksShown: the lesson's plain texts
// show backticks as written, so they must hold none (l01 keeps its fixed texts as they are).
function textChecks(fault, { backticksShown = false } = {}) {
  const isText = (field, value) => {
    if (typeof value === 'string' && value !== '') return true;
    fault(field, `expected a non-empty text, found ${show(value)}`);
    return false;
  };
  return {
    isText,
    prose(field, value) {
      if (!isText(field, value)) return;
      const ticks = value.split('`').length - 1;
      if (ticks % 2 !== 0) fault(field, `odd number of backticks (${ticks})`);
    },
    plain(field, value, { markup = false } = {}) {
      if (!isText(field, value)) return;
      if (markup && /[<&]/.test(value)) fault(field, 'holds "<" or "&"');
      if (backticksShown && value.includes('`')) fault(field, 'holds a backtick, which the learner would see');
    },
    // wrong: code the question offers as wrong keeps no indentation rule. startsLine: the
    // text's first line opens a line of the program (a piece inside a line does not).
    code(field, value, { wrong = false, startsLine = true, allowEmpty = false } = {}) {
      if (typeof value !== 'string' || (value === '' && !allowEmpty)) {
        fault(field, `expected code text, found ${show(value)}`);
        return;
      }
      if (value.includes('\r')) fault(field, 'holds a carriage return');
      if (value.includes('\t')) fault(field, 'holds a tab');
      if (new RegExp(arabicDiacriticsPattern.source).test(value)) fault(field, 'holds Arabic diacritics');
      if (wrong) return;
      value.split('\n').forEach((line, index) => {
        if ((index === 0 && !startsLine) || line.trim() === '') return;
        const indent = line.length - line.trimStart().length;
        if (indent % 4 !== 0) fault(field, `line ${index + 1} is indented by ${indent} spaces, not a multiple of four`);
      });
    },
  };
}

function checkSections(sections, fault, text) {
  if (!Array.isArray(sections) || sections.length === 0) {
    fault('sections', 'expected a non-empty list');
    return;
  }
  if (sections[0]?.type !== 'intro') fault('sections[0]', 'the first section must be the intro');
  sections.forEach((section, i) => {
    const field = `sections[${i}]`;
    if (!isRecord(section) || !isDeepStrictEqual(Object.keys(section), ['type', 'text'])) {
      fault(field, `expected the fields type, text; found ${show(isRecord(section) ? Object.keys(section) : section)}`);
      return;
    }
    const { type } = section;
    if (!SECTION_TYPES.includes(type)) fault(`${field}.type`, `unknown type ${show(type)}`);
    if (type === 'intro' && i > 0) fault(`${field}.type`, 'a second intro');
    if (i === 1 && type !== 'heading') fault(`${field}.type`, 'the intro must be followed by a heading');
    if (type === 'heading') {
      const next = sections[i + 1];
      if (!next) fault(`${field}.type`, 'a heading stands last');
      else if (next.type === 'heading') fault(`${field}.type`, 'a heading with nothing under it');
      if (typeof section.text === 'string' && !HEADING_EMOJI.some((emoji) => section.text.startsWith(`${emoji} `))) {
        fault(`${field}.text`, `a heading must open with one of ${HEADING_EMOJI.join(' ')} and a blank`);
      }
    }
    if (type === 'code') {
      text.code(`${field}.text`, section.text);
      if (typeof section.text === 'string') {
        const lines = lineCount(section.text);
        if (lines < CODE_SECTION_LINES[0] || lines > CODE_SECTION_LINES[1]) fault(`${field}.text`, `${lines} lines of code, expected 1 to 11`);
      }
    } else {
      text.prose(`${field}.text`, section.text);
    }
    if (type === 'bullet' && typeof section.text === 'string' && section.text.startsWith('•')) {
      fault(`${field}.text`, 'a bullet is written without a leading "•"');
    }
  });
}

function checkTasks(tasks, row, fault, text) {
  if (!Array.isArray(tasks) || tasks.length === 0) {
    fault('tasks', 'expected a non-empty list of missions');
    return;
  }
  tasks.forEach((task, m) => {
    const field = `tasks[${m}]`;
    if (!isRecord(task) || !isDeepStrictEqual(Object.keys(task), ['title', 'steps'])) {
      fault(field, `expected the fields title, steps; found ${show(isRecord(task) ? Object.keys(task) : task)}`);
      return;
    }
    text.plain(`${field}.title`, task.title, { markup: true });
    if (row && row.missionTitles[m] !== undefined && task.title !== row.missionTitles[m]) {
      fault(`${field}.title`, `expected ${show(row.missionTitles[m])}, found ${show(task.title)}`);
    }
    if (!Array.isArray(task.steps)) {
      fault(`${field}.steps`, 'expected a list');
      return;
    }
    task.steps.forEach((step, s) => text.prose(`${field}.steps[${s}]`, step));
  });
  if (row) {
    const counts = tasks.map((task) => (Array.isArray(task?.steps) ? task.steps.length : null));
    if (!isDeepStrictEqual(counts, row.missionSteps)) {
      fault('tasks', `steps per mission ${show(counts)}, expected ${show(row.missionSteps)}`);
    }
  }
}

function checkQuestion(question, i, fault, text) {
  const field = `questions[${i}]`;
  if (!isRecord(question)) {
    fault(field, `expected a record, found ${show(question)}`);
    return;
  }
  const fields = questionFields(question);
  if (!fields) {
    fault(`${field}.type`, `unknown kind ${show(question.type)}`);
    return;
  }
  if (!isDeepStrictEqual(Object.keys(question), fields)) {
    fault(field, `fields ${Object.keys(question).join(', ')}; expected ${fields.join(', ')}`);
  }
  text.plain(`${field}.q`, question.q);
  text.prose(`${field}.explanation`, question.explanation);
  const f = (name) => `${field}.${name}`;
  switch (question.type) {
    case 'tf':
      if (typeof question.answer !== 'boolean') fault(f('answer'), 'expected true or false');
      text.plain(f('trueLabel'), question.trueLabel);
      text.plain(f('falseLabel'), question.falseLabel);
      if (Object.hasOwn(question, 'qCode')) text.code(f('qCode'), question.qCode, { wrong: question.answer === false });
      break;
    case 'mcq': {
      const hasOptions = Object.hasOwn(question, 'options');
      const hasCode = Object.hasOwn(question, 'optionsCode');
      if (hasOptions === hasCode) fault(field, 'needs exactly one of options and optionsCode');
      if (hasCode && Object.hasOwn(question, 'qCode')) fault(f('qCode'), 'a question with optionsCode has no qCode');
      if (Object.hasOwn(question, 'qCode')) text.code(f('qCode'), question.qCode);
      const name = hasCode ? 'optionsCode' : 'options';
      const list = question[name];
      if (!Array.isArray(list) || list.length !== MCQ_OPTIONS) {
        fault(f(name), `expected ${MCQ_OPTIONS} options, found ${show(list)}`);
      } else {
        list.forEach((option, k) => {
          if (hasCode) text.code(`${f(name)}[${k}]`, option, { wrong: k !== question.answer });
          else text.plain(`${f(name)}[${k}]`, option);
        });
      }
      const count = Array.isArray(list) ? list.length : 0;
      if (!Number.isInteger(question.answer) || question.answer < 0 || question.answer >= count) {
        fault(f('answer'), `${show(question.answer)} is no position in the options`);
      }
      break;
    }
    case 'fill': {
      const parts = question.codeParts;
      if (!Array.isArray(parts) || parts.length < 1 || parts.length > 2) {
        fault(f('codeParts'), `expected one or two parts, found ${show(parts)}`);
        break;
      }
      parts.forEach((part, k) => text.code(`${f('codeParts')}[${k}]`, part, { startsLine: k === 0, allowEmpty: k === 0 }));
      const blankOpens = parts[0] === '';
      if (question.fillIndex !== (blankOpens ? 0 : 1)) {
        fault(f('fillIndex'), `${show(question.fillIndex)}, expected ${blankOpens ? 0 : 1}`);
      }
      text.code(f('expectedFill'), question.expectedFill, { startsLine: blankOpens });
      if (question.placeholder !== question.expectedFill) fault(f('placeholder'), 'must equal expectedFill');
      if (typeof question.check !== 'function') {
        fault(f('check'), 'expected a function');
        break;
      }
      for (const name of ['expectedFill', 'placeholder']) {
        let accepted;
        try {
          accepted = question.check(String(question[name]).trim());
        } catch (error) {
          accepted = `an error: ${error.message}`;
        }
        if (accepted !== true) fault(f('check'), `does not accept its ${name} ${show(question[name])} (gave ${show(accepted)})`);
      }
      break;
    }
    case 'fix':
      text.code(f('bugCodeText'), question.bugCodeText, { wrong: true });
      text.code(f('fixAnswer'), question.fixAnswer);
      text.plain(f('fixHint'), question.fixHint);
      if (typeof question.bugCodeText === 'string' && question.bugCodeText.trim() === String(question.fixAnswer).trim()) {
        fault(f('bugCodeText'), 'equals the fixAnswer');
      }
      if (Object.hasOwn(question, 'fixAlternatives')) {
        const alternatives = question.fixAlternatives;
        if (!Array.isArray(alternatives) || alternatives.length === 0) fault(f('fixAlternatives'), 'expected a non-empty list of programs');
        else alternatives.forEach((program, k) => text.code(`${f('fixAlternatives')}[${k}]`, program));
      }
      break;
    case 'drag':
      if (!Array.isArray(question.fragments) || question.fragments.length === 0) {
        fault(f('fragments'), 'expected a non-empty list');
        break;
      }
      question.fragments.forEach((piece, k) => text.code(`${f('fragments')}[${k}]`, piece, { startsLine: k === 0 }));
      if (!isDeepStrictEqual(question.fragments, question.answer)) fault(f('answer'), 'must hold the fragments in the same order');
      break;
    default:
  }
}

// One lesson record against the rules and its row of the course table.
export function validateLesson(lesson, row = courseRow(lesson?.id)) {
  const { faults, fault } = collector(isRecord(lesson) && typeof lesson.id === 'string' ? lesson.id : '?');
  if (!isRecord(lesson)) {
    fault('lesson', 'not a record');
    return faults;
  }
  const text = textChecks(fault, { backticksShown: lesson.id !== 'l01' });
  if (!isDeepStrictEqual(Object.keys(lesson), LESSON_FIELDS)) {
    fault('fields', `${Object.keys(lesson).join(', ')}; expected ${LESSON_FIELDS.join(', ')}`);
  }
  if (!row) {
    fault('id', `${show(lesson.id)} is no lesson of the course`);
  } else {
    for (const name of ['id', 'bankId', 'title', 'icon', 'points', 'minutes', 'level']) {
      if (lesson[name] !== row[name]) fault(name, `expected ${show(row[name])}, found ${show(lesson[name])}`);
    }
  }
  text.plain('title', lesson.title, { markup: true });
  text.plain('icon', lesson.icon, { markup: true });
  text.prose('desc', lesson.desc);
  checkSections(lesson.sections, fault, text);
  if (row && Array.isArray(lesson.sections)) {
    const counts = Object.fromEntries(SECTION_TYPES.map((type) => [type, lesson.sections.filter((s) => s?.type === type).length]));
    if (!isDeepStrictEqual(counts, row.sections)) fault('sections', `counts ${show(counts)}, expected ${show(row.sections)}`);
  }
  text.code('codeExample', lesson.codeExample);
  if (typeof lesson.codeExample === 'string') {
    const lines = lineCount(lesson.codeExample);
    if (lines < CODE_EXAMPLE_LINES[0] || lines > CODE_EXAMPLE_LINES[1]) fault('codeExample', `${lines} lines, expected 3 to 15`);
  }
  if (!Array.isArray(lesson.steps)) fault('steps', 'expected a list');
  else {
    lesson.steps.forEach((step, i) => text.prose(`steps[${i}]`, step));
    if (row && lesson.steps.length !== row.lessonSteps) fault('steps', `${lesson.steps.length} steps, expected ${row.lessonSteps}`);
  }
  checkTasks(lesson.tasks, row, fault, text);
  text.prose('taskHint', lesson.taskHint);
  if (!Array.isArray(lesson.questions)) fault('questions', 'expected a list');
  else {
    lesson.questions.forEach((question, i) => checkQuestion(question, i, fault, text));
    const kinds = lesson.questions.map((question) => question?.type);
    if (row && !isDeepStrictEqual(kinds, row.questionKinds)) {
      fault('questions', `kinds in order ${kinds.join(', ')}; expected ${row.questionKinds.join(', ')}`);
    }
  }
  return faults;
}

function checkRulePart(part, field, fault) {
  if (part === 'run') return;
  if (part instanceof RegExp) {
    if (/[ugvy]/.test(part.flags)) fault(field, `pattern ${part} takes none of the flags u, g, v, y`);
    return;
  }
  if (isRecord(part) && Object.hasOwn(part, 'pattern')) {
    if (!(part.pattern instanceof RegExp)) fault(field, 'a count needs a pattern');
    else checkRulePart(part.pattern, field, fault);
    if (!Number.isInteger(part.atLeast) || part.atLeast < 1) fault(field, `atLeast ${show(part.atLeast)} is no whole number above 0`);
    return;
  }
  if (isRecord(part) && (Object.hasOwn(part, 'all') || Object.hasOwn(part, 'any'))) {
    checkRuleChain(part, field, fault);
    return;
  }
  if (isRecord(part) && Object.hasOwn(part, 'written')) {
    checkRulePart(part.written, `${field}.written`, fault);
    return;
  }
  fault(field, `unknown rule part ${show(part)}`);
}

function checkRuleChain(rule, field, fault) {
  const hasAll = Object.hasOwn(rule, 'all');
  if (hasAll === Object.hasOwn(rule, 'any')) {
    fault(field, 'needs exactly one of all and any');
    return;
  }
  const name = hasAll ? 'all' : 'any';
  const parts = rule[name];
  if (!Array.isArray(parts) || parts.length === 0) {
    fault(`${field}.${name}`, 'expected a non-empty list');
    return;
  }
  parts.forEach((part, i) => checkRulePart(part, `${field}.${name}[${i}]`, fault));
}

// A lesson's rule table: one rule per mission step, keys the step keys in order, and the last
// step of every mission waiting for a clean run.
export function validateRules(lesson, rules) {
  const { faults, fault } = collector(lesson?.id ?? '?');
  if (!Array.isArray(rules)) {
    fault('rules', 'expected a list of rules');
    return faults;
  }
  const missions = missionsOf(lesson);
  const expected = missions.flatMap((mission, m) => mission.steps.map((step, s) => stepKeyFor(step, m, s)));
  const keys = rules.map((rule) => rule?.key);
  if (!isDeepStrictEqual(keys, expected)) {
    fault('rules', `keys ${keys.join(', ')}; expected ${expected.join(', ')}`);
  }
  const lastKeys = new Set(missions.map((mission, m) => (mission.steps.length ? stepKeyFor(mission.steps.at(-1), m, mission.steps.length - 1) : null)));
  rules.forEach((rule, i) => {
    const field = `rules[${i}]`;
    if (!isRecord(rule)) {
      fault(field, `expected a record, found ${show(rule)}`);
      return;
    }
    const extra = Object.keys(rule).filter((name) => !['key', 'line', 'all', 'any'].includes(name));
    if (extra.length) fault(field, `unknown members ${extra.join(', ')}`);
    if (Object.hasOwn(rule, 'line') && (!Number.isInteger(rule.line) || rule.line < 0)) fault(`${field}.line`, 'expected a line index');
    checkRuleChain(rule, field, fault);
    if (lastKeys.has(rule.key) && !(Array.isArray(rule.all) && rule.all.includes('run'))) {
      fault(field, `${rule.key} ends its mission and needs 'run' in all`);
    }
  });
  return faults;
}

// A lesson's test facts (test-facts.mjs in its folder) against the lesson it describes.
export function validateTestData(lesson, data) {
  const { faults, fault } = collector(lesson?.id ?? '?');
  if (!isRecord(data)) {
    fault('test data', 'missing');
    return faults;
  }
  const run = (field, value) => {
    if (!isRecord(value)) return fault(field, 'expected { input, stdout }');
    if (!Array.isArray(value.input) || !value.input.every((answer) => typeof answer === 'string')) fault(`${field}.input`, 'expected a list of texts');
    if (typeof value.stdout !== 'string') fault(`${field}.stdout`, 'expected the exact output');
    return undefined;
  };
  run('test data codeExample', data.codeExample);
  const sections = isRecord(data.sections) ? data.sections : {};
  for (const [index, value] of Object.entries(sections)) {
    if (lesson.sections?.[index]?.type !== 'code') fault(`test data sections[${index}]`, 'is no code section');
    run(`test data sections[${index}]`, value);
  }
  const fixIndices = (lesson.questions ?? []).flatMap((question, i) => (question?.type === 'fix' ? [String(i)] : []));
  const fixAnswers = isRecord(data.fixAnswers) ? data.fixAnswers : {};
  if (!isDeepStrictEqual(Object.keys(fixAnswers), fixIndices)) {
    fault('test data fixAnswers', `questions ${Object.keys(fixAnswers).join(', ')}; expected ${fixIndices.join(', ')}`);
  }
  for (const [index, value] of Object.entries(fixAnswers)) run(`test data fixAnswers[${index}]`, value);
  (Array.isArray(data.questions) ? data.questions : []).forEach((fact, i) => {
    const field = `test data questions[${i}]`;
    const question = lesson.questions?.[fact?.question];
    if (!question) return fault(field, `${show(fact?.question)} is no question`);
    if (Object.hasOwn(fact, 'option') && !(Array.isArray(question.optionsCode) && question.optionsCode[fact.option] !== undefined)) {
      fault(field, `option ${show(fact.option)} is no code option`);
    }
    if (!Object.hasOwn(fact, 'option') && !Object.hasOwn(fact, 'code') && typeof question.qCode !== 'string') {
      fault(field, 'the question has no qCode to run');
    }
    if (fact.decides === 'option' && !(question.type === 'mcq' && Array.isArray(question.options) && typeof fact.stdout === 'string')) {
      fault(field, "decides 'option' needs an mcq with options and a stdout");
    }
    if (fact.decides === 'answer' && !(question.type === 'tf' && typeof fact.ok === 'boolean')) {
      fault(field, "decides 'answer' needs a tf question and ok");
    }
    if (fact.decides !== undefined && !['option', 'answer'].includes(fact.decides)) fault(field, `unknown decides ${show(fact.decides)}`);
    return undefined;
  });
  // Programs a warning of the lesson says stop with an error.
  (Array.isArray(data.mistakes) ? data.mistakes : []).forEach((entry, i) => {
    const field = `test data mistakes[${i}]`;
    if (!['bullet', 'text'].includes(lesson.sections?.[entry?.section]?.type)) fault(field, `${show(entry?.section)} is no bullet or text section`);
    if (typeof entry?.code !== 'string' || entry.code === '') fault(field, 'expected the code of the mistake');
  });
  // Answers a learner might give to a fill, fix or put-in-order question, with the judge's verdict.
  (Array.isArray(data.answers) ? data.answers : []).forEach((entry, i) => {
    const field = `test data answers[${i}]`;
    const question = lesson.questions?.[entry?.question];
    if (!question) return fault(field, `${show(entry?.question)} is no question`);
    if (typeof entry.right !== 'boolean') fault(field, 'expected right: true or false');
    if (question.type === 'fill' && typeof entry.typed !== 'string') fault(field, 'a fill answer needs the typed text');
    else if (question.type === 'fix' && (typeof entry.code !== 'string' || entry.code === '')) fault(field, 'a fix answer needs the code');
    else if (question.type === 'drag' && !(Array.isArray(entry.order) && entry.order.length === question.answer.length)) {
      fault(field, `a put-in-order answer needs an order of ${question.answer.length} pieces`);
    } else if (!['fill', 'fix', 'drag'].includes(question.type)) fault(field, 'answers are given for fill, fix and put-in-order questions only');
    return undefined;
  });
  const missions = missionsOf(lesson);
  const given = Array.isArray(data.missions) ? data.missions : [];
  if (given.length !== missions.length) fault('test data missions', `${given.length} entries, expected ${missions.length}`);
  given.forEach((entry, m) => {
    const field = `test data missions[${m}]`;
    if (typeof entry?.add !== 'string' || entry.add === '') fault(`${field}.add`, 'expected the text added');
    if (entry?.input !== undefined && !Array.isArray(entry.input)) fault(`${field}.input`, 'expected a list');
    const keys = (missions[m]?.steps ?? []).map((step, s) => stepKeyFor(step, m, s));
    // Learners' own programs, each written alone: at least one alone and one in another style.
    const learners = Array.isArray(entry?.learners) ? entry.learners : [];
    if (learners.length < 2) fault(`${field}.learners`, 'expected at least two programs of learners');
    learners.forEach((program, i) => {
      if (typeof program?.code !== 'string' || program.code === '') fault(`${field}.learners[${i}].code`, 'expected the program');
      if (program?.input !== undefined && !Array.isArray(program.input)) fault(`${field}.learners[${i}].input`, 'expected a list');
    });
    const misses = Array.isArray(entry?.misses) ? entry.misses : [];
    if (misses.length === 0) fault(`${field}.misses`, 'expected at least one counter-example');
    misses.forEach((miss, i) => {
      if (!isRecord(miss) || !keys.includes(miss.key) || typeof miss.code !== 'string') {
        fault(`${field}.misses[${i}]`, `expected { key, code } with a key among ${keys.join(', ')}`);
      }
    });
  });
  return faults;
}

// The whole course's headings share the marks as the course gives them.
export function checkHeadingShare(lessons) {
  const { faults, fault } = collector('catalogue');
  const counts = Object.fromEntries(HEADING_EMOJI.map((emoji) => [emoji, 0]));
  for (const lesson of lessons) {
    for (const section of Array.isArray(lesson?.sections) ? lesson.sections : []) {
      if (section?.type !== 'heading' || typeof section.text !== 'string') continue;
      const emoji = HEADING_EMOJI.find((mark) => section.text.startsWith(`${mark} `));
      if (emoji) counts[emoji] += 1;
    }
  }
  if (!isDeepStrictEqual(counts, HEADING_EMOJI_COUNTS)) {
    fault('headings', `marks ${show(counts)}, expected ${show(HEADING_EMOJI_COUNTS)}`);
  }
  return faults;
}

// The catalogue module's exports: the list is the course's first lessons in order, and every
// lesson present is sound, with its summary and its rule table.
export function validateCatalogue({ LESSONS, LESSON_SUMMARIES, LESSON_RULES }) {
  const { faults, fault } = collector('catalogue');
  if (!Array.isArray(LESSONS) || LESSONS.length === 0) {
    fault('LESSONS', 'expected a non-empty list');
    return faults;
  }
  if (LESSONS.length > COURSE_TABLE.length) fault('LESSONS', `${LESSONS.length} lessons, the course has ${COURSE_TABLE.length}`);
  LESSONS.forEach((lesson, i) => {
    const row = COURSE_TABLE[i];
    if (row && lesson?.id !== row.id) fault(`LESSONS[${i}]`, `expected ${row.id} at this position, found ${show(lesson?.id)}`);
    faults.push(...validateLesson(lesson, row));
    const id = lesson?.id;
    const { faults: own, fault: lessonFault } = collector(id ?? '?');
    const summary = LESSON_SUMMARIES?.[id];
    if (typeof summary !== 'string' || summary === '') lessonFault('summary', 'missing');
    else if ((summary.split('`').length - 1) % 2 !== 0) lessonFault('summary', 'odd number of backticks');
    if (!LESSON_RULES || !Object.hasOwn(LESSON_RULES, id)) lessonFault('rules', 'missing');
    faults.push(...own);
    if (LESSON_RULES && Object.hasOwn(LESSON_RULES, id)) faults.push(...validateRules(lesson, LESSON_RULES[id]));
  });
  if (LESSONS.length === COURSE_TABLE.length) faults.push(...checkHeadingShare(LESSONS));
  const ids = LESSONS.map((lesson) => lesson?.id);
  for (const [name, table] of [['LESSON_SUMMARIES', LESSON_SUMMARIES], ['LESSON_RULES', LESSON_RULES]]) {
    for (const id of Object.keys(table ?? {})) if (!ids.includes(id)) fault(name, `${id} names no lesson of LESSONS`);
  }
  return faults;
}
