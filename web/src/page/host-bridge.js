// The page's one road to the host: the command call, the two system dialogs and the window
// calls, with the fallbacks an ordinary browser gets. The bridge is looked for once, when this
// module is evaluated; a bridge injected later is not noticed.
import { published } from './window-contract.js';

export const NO_HOST_TEXT = 'استدعاء المضيف غير متاح في المتصفح.';
const NO_HOST_WARNING = 'وظائف الملفات تعمل فقط داخل تطبيق سطح المكتب.';

// The filter both dialogs offer.
export const FILE_FILTERS = [{ name: 'ملفات بايثون', extensions: ['py', 'بايثون', 'txt'] }];

const bridge = published('hostBridge');
const bridgeInvoke = bridge?.core?.invoke;

// True inside the desktop program (a browser has no host).
export const hasHost = Boolean(bridge);
export const hasHostInvoke = typeof bridgeInvoke === 'function';

let fallbackWarned = false; // the fallback has written its one warning

// Always fails, the way the host does: with a plain text. Warns once per page life.
async function fallbackInvoke() {
  if (!fallbackWarned) {
    fallbackWarned = true;
    console.warn(NO_HOST_WARNING);
  }
  throw NO_HOST_TEXT;
}

// A command by name with its named arguments; answers the command's JSON value or fails with
// its failure text.
export const invokeCommand = hasHostInvoke
  ? (cmd, args = {}) => bridgeInvoke.call(bridge.core, cmd, args)
  : fallbackInvoke;

const cancelledDialog = async () => null;

function dialogMember(name) {
  const dialog = bridge?.dialog;
  const member = dialog?.[name];
  return typeof member === 'function' ? (options) => member.call(dialog, options) : cancelledDialog;
}

export function getDialogOpen() {
  return dialogMember('open');
}

export function getDialogSave() {
  return dialogMember('save');
}

// The host's window calls (full screen), or null in a browser.
export function hostWindow() {
  return bridge?.window ?? null;
}

