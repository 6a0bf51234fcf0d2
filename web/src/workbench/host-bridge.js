// The workbench's one road to the host: the command call and the two system dialogs, with
// the fallbacks an ordinary browser gets. The bridge is looked for once, when this module is
// evaluated; a bridge injected later is not noticed.
import { workbenchRuntime } from './state.js';

export const NO_HOST_TEXT = 'استدعاء المضيف غير متاح في المتصفح.';
const NO_HOST_WARNING = 'وظائف الملفات تعمل فقط داخل تطبيق سطح المكتب.';

// The filter both dialogs offer.
export const FILE_FILTERS = [{ name: 'ملفات بايثون', extensions: ['py', 'بايثون', 'txt'] }];

const bridgeInvoke = window.hostBridge?.core?.invoke;
export const hasHostInvoke = typeof bridgeInvoke === 'function';

// Always fails, the way the host does: with a plain text. Warns once per page life.
async function fallbackInvoke() {
  if (!workbenchRuntime.invokeWarningShown) {
    workbenchRuntime.invokeWarningShown = true;
    console.warn(NO_HOST_WARNING);
  }
  throw NO_HOST_TEXT;
}

// A command by name with its named arguments; answers the command's JSON value or fails with
// its failure text.
export const invokeCommand = hasHostInvoke
  ? (cmd, args = {}) => bridgeInvoke.call(window.hostBridge.core, cmd, args)
  : fallbackInvoke;

const cancelledDialog = async () => null;

function dialogMember(name) {
  const dialog = window.hostBridge?.dialog;
  const member = dialog?.[name];
  return typeof member === 'function' ? (options) => member.call(dialog, options) : cancelledDialog;
}

export function getDialogOpen() {
  return dialogMember('open');
}

export function getDialogSave() {
  return dialogMember('save');
}
