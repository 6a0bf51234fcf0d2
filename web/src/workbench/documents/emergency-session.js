// The emergency session: a copy of the open documents, the active one and the project folder
// that the host keeps in a file. Written every 30 s when something changed, at unload and
// after each save; read once at start-up, when it takes the place of the sample documents if
// it holds any.
import { catchUpRecord, uniqueDocumentId } from './documents.js';
import { renderExplorer } from './explorer.js';
import { arabicSystemReason, fileFailureReason } from './system-reason.js';
import { hasHostInvoke, invokeCommand } from '../../page/host-bridge.js';
import { HOST_COMMANDS } from '../../page/host-contract.js';
import { parseSession, sessionText } from './session-format.js';
import { workbenchRuntime, workbenchState } from '../state/state.js';
import { renderTabs } from './tabs.js';
import { UNKNOWN_ERROR_TEXT } from '../../page/terminal-lines.js';
import { writeTerminalLine } from '../terminal/terminal-lines.js';

// Saves are one at a time: a save asked for while one is in flight (or before the start-up
// restore has answered, so the samples never overwrite a stored session) waits, and only the
// latest waits. The copy is taken when the save is sent, so the latest state wins.
const saves = {
  restoreAnswered: false, // the start-up restore has answered
  inFlight: false, // a save is being written
  waiting: false, // a save was asked for meanwhile
  failuresInARow: 0, // saves that failed since the last one that worked
  failureTold: false, // the learner was told that saves keep failing (until one works again)
  held: false, // the stored copy could not be read nor moved aside: no save may replace it
};

// Saves that keep failing are told once: a single failure is taken back by the next save.
const FAILURES_BEFORE_TELLING = 2;
const savesFailingText = (reason) => `تعذر حفظ نسخة الطوارئ من ملفاتك المفتوحة (${arabicSystemReason(reason)}). احفظ ملفاتك بنفسك حتى يعود الحفظ.`;

function noteSaveOutcome(error) {
  if (error === undefined) {
    saves.failuresInARow = 0;
    saves.failureTold = false;
    return;
  }
  saves.failuresInARow += 1;
  if (saves.failuresInARow >= FAILURES_BEFORE_TELLING && !saves.failureTold) {
    saves.failureTold = true;
    writeTerminalLine(savesFailingText(String(error?.message ?? error)), 'warning');
  }
}

// What the last copy the host stored was made of, field by field (a document's text is the
// same string until it changes, so comparing costs nothing); null until one is stored.
let lastStored = null;

function copyFields() {
  catchUpRecord();
  const fields = [workbenchRuntime.projectFolder, workbenchState.activeFileId];
  for (const file of workbenchState.files) fields.push(file.id, file.name, file.content, file.path, file.isNew, file.modified, file.diskNewer);
  return fields;
}

const sameAsStored = (fields) => lastStored !== null && lastStored.length === fields.length
  && fields.every((field, i) => field === lastStored[i]);

// `onlyIfChanged`: nothing is sent when the documents are as the last stored copy has them.
async function sendSave(onlyIfChanged = false) {
  saves.inFlight = true;
  try {
    const fields = copyFields();
    if (!onlyIfChanged || !sameAsStored(fields)) {
      const text = sessionText(workbenchRuntime.projectFolder, workbenchState.activeFileId, workbenchState.files, Date.now());
      await invokeCommand(HOST_COMMANDS.saveEmergencySession, { data: text });
      lastStored = fields;
      noteSaveOutcome(undefined);
    }
  } catch (error) {
    // The next trigger writes a full copy again; failures that go on are told.
    noteSaveOutcome(error ?? UNKNOWN_ERROR_TEXT);
  } finally {
    saves.inFlight = false;
  }
  if (saves.waiting) {
    saves.waiting = false;
    await sendSave();
  }
}

export function saveEmergencySession() {
  if (saves.held) return Promise.resolve();
  if (!saves.restoreAnswered || saves.inFlight) {
    saves.waiting = true;
    return Promise.resolve();
  }
  return sendSave();
}

