// time.sleep() as the runner can give it. The interpreter's own refused to run at all. In a
// worker the program may wait: its sleep waits the seconds it was given, through wait(ms),
// which the worker makes. The page's thread (the fallback engine) must never wait, so there
// the refusal stays. The seconds are checked first as CPython checks them. The library's time
// module takes its sleep from a module of the runner's, so that the build compiles the mended
// source once and each interpreter brings its own wait.

export const SLEEP_MODULE = '_runner_sleep';
// The library's sleep, and what it becomes (library-sources.js mends it).
export const SLEEP_SOURCE = [
  "def sleep(secs):\n ''\n\n \n \n float(secs)\n",
  ' raise NotImplementedError("Blocking functions like time.sleep() are not "\n',
  ' "supported in the browser. Use functions in module browser.timer "\n',
  ' "instead.")\n',
].join('');
export const SLEEP_MENDED = `from ${SLEEP_MODULE} import sleep\n`;
// The interpreter's own words, which the error table reports in Arabic.
export const SLEEP_REFUSED = 'Blocking functions like time.sleep() are not supported in the browser. '
  + 'Use functions in module browser.timer instead.';
// CPython counts the length in nanoseconds of a signed 64-bit number.
const LONGEST_SECONDS = 9223372036.854775;

// The seconds as CPython takes them: a float, or anything with __index__; never negative.
function sleepSeconds(B, secs) {
  const _b_ = B.builtins;
  let seconds;
  let isFloat = false;
  if (B.$isinstance(secs, _b_.float)) {
    seconds = B.$call(B.$getattr(_b_.float, '__float__'))(secs).value;
    isFloat = true;
  } else {
    const index = B.$getattr(B.get_class(secs), '__index__', _b_.None);
    if (index === _b_.None) throw _b_.TypeError.$factory(`'${B.class_name(secs)}' object cannot be interpreted as an integer`);
    const whole = B.$call(index)(secs);
    seconds = Number(typeof whole === 'object' && whole !== null ? whole.value : whole);
  }
  if (Number.isNaN(seconds)) throw _b_.ValueError.$factory('Invalid value NaN (not a number)');
  if (seconds < 0) throw _b_.ValueError.$factory('sleep length must be non-negative');
  if (seconds > LONGEST_SECONDS) {
    throw _b_.OverflowError.$factory(isFloat ? 'timestamp out of range for platform time_t' : 'timestamp too large to convert to C _PyTime_t');
  }
  return seconds;
}

// wait(ms), or null where nothing may wait.
export function installTimeSleep(B, wait = null) {
  if (typeof B.addToImported !== 'function') return;
  const _b_ = B.builtins;
  function sleep(...args) {
    const { secs } = B.args('sleep', 1, { secs: null }, ['secs'], args, {}, null, null);
    const seconds = sleepSeconds(B, secs);
    if (typeof wait !== 'function') throw _b_.NotImplementedError.$factory(SLEEP_REFUSED);
    wait(seconds * 1000);
    return _b_.None;
  }
  B.addToImported(SLEEP_MODULE, { sleep });
}
