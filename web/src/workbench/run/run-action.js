// The Run action: the Run button's loading state and delay, the run of the main editor's
// program with its outcome in the terminal and the status indicator, the learning system's
// hook after a clean run, and the Run button's enabled state.
import { callHook } from '../../page/window-contract.js';
import { toEditorColumn, translateArabicPythonWithColumns } from '../../language/translator.js';
import {
  considerRun, expectRun, runInBrython, runnerBusy,
} from '../../runner/run-in-brython.js';
import { describeRun } from '../../runner/run-result.js';
import { syncEditorToActiveFile } from '../documents/documents.js';
import { domRefs } from '../state/dom-refs.js';
import { workbenchRuntime, workbenchState } from '../state/state.js';
import { writeTerminalLine } from '../terminal/terminal-lines.js';
import {
  printedParts, setStatus, showError, showInfo, showPrintedSoFar, showRunOutput, showRunProblem, withoutLastLineEnd,
} from '../terminal/terminal.js';

// Milliseconds between a press of the Run button (or the shortcut) and the run.
export const RUN_BUTTON_DELAY_MS = 500;

const NO_CODE_TEXT = 'لا يوجد كود للتنفيذ.';
const WORKING_STATUS = 'يعالج...';
const READY_STATUS = 'جاهز';
const STARTING_TEXT = '... جاري تشغيل Brython';
const UNEXPECTED_ERROR_TEXT = 'حدث خطأ غير متوقع';
const STILL_RUNNING_WARNING = 'البرنامج السابق ما زال يعمل، انتظر حتى ينتهي.';

const isBlank = (text) => !/\S/.test(text ?? '');

const timingText = (ms) => `تم التنفيذ في ${(ms / 1000).toFixed(4)} من الثانية`;

// The interpreter counts columns on the translated line; the report is drawn over the
// learner's Arabic line, where a keyword before the fault may be longer or shorter.
export function toLearnerColumns(record, columnMaps) {
  if (!record || typeof record !== 'object' || !Number.isInteger(record.lineno)) return record;
  const mapped = { ...record };
  for (const field of ['offset', 'end_offset']) {
    if (typeof record[field] === 'number') mapped[field] = toEditorColumn(columnMaps, record.lineno, record[field]);
  }
  return mapped;
}

function notifyLearningSystem() {
  callHook('eduOnRun');
}

// Shows the outcome of one run of the learner's `text`; true when the run was clean. Whatever
// the program printed is shown, also when it then failed or wrote to its error stream.
function showOutcome(result, text, toShownColumns, startedAt) {
  const {
    printed, errorStream, report, record, clean, omitted,
  } = describeRun(result);
  if (clean) {
    showRunOutput(printedParts(printed, omitted), timingText(performance.now() - startedAt));
    return true;
  }
  const output = withoutLastLineEnd(printed);
  if (report) {
    showRunProblem({
      output,
      errorOutput: errorStream,
      error: report,
      record: toShownColumns(record),
      source: text,
      rightToLeft: workbenchState.editorDirection === 'rtl',
      omitted,
    });
  } else {
    showRunProblem({ output, errorOutput: errorStream.trim(), omitted });
  }
  return false;
}

export async function runCode() {
  // Runs never overlap; the running program keeps its terminal and status. The runner holds
  // the one state of a run under way: it is set before this action's first wait and cleared
  // just before the outcome is drawn here, with no task of the page in between.
  if (runnerBusy()) {
    writeTerminalLine(STILL_RUNNING_WARNING, 'warning');
    return;
  }
  const editor = workbenchRuntime.mainEditor;
  if (!editor) return;
  // What runs is the text the learner sees: a restore answering later no longer replaces it.
  workbenchRuntime.learnerActed = true;
  syncEditorToActiveFile();
  const text = editor.getValue();
  if (isBlank(text)) {
    showInfo(NO_CODE_TEXT);
    return;
  }
  try {
    setStatus(WORKING_STATUS, true);
    showInfo(STARTING_TEXT);
    const startedAt = performance.now();
    let clean = false;
    try {
      const { text: source, columnMaps } = translateArabicPythonWithColumns(text);
      // A question the program asks, or its wait, comes with what it printed before it.
      const onPrompt = (soFar) => {
        const { printed, omitted } = describeRun(soFar);
        if (printed !== '') showPrintedSoFar(printedParts(printed, omitted));
      };
      // The report is made over the learner's own text, as the terminal shows it.
      const toShownColumns = (record) => toLearnerColumns(record, columnMaps);
      const result = await runInBrython(source, undefined, { onPrompt, shown: { source: text, record: toShownColumns } });
      clean = showOutcome(result, text, toShownColumns, startedAt);
    } catch (error) {
      showError(error?.message || UNEXPECTED_ERROR_TEXT);
    }
    if (clean) notifyLearningSystem();
  } finally {
    setStatus(READY_STATUS, false);
  }
}

// As the button's click handler it ignores the event. A disabled button (no code, or a run
// pending) ignores the press, the shortcut's included.
export function onRunButton() {
  const button = domRefs.runButton;
  if (!button || button.disabled) return;
  workbenchRuntime.learnerActed = true;
  button.classList.add('loading');
  button.disabled = true;
  // The runner's worker imports the program's library modules during the delay.
  if (!runnerBusy()) expectRun(workbenchRuntime.mainEditor?.getValue() ?? '');
  setTimeout(async () => {
    try {
      await runCode();
    } finally {
      button.classList.remove('loading');
      updateRunButtonState();
    }
  }, RUN_BUTTON_DELAY_MS);
}

// After a pause in the learner's edits the runner may read the program, which is likely the
// next to run, and get its library modules ready.
const EDIT_PAUSE_MS = 300;
let editPause = null;

export function onProgramEdited() {
  clearTimeout(editPause);
  editPause = setTimeout(() => {
    editPause = null;
    considerRun(() => workbenchRuntime.mainEditor?.getValue() ?? '');
  }, EDIT_PAUSE_MS);
}

// Line by line up to the first that is not blank, so a long document is not read whole.
function editorHasCode(editor) {
  const end = editor.firstLine() + editor.lineCount();
  for (let line = editor.firstLine(); line < end; line += 1) {
    if (!isBlank(editor.getLine(line))) return true;
  }
  return false;
}

// Edits during a pending run leave the button disabled: its own run sets it again at the end.
// text: the editor's text when the caller has just read it.
export function updateRunButtonState(text) {
  const button = domRefs.runButton;
  if (!button || button.classList.contains('loading')) return;
  const editor = workbenchRuntime.mainEditor;
  const hasCode = Boolean(editor) && (typeof text === 'string' ? !isBlank(text) : editorHasCode(editor));
  button.disabled = !hasCode;
  button.classList.toggle('disabled', !hasCode);
}
