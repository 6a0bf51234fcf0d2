// The Run button's press → done for a print-only program and for each library module a
// learner imports (with one print), shared by the page's and the real window's benchmarks:
// the programs, the press in the page, the interleaved rounds and the tables with their goals.
import { readFileSync } from 'node:fs';
import { median } from './median.mjs';

export const PRINT_ONLY = { label: 'اطبع(7)', code: 'اطبع(7)' };
const imported = (name) => ({ label: `استورد ${name}`, code: `استورد ${name}\nاطبع(7)` });
const fromImport = (name, what, use) => ({ label: `من ${name} استورد ${what}`, code: `من ${name} استورد ${what}\nاطبع(${use})` });
const FIRST_RUN_MODULE = imported('random');
export const MODULE_PROGRAMS = [
  FIRST_RUN_MODULE,
  ...['math', 'time', 'datetime', 'string', 'collections', 'itertools', 'functools', 'statistics', 're', 'json', 'copy'].map(imported),
  fromImport('random', 'choice', 'choice([7])'),
  fromImport('collections', 'Counter', 'Counter("77")["7"]'),
  fromImport('datetime', 'date', 'date(2020, 1, 7).day'),
  fromImport('statistics', 'mean', 'mean([7])'),
  // Beyond the modules the build lists for a waiting worker.
  ...['logging', 'unittest', 'fractions', 'decimal', 'textwrap', 'calendar', 'heapq', 'bisect', 'enum', 'dataclasses', 'typing'].map(imported),
];
// Later Runs are pressed a learner's pause after the last output.
export const LEARNER_PAUSE_MS = 1500;
// Or soon after it, while the next worker may still be loading or importing ahead.
export const SOON_PAUSE_MS = 300;
// The modules whose compiled code is in the library's second file, or that a module of it
// imports, beside the print-only program.
export const SECOND_FILE_PROGRAMS = [PRINT_ONLY, ...['statistics', 'logging', 'unittest'].map(imported)];
export const LATER_GOAL = 1.5; // × the print-only program's press → done
const FIRST_GOAL = 1.5; // the first Run that imports random, × the print-only first Run
// The first Run after start comes once the learner has written the program: pressed a learner's
// pause after the editor shows. Pressed at once, the interpreter may still be loading; that
// case is printed beside it, without a goal.
const FIRST_PRESS_PAUSE_MS = LEARNER_PAUSE_MS;
// The first Run of the page that imports a module: at most this much beyond a print-only Run.
export const FIRST_IMPORT_EXTRA_MS = 3000;

export const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// On a loaded machine a run must not meet the 5-second question.
export const LONG_LIMITS = 'window.__runnerTestLimits = { confirmMs: 60000, timeLimitMs: 120000 };';

// A function of the page (code, pauseMs, done): sets the editor's text, waits pauseMs, presses
// Run as a learner does and calls done with [the milliseconds from the press to the frame
// after the outcome shows (the timing line, or an error), the error's text or null].
// The run limits are the caller's: LONG_LIMITS where a run must go to its end.
export const PRESS_FUNCTION = `(code, pauseMs, done) => {
  const button = document.getElementById('run-terminal-btn');
  const terminal = document.getElementById('terminal-content');
  window._editorInstance.setValue(code);
  const shown = () => /تم التنفيذ/.test(terminal.textContent) || terminal.querySelector('.error');
  const press = () => {
    if (button.disabled) { setTimeout(press, 5); return; }
    const pressed = performance.now();
    let cleared = false; // the previous run's outcome is replaced first
    const watcher = new MutationObserver(() => {
      if (!cleared) { cleared = !shown(); if (!cleared) return; }
      if (!shown()) return;
      watcher.disconnect();
      requestAnimationFrame(() => done([performance.now() - pressed, terminal.querySelector('.error')?.textContent ?? null]));
    });
    watcher.observe(terminal, { childList: true, subtree: true, characterData: true });
    button.click();
  };
  setTimeout(press, pauseMs);
}`;

// press(code, pauseMs) → what PRESS_FUNCTION answers; a program here must run to its end.
export async function timedPress(press, program, pauseMs) {
  const answer = await press(program.code, pauseMs);
  const [ms, error] = Array.isArray(answer) ? answer : [null, `no answer (${JSON.stringify(answer)})`];
  if (error) throw new Error(`${program.label}: the run failed: ${error}`);
  return ms;
}

// Rounds interleaved: each round presses every program once, in order, pauseMs after the
// previous one has shown.
export async function laterRuns(press, programs, rounds, pauseMs = LEARNER_PAUSE_MS) {
  const figures = new Map(programs.map((program) => [program, []]));
  for (let round = 0; round < rounds; round += 1) {
    for (const program of programs) figures.get(program).push(await timedPress(press, program, pauseMs));
  }
  return figures;
}

// startAndPress(program, pauseMs) starts the program afresh and answers the first press → done.
async function firstRuns(startAndPress, pauseMs, rounds) {
  const programs = [PRINT_ONLY, FIRST_RUN_MODULE];
  const figures = new Map(programs.map((program) => [program, []]));
  for (let round = 0; round < rounds; round += 1) {
    for (const program of programs) figures.get(program).push(await startAndPress(program, pauseMs));
  }
  return figures;
}

// The first Run after `what` starts, print-only against importing random in alternate rounds:
// pressed a learner's pause after the editor shows, judged, then at once, printed beside it.
// Answers true when the goal was met.
export async function reportFirstRuns(what, startAndPress, rounds) {
  const paused = await firstRuns(startAndPress, FIRST_PRESS_PAUSE_MS, rounds);
  const met = reportRuns(`first Run after ${what} starts, pressed ${FIRST_PRESS_PAUSE_MS} ms after the editor shows, ${rounds} alternate rounds`, paused, FIRST_GOAL);
  reportRuns(`first Run after ${what} starts, pressed as the editor shows, ${rounds} alternate rounds`, await firstRuns(startAndPress, 0, rounds));
  return met;
}

// Prints the table of medians and ratios to the print-only program; answers true when every
// goal was met. goal: the most times the print-only program; extraMs, when given instead, the
// most milliseconds beyond it.
export function reportRuns(title, figures, goal, { extraMs } = {}) {
  const base = median(figures.get(PRINT_ONLY));
  let met = true;
  console.log(`\n${title} (median press → done; load ${loadAverage()})`);
  for (const [program, values] of figures) {
    const value = median(values);
    const ratio = value / base;
    let verdict = '';
    if (program !== PRINT_ONLY && extraMs !== undefined) {
      const missed = value - base > extraMs;
      if (missed) met = false;
      verdict = ` (+${(value - base).toFixed(0)} ms, goal <= +${extraMs} ms, ${missed ? 'MISSED' : 'met'})`;
    } else if (program !== PRINT_ONLY && goal !== undefined) {
      const missed = ratio > goal;
      if (missed) met = false;
      verdict = ` (goal <= ${goal} x, ${missed ? 'MISSED' : 'met'})`;
    }
    console.log(`  ${program.label.padEnd(36)} ${value.toFixed(0).padStart(6)} ms  ${ratio.toFixed(2)} x${verdict}  [${values.map((v) => v.toFixed(0)).join(', ')}]`);
  }
  return met;
}
