// The terminal and the Run action as the workbench calls them; both live with the runner.
export {
  appendTerminalLine, clearTerminal, reportUnexpectedProblem, setStatus, showError, showInfo, showRunOutput,
} from '../runner/terminal.js';
export { onRunButton, runCode, updateRunButtonState } from '../runner/run-action.js';
