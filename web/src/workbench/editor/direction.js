// Direction of the main editor: chosen from a document's file name on every activation, and
// flipped by the learner. Only the editor and the centre column change; every application is
// announced with the document event "editor-direction-change".
import { callHook } from '../../page/window-contract.js';
import { domRefs } from '../state/dom-refs.js';
import { scheduleLineNumbers } from '../layout/gutter.js';
import { workbenchRuntime, workbenchState } from '../state/state.js';

// "ltr" for a name whose part after its last "." (the whole name without one) is "py" in any
// case; "rtl" for every other name, the empty one and a missing one included.
export function directionForFileName(name) {
  if (typeof name !== 'string' || name === '') return 'rtl';
  const extension = name.slice(name.lastIndexOf('.') + 1);
  return extension.toLowerCase() === 'py' ? 'ltr' : 'rtl';
}

// Whether the direction stands already where it is applied below: applied again, nothing
// changes but the event.
const applied = (editor, centerArea, d) => editor.getOption('direction') === d
  && editor.getWrapperElement().getAttribute('dir') === d && centerArea.classList.contains(`${d}-mode`);

export function setEditorDirection(direction = 'rtl') {
  const editor = workbenchRuntime.mainEditor;
  const centerArea = domRefs.centerArea;
  if (!editor || !centerArea) return;
  const d = direction === 'ltr' ? 'ltr' : 'rtl';
  if (applied(editor, centerArea, d)) {
    announce(d);
    return;
  }
  // One operation, so the editor is drawn once, not once per option and again for the refresh
  // (in a large document each draw costs tens of milliseconds).
  editor.operation(() => {
    editor.setOption('direction', d);
    // The arrow keys move visually through right-to-left text.
    editor.setOption('rtlMoveVisually', d === 'rtl');
    editor.getWrapperElement().setAttribute('dir', d);
    centerArea.classList.toggle('rtl-mode', d === 'rtl');
    centerArea.classList.toggle('ltr-mode', d === 'ltr');
    if (domRefs.directionBtn) domRefs.directionBtn.textContent = d === 'rtl' ? 'تبديل اللغة EN' : 'تبديل اللغة AR';
    workbenchState.editorDirection = d;
    editor.refresh();
  });
  // The gutter is measured after the relayout has settled.
  setTimeout(scheduleLineNumbers, 0);
  announce(d);
}

function announce(direction) {
  document.dispatchEvent(new CustomEvent('editor-direction-change', { detail: { direction } }));
}

// The learner's toggle: the event first, then the learning system's hook.
export function toggleDirection() {
  setEditorDirection(workbenchState.editorDirection === 'rtl' ? 'ltr' : 'rtl');
  callHook('eduOnToggleDirection');
}
