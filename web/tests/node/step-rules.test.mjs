// The step-rule engine: pattern, count, run and nested parts, the and/or order, line rules,
// and lesson l01's own rules on the cases that decide them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createMissionTracker } from '../../src/learning/missions/tracker.js';
import { keyedStepRules, parseStepKey, stepKey } from '../../src/learning/missions/step-key.js';
import { buildStepRuleTable, getLine, ruleHolds, ruleSource } from '../../src/learning/missions/step-rules.js';
import { lesson as l01Lesson } from '../../src/learning/lessons/l01/lesson.js';
import { missions as l01Missions } from '../../src/learning/lessons/l01/rules.js';

const l01Rules = keyedStepRules(l01Lesson, l01Missions);

const edit = (code) => ({ code, codeFirstLine: code.split('\n')[0] });
const run = (code) => ({ runTriggered: true, code });

test('parts: patterns, counts, run, nested chains, line breaks and ^', () => {
  const cases = [
    // [rule, context, holds, note]
    [{ all: [/اطبع\s*\(/] }, edit('س = 1\nاطبع(س)'), true, 'a pattern is searched anywhere'],
    [{ all: [/^اطبع/] }, edit('س = 1\nاطبع(س)'), false, '^ ties to the start of the text'],
    [{ all: [/^اطبع/m] }, edit('س = 1\nاطبع(س)'), true, 'the m flag ties ^ to any line'],
    [{ all: [{ written: /^#.*برنامج/m }] }, edit('اطبع(1)\n# برنامجي'), true, 'a comment line after code, as written'],
    [{ all: [/برنامج/] }, edit('اطبع(1)\n# برنامجي'), false, 'other parts read the code without comments'],
    [{ all: [/اطبع\s*\(/] }, edit('# اطبع(5 + 3)'), false, 'a commented-out line'],
    [{ all: [/أوقف/] }, edit('    مرر  # أوقف'), false, 'a word inside a comment'],
    [{ all: [/:\n    اطبع/] }, edit('إذا س:  # فحص\n    اطبع(س)'), false, 'the blanks before a comment stay'],
    [{ all: [/:[ \t]*\n    اطبع/] }, edit('إذا س:  # فحص\n    اطبع(س)'), true, 'the line break after a comment stays'],
    [{ all: [/"#ممتاز"\)  $/] }, edit('اطبع("#ممتاز")  # تعليق'), true, 'a # inside a string is kept'],
    [{ all: [/اطبع\s*\(/] }, edit('""" اطبع(5 + 3) """'), false, 'code kept in a text standing alone'],
    [{ all: [{ written: /^[ \t]*#/m }] }, edit('"""\n# برنامجي\n"""'), false, 'a # line inside a text standing alone, as written'],
    [{ all: [{ written: /ممتاز/ }, /ممتاز/] }, edit('اطبع("ممتاز")'), true, 'a printed text, either way'],
    [{ any: [{ written: /#/ }, /ب/] }, edit('أ'), false, 'written inside or'],
    [{ line: 0, all: [/اطبع\s*\(/] }, edit('# اطبع("مرحبا")'), true, 'a line rule reads its line as written'],
    [{ all: [/اطبع.*42/] }, edit('اطبع(\n42)'), false, '. does not cross a line break'],
    [{ all: [/اطبع\([^)]*42/] }, edit('اطبع(\n42)'), true, '[^)] crosses a line break'],
    [{ all: [/اطبع\(\s*42/] }, edit('اطبع(\n  42)'), true, '\\s crosses a line break'],
    [{ all: [/[\w\u0600-\u06FF]+\s*=\s*\[/] }, edit('أرقامي = [1]'), true, 'an Arabic name'],
    [{ all: [/\w+\s*=\s*\[/] }, edit('أرقامي = [1]'), false, '\\w is ASCII only'],
    [{ all: [/طالما\s+True/] }, edit('طالما true:'), false, 'letters compare exactly'],
    [{ all: [{ pattern: /اطبع\s*\(/, atLeast: 3 }] }, edit('اطبع(1)\nاطبع(2)'), false, 'two of three'],
    [{ all: [{ pattern: /اطبع\s*\(/, atLeast: 3 }] }, edit('اطبع(1)\nاطبع(2)\nاطبع (3)'), true, 'three of three'],
    [{ all: [{ pattern: /aa/, atLeast: 2 }] }, edit('aaa'), false, 'matches do not overlap'],
    [{ all: [{ pattern: /aa/, atLeast: 2 }] }, edit('aaaa'), true, 'two separate matches'],
    [{ all: [{ pattern: /x*/, atLeast: 3 }] }, edit('ab'), true, 'empty matches count once per position'],
    [{ all: ['run', /اطبع/] }, edit('اطبع(1)'), false, 'an edit is no run'],
    [{ all: ['run', /اطبع/] }, run('اطبع(1)'), true, 'a clean run'],
    [{ all: ['run'] }, { runTriggered: 'yes', code: '' }, false, 'only runTriggered === true counts'],
    [{ all: ['run'] }, { directionToggled: true, code: '' }, false, 'a toggle is no run'],
    [{ any: [/أ/, /ب/] }, edit('ب = 2'), true, 'one of the alternatives'],
    [{ any: [/أ/, /ب/] }, edit('ج = 2'), false, 'none of the alternatives'],
    [{ all: [{ any: [/أ/, /ب/] }, 'run'] }, run('ب = 2'), true, 'nested or inside and'],
    [{ any: [{ all: [/أ/, /ب/] }, /ج/] }, edit('أ ب'), true, 'nested and inside or'],
    [{ any: [{ all: [/أ/, /ب/] }, /ج/] }, edit('أ'), false, 'a nested and that fails'],
    [{ all: [] }, edit(''), true, 'an empty and holds'],
    [{ any: [] }, edit('x'), false, 'an empty or fails'],
    [{ line: 1, all: [/^اطبع/] }, edit('س = 1\n   اطبع(س)  '), true, 'a line rule trims its line'],
    [{ line: 2, all: [/^اطبع/] }, edit('اطبع(1)\nاطبع(2)'), false, 'a missing line is empty'],
    [{ all: [/^$/] }, {}, true, 'no code is the empty text'],
  ];
  for (const [rule, context, holds, note] of cases) assert.equal(ruleHolds(rule, context), holds, note);
});

test('and stops at the first part that fails, or at the first that holds', () => {
  const broken = 42; // an unknown part throws when it is reached
  const cases = [
    [{ all: [/x/, broken] }, 'y', false],
    [{ any: [/x/, broken] }, 'x', true],
    [{ all: [{ any: [/y/, broken] }, /z/] }, 'y', false],
  ];
  for (const [rule, code, holds] of cases) assert.equal(ruleHolds(rule, edit(code)), holds, String(rule.all ?? rule.any));
  assert.throws(() => ruleHolds({ all: [/x/, broken] }, edit('x')), /unknown rule part/);
  assert.throws(() => ruleHolds({ any: [/x/, broken] }, edit('y')), /unknown rule part/);
  assert.throws(() => ruleHolds({ key: 'm0-s0' }, edit('x')), /neither all nor any/);
});

test('a pattern given with the g flag answers the same every time', () => {
  const rule = { all: [/اطبع/g] };
  const answers = [1, 2, 3].map(() => ruleHolds(rule, edit('اطبع(1)')));
  assert.deepEqual(answers, [true, true, true]);
  assert.equal(ruleHolds({ all: [{ pattern: /a/g, atLeast: 2 }] }, edit('aa')), true);
  assert.equal(ruleHolds({ all: [{ pattern: /a/g, atLeast: 2 }] }, edit('aa')), true);
});

test('getLine and stepKey', () => {
  assert.equal(getLine('  أ  \n\tب\t'), 'أ');
  assert.equal(getLine('أ\nب', 1), 'ب');
  assert.equal(getLine('أ', 5), '');
  assert.equal(getLine(undefined), '');
  assert.equal(getLine(null, 0), '');
  assert.equal(stepKey(1, 2), 'm1-s2');
  assert.equal(stepKey(0, 0), 'm0-s0');
});

test('step keys are read back from their own form only', () => {
  assert.deepEqual(parseStepKey(stepKey(12, 3)), { mission: 12, step: 3 });
  for (const key of ['hello', 'm1-s', 'xm1-s2', 'm1-s2 ', 'm-1-s2', '']) assert.equal(parseStepKey(key), null, key);
});

test('buildStepRuleTable keeps each lesson\'s rules in order with their keys', () => {
  const table = buildStepRuleTable({ l09: [{ key: 'm0-s0', all: [/أ/] }, { key: 'm0-s1', all: ['run'] }], l10: [] });
  assert.deepEqual(Object.keys(table), ['l09', 'l10']);
  assert.deepEqual(table.l09.map((d) => d.key), ['m0-s0', 'm0-s1']);
  assert.equal(table.l09[0].match(edit('أ')), true);
  assert.equal(table.l09[1].match(edit('أ')), false);
  assert.equal(table.l09[1].match(run('')), true);
  assert.deepEqual(table.l10, []);
});

// Lesson l01: mission m tests its own line; steps 1-5 as the lesson's table gives them.
const l01 = buildStepRuleTable({ l01: l01Rules }).l01;
function l01Holding(context) {
  return l01.filter((detector) => detector.match(context)).map((detector) => detector.key);
}

test('l01 has fifteen rules, five per mission, keyed by step', () => {
  const keys = [0, 1, 2].flatMap((m) => [0, 1, 2, 3, 4].map((s) => stepKey(m, s)));
  assert.deepEqual(l01.map((d) => d.key), keys);
});

test('l01: the cases that decide its rules', () => {
  const cases = [
    // [context, keys that hold, note]
    [edit('اطبع("مرحبا")'), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3'], 'an edit: steps 1 to 4'],
    [run('اطبع("مرحبا")'), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3', 'm0-s4'], 'a clean run adds step 5'],
    [{ directionToggled: true, code: 'اطبع("مرحبا")' }, ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3'], 'a toggle is no run'],
    [edit("  \tاطبع('مرحبا')   "), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3'], 'white space around the line'],
    [edit('س اطبع("مرحبا")'), ['m0-s1', 'm0-s2', 'm0-s3'], 'text before اطبع fails step 1 only'],
    [edit('اطبع()'), ['m0-s0', 'm0-s1'], 'empty parentheses: step 2, not step 3'],
    [edit('اطبع("مرحبا")اطبع("زملورا")'), ['m0-s0'], 'two prints typed on one line: step 1 only'],
    [edit('اطبع("مرحبا") اطبع("زملورا")'), ['m0-s0'], 'two prints on one line, a blank between'],
    [edit('اطبع("مرحبا") 5'), ['m0-s0'], 'something after the closing bracket'],
    [edit('اطبع("مرحبا")  # تحية'), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3'], 'a comment after the print'],
    [edit('اطبع("مرحبا") 5  # (تحية)'), ['m0-s0'], 'something after the bracket, a bracket in the comment after it'],
    [edit('اطبع("مرحبا");'), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3'], 'a semicolon after the print'],
    [edit('اطبع("مرحبا")\nاطبع("زملورا") اطبع("زملورا")'), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3', 'm1-s0'], 'each line judged alone'],
    [edit('اطبع("مرحبا\')'), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3'], 'a double and a single quote'],
    [edit('اطبع(مرحبا)'), ['m0-s0', 'm0-s1'], 'no quotes'],
    [edit('اطبع("أهلا")'), ['m0-s0', 'm0-s1', 'm0-s2'], 'another text'],
    [run('اطبع("زملورا")'), ['m0-s0', 'm0-s1', 'm0-s2'], 'mission 2\'s text on line 1 meets no rule of mission 2'],
    [run('\nاطبع("زملورا")'), ['m0-s0', 'm0-s1', 'm0-s2'], 'an empty line first is no line of the program'],
    [run('اطبع("مرحبا")\n\nاطبع("زملورا")'), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3', 'm0-s4', 'm1-s0', 'm1-s1', 'm1-s2', 'm1-s3', 'm1-s4'],
      'Enter pressed twice between the commands'],
    [run('\n\nاطبع("مرحبا")\n \t \nاطبع("زملورا")\n\n\nاطبع("البرمجة بالعربي")\n\n'),
      ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3', 'm0-s4', 'm1-s0', 'm1-s1', 'm1-s2', 'm1-s3', 'm1-s4',
        'm2-s0', 'm2-s1', 'm2-s2', 'm2-s3', 'm2-s4'], 'empty and blank lines before, between and after'],
    [run('اطبع("مرحبا")\n# تحية\nاطبع("زملورا")'), ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3', 'm0-s4', 'm2-s0', 'm2-s1', 'm2-s2'], 'a comment line is a line'],
    [run('اطبع("مرحبا")\nاطبع("زملورا")\nاطبع("البرمجة بالعربي")'),
      ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3', 'm0-s4', 'm1-s0', 'm1-s1', 'm1-s2', 'm1-s3', 'm1-s4',
        'm2-s0', 'm2-s1', 'm2-s2', 'm2-s3', 'm2-s4'], 'the three lines, run'],
    [edit('اطبع("مرحبا")\nاطبع("زملورا")\nاطبع("البرمجة  بالعربي")'),
      ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3', 'm1-s0', 'm1-s1', 'm1-s2', 'm1-s3', 'm2-s0', 'm2-s1', 'm2-s2'],
      'two blanks inside the third text'],
    [edit(''), [], 'nothing written'],
  ];
  for (const [context, keys, note] of cases) assert.deepEqual(l01Holding(context), keys, note);
});

test('l01: a long line without the print\'s brackets is judged without walking it for the one command', () => {
  const walked = [];
  const search = RegExp.prototype[Symbol.search];
  RegExp.prototype[Symbol.search] = function spied(text) {
    if (String(text).length > 100000 && this.source.includes('(?!.*')) walked.push(this.source);
    return search.call(this, text);
  };
  try {
    const data = `بيانات = [${Array.from({ length: 50000 }, (_, i) => i).join(', ')}]`;
    assert.deepEqual(l01Holding(edit(data)), []);
  } finally {
    RegExp.prototype[Symbol.search] = search;
  }
  assert.deepEqual(walked, []);
});

test('ruleSource: a line is the line split would give, trimmed; a filled line counts only lines that hold more than blanks', () => {
  const cases = [
    // [text, n, line n, filled line n]
    ['أ\nب\nج', 2, 'ج', 'ج'],
    ['أ\n', 1, '', ''],
    ['أ\n', 2, '', ''],
    ['\n\n  س  \n', 2, 'س', ''],
    ['\n \t\n  أ  \n\nب\n', 0, '', 'أ'],
    ['\n \t\n  أ  \n\nب\n', 1, '', 'ب'],
    ['أ\n\nب', 1, '', 'ب'],
    ['', 0, '', ''],
    ['أ', -1, '', ''],
    ['أ\nب', 1.5, '', ''],
  ];
  for (const [text, n, line, filled] of cases) {
    const what = JSON.stringify([text, n]);
    const lines = text.split('\n');
    const editor = ruleSource({ text: () => text, line: (i) => lines[i] });
    assert.equal(ruleSource(text).line(n), line, what);
    assert.equal(ruleSource(text).line(n), (Number.isInteger(n) ? lines[n] ?? '' : '').trim(), what);
    assert.equal(ruleSource(text).filledLine(n), filled, what);
    assert.equal(editor.filledLine(n), filled, `editor ${what}`);
  }
  const source = ruleSource('أ\nب\n\nج');
  assert.deepEqual([source.line(3), source.line(0), source.line(1)], ['ج', 'أ', 'ب'], 'lines asked out of order');
  assert.deepEqual([source.filledLine(2), source.filledLine(0), source.filledLine(1)], ['ج', 'أ', 'ب'], 'filled lines asked out of order');
});

test('a check reads the editor\'s whole text only for a rule that needs it, and then once', () => {
  const lines = ['اطبع("مرحبا")', '  اطبع("زملورا")  '];
  const reads = { text: 0, lines: [] };
  const reader = {
    text: () => { reads.text += 1; return lines.join('\n'); },
    line: (n) => { reads.lines.push(n); return lines[n]; },
  };
  const tracker = createMissionTracker(buildStepRuleTable({
    lines: l01Rules,
    mixed: [{ key: 'm0-s0', all: [/زملورا/] }, { key: 'm0-s1', all: [{ pattern: /اطبع/, atLeast: 2 }] }, { key: 'm0-s2', line: 1, all: [/^اطبع/] }],
  }));
  const done = tracker.checkTasks('lines', { source: ruleSource(reader) }, { tasksDone: [] }).completedKeys;
  assert.deepEqual(done, ['m0-s0', 'm0-s1', 'm0-s2', 'm0-s3', 'm1-s0', 'm1-s1', 'm1-s2', 'm1-s3']);
  assert.equal(reads.text, 0, 'rules on single lines never read the whole text');
  assert.ok(reads.lines.every((n) => n <= 2), `only the lines the rules name (${reads.lines})`);
  const mixed = tracker.checkTasks('mixed', { source: ruleSource(reader) }, { tasksDone: [] }).completedKeys;
  assert.deepEqual(mixed, ['m0-s0', 'm0-s1', 'm0-s2']);
  assert.equal(reads.text, 1, 'two rules on the whole text read it once');
});
