// The answer to input() crosses from the page to the worker through a SharedArrayBuffer:
// the worker waits on the state word while the page shows the prompt dialog. An answer
// longer than the buffer comes in parts: the worker asks for each next one, so it arrives
// whole whatever its length.
// Layout: Int32 words [state, byte length, cancelled, more parts], then the part as UTF-8.

const HEADER_BYTES = 16;
export const INPUT_CAPACITY_BYTES = 1024 * 1024;
const STATE = 0;
const LENGTH = 1;
const CANCELLED = 2;
const MORE = 3;
const WAITING = 0;
const ANSWERED = 1;

export function createInputBuffer() {
  return new SharedArrayBuffer(HEADER_BYTES + INPUT_CAPACITY_BYTES);
}

function writePart(buffer, encoded, cancelled) {
  const words = new Int32Array(buffer, 0, 4);
  const bytes = new Uint8Array(buffer, HEADER_BYTES);
  const part = encoded.subarray(0, bytes.length);
  bytes.set(part);
  const rest = encoded.subarray(part.length);
  Atomics.store(words, LENGTH, part.length);
  Atomics.store(words, CANCELLED, cancelled ? 1 : 0);
  Atomics.store(words, MORE, rest.length > 0 ? 1 : 0);
  Atomics.store(words, STATE, ANSWERED);
  Atomics.notify(words, STATE);
  return rest.length > 0 ? rest : null;
}

// Page side: writes the answer (null when the dialog was cancelled), or its first part, and
// wakes the worker. Returns what is left for writeNextPart, or null.
export function writeAnswer(buffer, answer) {
  const cancelled = answer === null || answer === undefined;
  return writePart(buffer, new TextEncoder().encode(cancelled ? '' : String(answer)), cancelled);
}

// Page side, when the worker asks for the next part.
export function writeNextPart(buffer, rest) {
  return writePart(buffer, rest, false);
}

// Worker side: called before the prompt is posted.
export function resetAnswer(buffer) {
  Atomics.store(new Int32Array(buffer, 0, 4), STATE, WAITING);
}

// Worker side: blocks until the page has answered; returns the text, or null when cancelled.
// askForMore() tells the page to write the next part. The Atomics functions are taken now,
// before any program can replace them.
export function createAnswerReader(buffer, askForMore) {
  const { load, store, wait } = Atomics;
  const words = new Int32Array(buffer, 0, 4);
  return function waitForAnswer() {
    const parts = [];
    let total = 0;
    for (;;) {
      while (load(words, STATE) !== ANSWERED) wait(words, STATE, WAITING);
      if (load(words, CANCELLED) === 1) return null;
      const length = Math.min(load(words, LENGTH), INPUT_CAPACITY_BYTES);
      // The decoder refuses shared memory: copy first.
      parts.push(new Uint8Array(new Uint8Array(buffer, HEADER_BYTES, length)));
      total += length;
      if (load(words, MORE) !== 1) break;
      store(words, STATE, WAITING);
      askForMore();
    }
    const whole = new Uint8Array(total);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.length;
    }
    return new TextDecoder().decode(whole);
  };
}
