// The Edit menu's and the keyboard's editor actions: they act on the main editor when it
// exists and do nothing otherwise.
import { workbenchRuntime } from '../state/state.js';

export function undoInEditor() {
  workbenchRuntime.mainEditor?.undo();
}

export function redoInEditor() {
  workbenchRuntime.mainEditor?.redo();
}

export function selectAllInEditor() {
  workbenchRuntime.mainEditor?.execCommand('selectAll');
}

// Starts an operation without waiting for it; a failure it did not report itself is logged.
export function startOperation(operation) {
  try {
    const result = operation();
    if (result && typeof result.catch === 'function') {
      result.catch((error) => console.warn('workbench operation failed', error));
    }
  } catch (error) {
    console.warn('workbench operation failed', error);
  }
}
