// The terminal's lines and the Run button, as the workbench calls them. Not built yet: each
// operation below is an empty stand-in that the Run work fills in, keeping these names.

// Replaces the terminal's content with one information line holding the text.
export function showInfo(_text) {}

// Replaces the terminal's content with the text as error lines (or the formatted report of an
// error record).
export function showError(_textOrError, _errorInfo = null) {}

// Replaces the terminal's content with the ready line.
export function clearTerminal() {}

// Disables the Run button while the editor is missing or its text is blank.
export function updateRunButtonState() {}

// The Run button: loading state, a short delay, then the run.
export function onRunButton() {}

// Temporary stand-in until the terminal module lands: an upkeep failure the learner did not
// cause, with a short Arabic context text. The terminal's version also writes a throttled
// warning line.
export function reportUnexpectedProblem(context, error) {
  console.error(context, error);
}