// The timed copy: sent only when something changed since the last stored copy, so an open
// document that nobody touches costs the page nothing every 30 s.
export function saveChangedEmergencySession() {
  if (saves.held || !saves.restoreAnswered || saves.inFlight) return saveEmergencySession();
  return sendSave(true);
}

// The learner is already at work when the stored documents arrive: they open as further tabs
// and the learner's document stays active and unchanged.
function addBeside(session) {
  for (const file of session.files) {
    workbenchState.files.push({ ...file, id: uniqueDocumentId(file.id, workbenchState.files) });
  }
  if (session.projectFolder && !workbenchRuntime.projectFolder) workbenchRuntime.projectFolder = session.projectFolder;
  renderTabs();
  renderExplorer();
}

// Answers true when stored documents replaced the open ones. The start-up then shows the
// active one; a waiting save is sent only after that, on a later task.
// The host moves a damaged copy aside and answers what could still be read.
function damagedCopyText(keptAside) {
  return keptAside
    ? `نسخة الطوارئ من ملفاتك كانت تالفة: استعيد منها ما أمكن قراءته، وحفظت النسخة التالفة كما هي باسم ${keptAside} في مجلد بيانات البرنامج.`
    : 'نسخة الطوارئ من ملفاتك كانت تالفة: استعيد منها ما أمكن قراءته.';
}

// A copy the host saw but could not read (left owned by another user, say) is moved aside
// like a damaged one; one it could not even move stays, and no save is written over it.
const unreadableCopyText = (reason, keptAside) => (keptAside
  ? `تعذرت قراءة نسخة الطوارئ من ملفاتك (${arabicSystemReason(reason)}): حفظت كما هي باسم ${keptAside} في مجلد بيانات البرنامج، ولم يستعد منها شيء.`
  : `تعذرت قراءة نسخة الطوارئ من ملفاتك (${arabicSystemReason(reason)}): تركت كما هي ولن تحفظ نسخة جديدة فوقها. احفظ ملفاتك بنفسك.`);

// After a run that ended without closing (killed, crashed, a power cut), the copy brings back
// the documents as they were at its time: what came after is lost, which the learner is told.
function localTime(text) {
  const time = new Date(text);
  if (Number.isNaN(time.getTime())) return '';
  const two = (n) => String(n).padStart(2, '0');
  return `${time.getFullYear()}-${two(time.getMonth() + 1)}-${two(time.getDate())} ${two(time.getHours())}:${two(time.getMinutes())}:${two(time.getSeconds())}`;
}
const afterUncleanEndText = (savedAt) => {
  const time = localTime(savedAt);
  return `لم يغلق البرنامج كما ينبغي في المرة السابقة: أعيدت ملفاتك المفتوحة من نسخة الطوارئ${time ? ` المحفوظة في ${time}` : ''}، فما كتبته بعدها ولم تحفظه بنفسك لم يبق.`;
};

// After an unclean end that left no copy to bring back (killed before the first one, say).
const UNCLEAN_END_WITHOUT_COPY_TEXT = 'لم يغلق البرنامج كما ينبغي في المرة السابقة، ولم تكن في نسخة الطوارئ ملفات تعاد منها، فما كتبته ولم تحفظه بنفسك لم يبق.';
const newerOnDiskText = (file) => `الملف ${file.name} (${file.path}) على القرص أحدث من نسخة الطوارئ: أعيد بنصه من النسخة معلما بأنه غير محفوظ، وسيسألك الحفظ قبل أن يكتب فوق الملف.`;

const unreadFileText = (file, reason) => `تعذرت قراءة الملف ${file.name} (${file.path}): ${fileFailureReason(reason)}. أعيد بنصه من نسخة الطوارئ معلما بأنه غير محفوظ، وسيسألك الحفظ قبل أن يكتب فوق الملف.`;
const isNotFound = (reason) => /\(os error 2\)$/.test(String(reason ?? ''));

const readFile = (path) => invokeCommand(HOST_COMMANDS.readFileContent, { path });

