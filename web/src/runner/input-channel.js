// The answer to input() crosses from the page to the worker through a SharedArrayBuffer:
// the worker waits on the state word while the page shows the prompt dialog.
// Layout: Int32 words [state, byte length, cancelled], then the answer as UTF-8.

const HEADER_BYTES = 12;
export const INPUT_CAPACITY_BYTES = 1024 * 1024;
const STATE = 0;
const LENGTH = 1;
const CANCELLED = 2;
const WAITING = 0;
const ANSWERED = 1;

export function createInputBuffer() {
  return new SharedArrayBuffer(HEADER_BYTES + INPUT_CAPACITY_BYTES);
}

// Page side: writes the answer (null when the dialog was cancelled) and wakes the worker.
export function writeAnswer(buffer, answer) {
  const words = new Int32Array(buffer, 0, 3);
  const bytes = new Uint8Array(buffer, HEADER_BYTES);
  let encoded = new TextEncoder().encode(answer ?? '');
  if (encoded.length > bytes.length) {
    // Cut at a character boundary: continuation bytes are 10xxxxxx.
    let end = bytes.length;
    while (end > 0 && (encoded[end] & 0xc0) === 0x80) end -= 1;
    encoded = encoded.subarray(0, end);
  }
  bytes.set(encoded);
  Atomics.store(words, LENGTH, encoded.length);
  Atomics.store(words, CANCELLED, answer === null || answer === undefined ? 1 : 0);
  Atomics.store(words, STATE, ANSWERED);
  Atomics.notify(words, STATE);
}

// Worker side: called before the prompt is posted.
export function resetAnswer(buffer) {
  Atomics.store(new Int32Array(buffer, 0, 3), STATE, WAITING);
}

// Worker side: blocks until the page has answered; returns the text, or null when cancelled.
export function waitForAnswer(buffer) {
  const words = new Int32Array(buffer, 0, 3);
  while (Atomics.load(words, STATE) !== ANSWERED) Atomics.wait(words, STATE, WAITING);
  if (Atomics.load(words, CANCELLED) === 1) return null;
  const length = Atomics.load(words, LENGTH);
  // The decoder refuses shared memory: copy first.
  const copy = new Uint8Array(new Uint8Array(buffer, HEADER_BYTES, length));
  return new TextDecoder().decode(copy);
}
