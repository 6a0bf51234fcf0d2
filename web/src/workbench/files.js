// Closing documents, the file operations and the emergency session, as the start-up, the tab
// strip and the menus call them; each lives in its own module.
export {
  closeActiveTab, closeFile, closeFileWithConfirm, cycleTabs, reopenClosedTab,
} from './close-reopen.js';
export { restoreEmergencySession, saveEmergencySession } from './emergency-session.js';
export {
  openFile, openProjectFolder, saveActiveFile, saveFile,
} from './file-ops.js';