// The file is the truth for a document the copy holds unmodified: it is read again, as a
// save may have reached the disk after the copy was taken. One whose file is there but cannot
// be read (another editor saved it in another encoding, it grew too large) keeps the copy's
// text, marked, told with the reason, and its save asks first. A modified one keeps the copy's
// text; when its file changed after the copy's time and holds another text, it is told, and
// its save asks first; one whose file holds its very text (a save after the copy) is saved.
// The documents' files are asked about at once: the host answers each on a worker of its own.
async function checkAgainstFiles(session, copyTime) {
  const notices = new Map();
  const checkFile = async (file) => {
    if (!file.modified) {
      try {
        const text = await readFile(file.path);
        if (typeof text === 'string') file.content = text;
      } catch (error) {
        // A file that is gone has nothing to write over: the copy's text is the one there is.
        if (isNotFound(error)) return;
        file.modified = true;
        file.diskNewer = true;
        notices.set(file, unreadFileText(file, error));
      }
      return;
    }
    if (!file.diskNewer && copyTime !== null) {
      try {
        const changedAt = await invokeCommand(HOST_COMMANDS.fileModifiedAt, { path: file.path });
        if (typeof changedAt !== 'number' || changedAt <= copyTime) return;
      } catch {
        return; // a file that cannot be seen leaves the copy's text as the one there is
      }
      let text;
      try {
        text = await readFile(file.path);
      } catch {
        // newer, and unreadable: still not to be written over unasked
      }
      if (text === file.content) file.modified = false;
      else file.diskNewer = true;
    }
    if (file.diskNewer) notices.set(file, newerOnDiskText(file));
  };
  const withFiles = session.files.filter((file) => file.path);
  await Promise.all(withFiles.map(checkFile));
  for (const file of withFiles) {
    if (notices.has(file)) writeTerminalLine(notices.get(file), 'warning');
  }
}

// When the copy was taken: its own stamp, or for a copy written before it had one, the time
// the host gives for its file; null when neither is known.
function copyTimeOf(session, answer, described) {
  if (session.savedAt !== undefined) return session.savedAt;
  const hostTime = described ? Date.parse(answer.savedAt) : Number.NaN;
  return Number.isNaN(hostTime) ? null : hostTime;
}

export async function restoreEmergencySession() {
  try {
    let answer;
    try {
      answer = await invokeCommand(HOST_COMMANDS.loadEmergencySession, {});
    } catch (error) {
      // Without a host there is no copy to keep: the page runs on as before.
      if (!hasHostInvoke) return false;
      saves.held = true;
      writeTerminalLine(unreadableCopyText(String(error?.message ?? error ?? UNKNOWN_ERROR_TEXT), ''), 'warning');
      return false;
    }
    const described = typeof answer === 'object' && answer !== null && typeof answer.text === 'string';
    const movedAside = described && typeof answer.keptAside === 'string';
    if (movedAside && typeof answer.unreadable === 'string') {
      writeTerminalLine(unreadableCopyText(answer.unreadable, answer.keptAside), 'warning');
      return false;
    }
    const session = parseSession(described ? answer.text : answer);
    if (movedAside || session?.damaged) {
      writeTerminalLine(damagedCopyText(movedAside ? answer.keptAside : ''), 'warning');
    }
    const uncleanEnd = described && answer.uncleanEnd === true;
    if (!session) {
      if (uncleanEnd) writeTerminalLine(UNCLEAN_END_WITHOUT_COPY_TEXT, 'warning');
      return false;
    }
    if (uncleanEnd) writeTerminalLine(afterUncleanEndText(answer.savedAt), 'warning');
    await checkAgainstFiles(session, copyTimeOf(session, answer, described));
    if (workbenchRuntime.learnerActed) {
      addBeside(session);
      return false;
    }
    workbenchState.files.splice(0, workbenchState.files.length, ...session.files);
    workbenchState.activeFileId = session.activeFileId;
    if (session.projectFolder) workbenchRuntime.projectFolder = session.projectFolder;
    renderTabs();
    renderExplorer();
    return true;
  } catch {
    return false;
  } finally {
    saves.restoreAnswered = true;
    if (saves.waiting) {
      saves.waiting = false;
      setTimeout(saveEmergencySession, 0);
    }
  }
}
