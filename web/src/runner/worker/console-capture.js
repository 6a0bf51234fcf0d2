// Captures a console's log channel and its two error channels into lists of entries.

// One call makes one entry: each argument as text, joined by one space.
export function consoleEntry(args) {
  return Array.prototype.map.call(args, (arg) => String(arg)).join(' ');
}

// Replaces log, error and warn of the console; returns the operation that puts them back.
export function captureConsole(logEntries, errorEntries, target = console) {
  const kept = { log: target.log, error: target.error, warn: target.warn };
  target.log = (...args) => { logEntries.push(consoleEntry(args)); };
  target.error = (...args) => { errorEntries.push(consoleEntry(args)); };
  target.warn = (...args) => { errorEntries.push(consoleEntry(args)); };
  return function restore() {
    target.log = kept.log;
    target.error = kept.error;
    target.warn = kept.warn;
  };
}
