// A line at the bottom of the terminal for any area that has something to tell the learner
// (the learning panel's storage notices): the workbench owns the terminal and sets the writer
// at start-up; until then a line goes nowhere, as there is no terminal to show it.

// What the learner is told of a failure that carries no text of its own, wherever it happens.
export const UNKNOWN_ERROR_TEXT = 'خطأ غير معروف';

const terminalLineHook = {
  write: null, // the workbench's writer (text, kind); null until set
};

export function setTerminalLineWriter(write) {
  terminalLineHook.write = typeof write === 'function' ? write : null;
}

export function appendTerminalLine(text, kind = 'info') {
  terminalLineHook.write?.(text, kind);
}
