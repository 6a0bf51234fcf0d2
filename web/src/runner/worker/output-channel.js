// The program's output crosses from the worker to the page through a SharedArrayBuffer, not
// one message per line: the worker appends text, and the page reads it at the end of the
// run, before an input() prompt, when the worker finds it full, and just before a stop, so
// what was written up to a stop is never lost in transit.
// Layout: Int32 words [log length, error length, drain pending, a word nothing changes (a
// wait on it ends at its time)], then one region of UTF-16 code units per channel.

export const OUTPUT_CHANNELS = ['log', 'error'];
export const OUTPUT_CAPACITY_UNITS = 256 * 1024; // per channel
const HEADER_BYTES = 16;
const DRAIN = 2;
const STILL = 3;
const PAUSE_SLICE_MS = 100; // the longest one wait of a pause
const REGION_BYTES = OUTPUT_CAPACITY_UNITS * 2;
const PIECE_UNITS = 8192; // code units per String.fromCharCode call

export function createOutputBuffer() {
  return new SharedArrayBuffer(HEADER_BYTES + OUTPUT_CHANNELS.length * REGION_BYTES);
}

function regions(buffer) {
  return OUTPUT_CHANNELS.map((_, index) => new Uint16Array(buffer, HEADER_BYTES + index * REGION_BYTES, OUTPUT_CAPACITY_UNITS));
}

// Worker side. requestDrain() asks the page to empty the buffer; the writer then waits until
// it has. The Atomics functions are taken now, before any program can replace them.
export function createOutputWriter(buffer, requestDrain) {
  const { load, store, wait } = Atomics;
  const words = new Int32Array(buffer, 0, 3);
  const units = regions(buffer);

  function drain() {
    store(words, DRAIN, 1);
    requestDrain();
    while (load(words, DRAIN) === 1) wait(words, DRAIN, 1);
  }

  // channel: 'log' or 'error'. A text that does not fit in what is left waits for the page
  // first, so a stop while the writer waits finds only whole writes (whole lines of a print);
  // only a text longer than the whole region is split.
  return function write(channel, text) {
    const index = channel === 'log' ? 0 : 1;
    const region = units[index];
    const value = String(text);
    let from = 0;
    while (from < value.length) {
      let length = load(words, index);
      const unsplit = from === 0 && value.length <= OUTPUT_CAPACITY_UNITS;
      if (length >= OUTPUT_CAPACITY_UNITS || (unsplit && value.length > OUTPUT_CAPACITY_UNITS - length)) {
        drain();
        length = load(words, index);
      }
      const count = Math.min(value.length - from, OUTPUT_CAPACITY_UNITS - length);
      for (let i = 0; i < count; i += 1) region[length + i] = value.charCodeAt(from + i);
      from += count;
      store(words, index, length + count);
    }
  };
}

// Worker side: the program waits ms milliseconds (time.sleep). What it wrote is handed to the
// page first (requestShow() asks), so it is on screen during the wait; the wait ends at its
// time however late the page takes it, but the program writes again only once the page has.
// It waits in slices, so a stop ends the worker within one even where ending a worker does not
// wake a wait. The Atomics functions and the clock are taken now, before any program can
// replace them.
export function createOutputPause(buffer, requestShow, now = performance.now.bind(performance)) {
  const { load, store, wait } = Atomics;
  const words = new Int32Array(buffer, 0, 4);
  return function pause(ms) {
    const end = now() + ms;
    if (load(words, 0) > 0 || load(words, 1) > 0) {
      store(words, DRAIN, 1);
      requestShow();
    }
    for (let left = ms; left > 0; left = end - now()) wait(words, STILL, 0, Math.min(left, PAUSE_SLICE_MS));
    while (load(words, DRAIN) === 1) wait(words, DRAIN, 1);
  };
}

// Page side: what the worker has written since the last take, by channel. empty: the worker
// is waiting or done, so the buffer starts again from nothing; a take just before a stop
// reads only. A length the program may have spoiled is bounded by the region.
export function takeOutput(buffer, { empty = true } = {}) {
  const words = new Int32Array(buffer, 0, 3);
  const units = regions(buffer);
  const taken = {};
  OUTPUT_CHANNELS.forEach((channel, index) => {
    const length = Math.max(0, Math.min(Atomics.load(words, index), OUTPUT_CAPACITY_UNITS));
    const pieces = [];
    for (let at = 0; at < length; at += PIECE_UNITS) {
      pieces.push(String.fromCharCode.apply(null, units[index].subarray(at, Math.min(length, at + PIECE_UNITS))));
    }
    taken[channel] = pieces.join('');
    if (empty) Atomics.store(words, index, 0);
  });
  return taken;
}

// Page side, after a take: the worker may go on writing.
export function releaseWriter(buffer) {
  const words = new Int32Array(buffer, 0, 3);
  Atomics.store(words, DRAIN, 0);
  Atomics.notify(words, DRAIN);
}
