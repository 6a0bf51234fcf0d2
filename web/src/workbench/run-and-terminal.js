// The terminal and the Run action as the workbench calls them: the terminal lives with the
// runner, the Run action (which reads the main editor) with the workbench.
export {
  appendTerminalLine, clearTerminal, reportUnexpectedProblem, setStatus, showError, showInfo, showRunOutput,
} from './terminal.js';
export { onRunButton, runCode, updateRunButtonState } from './run-action.js';
