// The warning line for problems the page did not expect (a failed measurement, a throwing
// upkeep step): one line in the terminal, at most one every few seconds, details in the console.
import { writeTerminalLine } from './terminal-lines.js';

const DEFAULT_PROBLEM_CONTEXT = 'النظام';
const DEV_COMMAND_HINT = 'لعرض التفاصيل شغل البرنامج بالأمر bash scripts/run.sh وراجع رسائل وحدة التحكم.';

// Unexpected problems closer together than this are dropped without a trace.
export const PROBLEM_INTERVAL_MS = 3000;
// Wall-clock time in ms of the last unexpected problem shown; 0 until the first.
let lastProblemShownAt = 0;

export function reportUnexpectedProblem(context = DEFAULT_PROBLEM_CONTEXT, error = undefined) {
  const now = Date.now();
  if (now - lastProblemShownAt < PROBLEM_INTERVAL_MS) return;
  lastProblemShownAt = now;
  if (error !== undefined && error !== null) console.error(`[${context}]`, error);
  writeTerminalLine(`تنبيه (${context}): حدثت مشكلة غير متوقعة. ${DEV_COMMAND_HINT}`, 'warning');
}
