// How much the chat takes in one message. Its text field, bubbles and code viewers lay out
// every character and line at once, and the time grows faster than the length: a 1 MB message
// held the page for minutes. Text beyond these is refused with a notice, and the learner's
// text stays where it was.
export const MESSAGE_MAX_CHARS = 4000;
export const CODE_MAX_LINES = 200;
export const CODE_MAX_CHARS = 10000;

export const lineCount = (text) => text.split('\n').length;

// The notice for a message (or anything with its length) too long to send, or null.
export function messageTooLong(text) {
  if (text.length <= MESSAGE_MAX_CHARS) return null;
  return `رسالتك أطول مما تأخذه المحادثة: فيها ${text.length} حرف، والحد ${MESSAGE_MAX_CHARS} حرف. اختصرها ثم أرسلها.`;
}

// The notice for a selection too long to attach, or null.
export function codeTooLong(code) {
  const lines = lineCount(code);
  if (lines <= CODE_MAX_LINES && code.length <= CODE_MAX_CHARS) return null;
  return `الكود المحدد أطول مما تأخذه المحادثة: فيه ${lines} سطر و${code.length} حرف، والحد ${CODE_MAX_LINES} سطر و${CODE_MAX_CHARS} حرف. حدد جزءا أقصر ثم أرسله.`;
}
