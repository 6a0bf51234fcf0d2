// The worker engine, page side: each program runs in a dedicated worker of its own, so a loop
// that never ends, even inside one long built-in call, can be stopped by terminating the
// worker, and no program finds an interpreter that an earlier one changed (a replaced
// built-in, a redirected stream, a listener of its own). The worker that runs a program is
// ended once the program is; the next one loads the interpreter as soon as a run ends, or
// beside a run that goes on for a second (it may be one that will be stopped), so the next
// run finds it ready. A run's output, input requests and end are taken only from the port
// the runner's own code in the worker holds, never from the worker's own channel, where a
// program can post too. Once a program of this page has imported anything, a loaded worker
// that waits while no run is under way is told to import the library's compiled modules (the
// modules this page's programs import first, those of a program about to run before all), so
// that their bodies have run by the time its program comes; they are still that program's
// alone, as the worker ends with it. Until then no worker spends the machine's time on modules
// no program asked for. A spare loaded beside a run waits for the run's end first: its imports
// would take the run's processor and count as the run's memory.
// The run's clock waits until the worker says the program starts: the page's thread hands the
// program over, so a question opened before it had reached its worker would hold it back. A
// program whose modules are all in the compiled file every worker holds starts at once; only
// one that imports a module of the other file waits for that file. A worker that ends, by an error or otherwise, is recorded on the page's
// console (its message and where it came from) as soon as it has, loaded or not: its run is told
// so in Arabic, a loaded one that waited is replaced at once, so the next Run finds a worker; a
// Run the engine cannot serve is refused with the reason.
import { createInputBuffer, writeAnswer, writeNextPart } from './worker/input-channel.js';
import { createOutputBuffer, releaseWriter, takeOutput } from './worker/output-channel.js';
import { WORKER_MESSAGES } from './worker/worker-protocol.js';
import { MOST_NAMES, importedModuleNames } from './library-names.js';
import {
  UNAVAILABLE_REASONS, WORKER_ENDED_MESSAGE, WORKER_START_TIMEOUT_MS, startTimeoutReason,
} from './run-limits.js';

// A run still going after this long starts the next worker (the earliest stop comes at 5 s).
export const SPARE_AFTER_MS = 1000;
// A worker that filled its output buffer waits at least this long after the page took it,
// and three times as long as the taking took: output floods at a pace the page can bear (a
// quarter of its time at most, on a loaded machine too), as a terminal holds a program that
// prints faster than it can draw.
export const DRAIN_PAUSE_MS = 16;
export const DRAIN_PAUSE_FACTOR = 3;

const REPORT_CONTEXT = '[محرك التشغيل]';

// Where an error event says it came from: the script, line and column.
function placeOf(event) {
  if (!event.filename) return '';
  return [event.filename, event.lineno, event.colno].filter((part) => part !== undefined && part !== null && part !== '').join(':');
}

export function workerEngineSupported(scope = globalThis) {
  return typeof scope.Worker === 'function' && typeof scope.SharedArrayBuffer === 'function';
}

// createWorker() makes the Worker; prompt is the page's prompt dialog. fetchMoreLibrary(), when
// given, returns the promise of the other compiled library modules' Blob. fetchSources(), when
// given, returns the promise of the interpreter's files as Blobs (or null): the page's own
// request starts at once, while a worker's request waits for a free moment of the page's
// busy start; every worker is then handed the same Blobs, which it reads itself. Without them
// the worker loads the files itself. createChannel() makes the MessageChannel of a worker; startLimit() gives
// the milliseconds a worker may take to load the interpreter. beforePrompt(go), when given,
// calls go once the page has drawn what the program printed before its prompt. report(...parts)
// records a worker's failure where the page's own problems go (the console's error channel).
// locks, the page's Web Locks where it has them, tells when a worker has ended.

export function createWorkerEngine({
  createWorker, prompt, setTimer, clearTimer, fetchSources = null, fetchMoreLibrary = null, createChannel = () => new MessageChannel(),
  startLimit = () => WORKER_START_TIMEOUT_MS, beforePrompt = null, now = () => Date.now(),
  report = (...parts) => console.error(...parts), locks = null,
}) {
  let next = null; // the slot, loading or loaded, that runs the next program
  // Once a program has needed the other library file, a second loaded worker waits behind the
  // next one, importing ahead while no program runs: that file's modules take longer to import
  // than the time from one Run's end to the next press, so the worker of the Run after the next
  // starts before it.
  let following = null;
  let current = null; // { slot, io, resolve, spareTimer, releaseTimer, answerLeft } of the run under way
  let waiting = null; // { stopped } of a run whose worker is still loading the interpreter
  let sources = null; // the promise of the page's copy of the interpreter's files
  let importsSeen = false; // a program of this page has imported a module
  let expected = []; // the modules this page's programs import, the latest program's first
  let more = null; // the Blob of the other compiled library modules, once fetched
  let moreAsked = false;
  let moreArrived = Promise.resolve(); // settles once the fetch of it has
  let workersMade = 0;
  // Each worker holds a lock of its own name from before it loads the interpreter on: the page is
  // granted it once the worker has ended, however it ended (terminated, or its thread gone), of
  // which no event tells.
  const lockPrefix = `runner-worker-${Math.random().toString(36).slice(2)}`;

  function sourcesForWorker() {
    if (!fetchSources) return Promise.resolve(null);
    sources ??= Promise.resolve().then(fetchSources).catch(() => null);
    // Every worker is handed the same Blobs: nothing is copied on the page's thread.
    return sources.then((files) => (Array.isArray(files) ? files : null));
  }

  // A slot's ready promise fulfils with true once its worker has loaded the interpreter,
  // false when it cannot (it is then discarded, slot.reason saying why in Arabic).
  function boot() {
    workersMade += 1;
    const slot = {
      worker: null,
      port: null,
      ready: null,
      reason: null,
      lock: `${lockPrefix}-${workersMade}`,
      inputBuffer: createInputBuffer(),
      outputBuffer: createOutputBuffer(),
    };
    let settleReady;
    let startTimer = null;
    slot.ready = new Promise((resolve) => { settleReady = resolve; });
    const settle = (ok, reason = null) => {
      if (startTimer !== null) clearTimer(startTimer);
      startTimer = null;
      if (!ok && !slot.loaded && slot.reason === null) slot.reason = reason;
      settleReady(ok);
    };
    let channel;
    try {
      channel = createChannel();
      slot.worker = createWorker();
    } catch (error) {
      report(REPORT_CONTEXT, 'the worker could not be made:', error);
      settle(false, UNAVAILABLE_REASONS.notCreated);
      return slot;
    }
    slot.port = channel.port1;
    startTimer = setTimer(() => {
      startTimer = null;
      const limit = startLimit();
      report(REPORT_CONTEXT, `the worker did not load the interpreter within ${limit} ms`);
      settle(false, startTimeoutReason(limit));
      discard(slot);
    }, startLimit());
    slot.worker.addEventListener('error', (event) => {
      event.preventDefault?.();
      workerEnded(slot, settle, `the worker ended by an error: ${event.message || 'no message'}`, placeOf(event));
    });
    slot.settle = settle;
    slot.port.addEventListener('message', (event) => {
      if (!slot.worker) return;
      onMessage(slot, event.data, settle);
    });
    slot.port.start?.();
    sourcesForWorker().then((files) => {
      if (!slot.worker) return;
      const init = {
        type: WORKER_MESSAGES.init, inputBuffer: slot.inputBuffer, outputBuffer: slot.outputBuffer, ...(locks ? { lock: slot.lock } : {}),
      };
      if (files) slot.worker.postMessage({ ...init, sources: files }, [channel.port2]);
      else slot.worker.postMessage(init, [channel.port2]);
    });
    return slot;
  }

  function ensureNext() {
    if (!next) {
      next = following ?? boot();
      following = null;
    }
    return next;
  }

  function ensureFollowing() {
    if (moreAsked && !current && next?.loaded && !following) following = boot();
  }

  // Granted the worker's lock, the page knows the worker has ended.
  function watchEnd(slot) {
    if (!locks || slot.watched) return;
    slot.watched = true;
    Promise.resolve()
      .then(() => locks.request(slot.lock, () => workerEnded(slot, slot.settle, 'the worker ended (terminated, or its thread is gone)')))
      .catch((error) => report(REPORT_CONTEXT, 'the end of a worker cannot be watched:', error));
  }

  // The worker of slot is gone: recorded, its run (if any) fails, and a loaded worker that
  // waited is replaced at once (one that never loaded is not: the next Run tries again and,
  // failing, says why).
  function workerEnded(slot, settle, what, where = '') {
    if (!slot.worker) return;
    report(REPORT_CONTEXT, where ? `${what} (${where})` : what);
    slot.ended = true;
    const waited = slot === next && slot.loaded;
    settle(false, UNAVAILABLE_REASONS.ended);
    if (current?.slot === slot) finishCurrent({ status: 'failed', error: new Error(WORKER_ENDED_MESSAGE) });
    discard(slot);
    if (waited && !current) ensureNext();
  }

  // Told again with the latest names, a worker that is preloading takes those next. Once the
  // Run button is pressed, the worker imports the pressed program's modules and nothing more:
  // the run order then waits for the module under way at most, inside the button's delay.
  function preload(slot) {
    if (!importsSeen || slot.claimed || !slot.worker) return;
    slot.held = false;
    const modules = slot.pressed ?? expected;
    if (slot.told === modules && slot.toldMore === more) return;
    slot.told = modules;
    slot.toldMore = more;
    slot.port.postMessage({
      type: WORKER_MESSAGES.preload, modules, ...(slot.pressed ? { only: true } : {}), ...(more ? { library: more } : {}),
    });
  }

  // While a program runs, a worker that imports ahead for a later one stops after the module
  // under way, until its next order to preload.
  function hold(slot) {
    if (!slot?.worker || !slot.loaded || slot.held || !slot.told) return;
    slot.held = true;
    slot.told = null;
    slot.port.postMessage({ type: WORKER_MESSAGES.preload, hold: true });
  }

  // Once a worker asks for it (a program, pressed, written or run, names a module of it), the
  // rest of the compiled library is fetched, once, and handed with the orders to preload and
  // with the run; until then no start and no Run pays for it.
  function askForMore() {
    if (moreAsked || !fetchMoreLibrary) return;
    moreAsked = true;
    moreArrived = Promise.resolve().then(fetchMoreLibrary).then((file) => {
      if (!file) return;
      more = file;
      if (!current && next?.loaded) preload(next);
      ensureFollowing();
    }).catch(() => {});
  }

  // The names of a program about to run come first for the worker that waits for it; answers
  // them.
  function expect(source) {
    const names = importedModuleNames(source);
    if (names.length === 0) return names;
    importsSeen = true;
    const latest = [...names, ...expected.filter((name) => !names.includes(name))].slice(0, MOST_NAMES);
    if (latest.join() !== expected.join()) expected = latest;
    return names;
  }

  function discard(slot) {
    if (slot.worker) slot.worker.terminate();
    slot.worker = null;
    slot.port?.close?.();
    if (slot === next) next = null;
    if (slot === following) following = null;
  }

  function endCurrent() {
    const ending = current;
    current = null;
    if (ending?.spareTimer != null) clearTimer(ending.spareTimer);
    if (ending?.releaseTimer != null) clearTimer(ending.releaseTimer);
    if (ending?.startTimer != null) clearTimer(ending.startTimer);
    return ending;
  }

  // The run's worker is done with: it goes, and the next one starts loading.
  function finishCurrent(ended) {
    const ending = endCurrent();
    if (!ending) return;
    collectOutput(ending);
    discard(ending.slot);
    const spare = ensureNext();
    if (spare.loaded) preload(spare);
    ensureFollowing();
    ending.resolve(ended);
  }

  // What the program wrote since the last look. empty: the worker waits or is done, so its
  // buffer starts again; just before a stop the buffer is only read.
  function collectOutput(run, empty = true) {
    const taken = takeOutput(run.slot.outputBuffer, { empty });
    if (taken.log !== '') run.io.log(taken.log);
    if (taken.error !== '') run.io.error(taken.error);
  }

  // Messages come from the runner's own code in the worker, over its port; only their plain
  // fields are read.
  function onMessage(slot, message, settle) {
    if (!message || typeof message !== 'object') return;
    if (message.type === WORKER_MESSAGES.holding) {
      watchEnd(slot);
      return;
    }
    if (message.type === WORKER_MESSAGES.ready) {
      settle(true);
      slot.loaded = true;
      if (!current && !slot.claimed) preload(slot);
      ensureFollowing();
      return;
    }
    if (message.type === WORKER_MESSAGES.failed) {
      report(REPORT_CONTEXT, `the worker could not load the interpreter: ${String(message.message ?? '')}`);
      settle(false, UNAVAILABLE_REASONS.notLoaded);
      discard(slot);
      return;
    }
    if (message.type === WORKER_MESSAGES.libraryWanted && current?.slot !== slot) {
      askForMore(); // handed with the next order to preload
      return;
    }
    if (!current || current.slot !== slot) return;
    switch (message.type) {
      case WORKER_MESSAGES.libraryWanted: {
        // The file's fetch is not the worker's delay: its time to start counts once it has it.
        const run = current;
        askForMore();
        armStart(run, false);
        moreArrived.then(() => {
          if (current !== run) return;
          slot.port.postMessage({ type: WORKER_MESSAGES.library, library: more });
          armStart(run);
        });
        break;
      }
      case WORKER_MESSAGES.started:
        begin(current);
        break;
      case WORKER_MESSAGES.drain:
        takeAndRelease(current, DRAIN_PAUSE_MS);
        break;
      case WORKER_MESSAGES.sleep:
        // The program waits (time.sleep): what it printed is on screen meanwhile. Its clock
        // goes on, as the program's own does: a program that sleeps without end still meets
        // its question and its limit.
        takeAndRelease(current, 0, () => current.io.showPrinted?.());
        break;
      case WORKER_MESSAGES.input:
        collectOutput(current);
        answerInput(slot, String(message.prompt ?? ''));
        break;
      case WORKER_MESSAGES.inputMore:
        if (current.answerLeft) current.answerLeft = writeNextPart(slot.inputBuffer, current.answerLeft);
        break;
      case WORKER_MESSAGES.done:
        if (message.status === 'finished') finishCurrent({ status: 'finished', moduleName: String(message.moduleName ?? '') });
        else finishCurrent({ status: 'raised', record: message.record ?? null });
        break;
      default:
        break;
    }
  }

  // What the worker wrote is taken (and shown, when show is given); it may write again once
  // the page had at least atLeastMs and three times as long as the taking took.
  function takeAndRelease(run, atLeastMs, show = null) {
    const takenAt = now();
    collectOutput(run);
    show?.();
    const pauseMs = Math.max(atLeastMs, DRAIN_PAUSE_FACTOR * (now() - takenAt));
    const release = () => {
      run.releaseTimer = null;
      if (current === run) releaseWriter(run.slot.outputBuffer);
    };
    if (pauseMs > 0) run.releaseTimer = setTimer(release, pauseMs);
    else release();
  }

  // The clock waits from the request on; what was printed so far is shown before the dialog
  // opens. A cancelled prompt's time counts as run time, so a program that asks again at once
  // after every cancel still comes to its question, which can stop it.
  function answerInput(slot, text) {
    const run = current;
    run.io.pause();
    run.io.beforePrompt?.();
    const ask = () => {
      if (current !== run) return; // stopped meanwhile
      let answer = null;
      try {
        answer = prompt(text, '');
      } catch (error) {
        console.warn('input() prompt failed', error);
      }
      run.io.resume(answer === null || answer === undefined);
      // A question or limit now due comes before the program goes on, and may stop it.
      if (run.io.checkpoint?.() || current !== run) return;
      run.answerLeft = writeAnswer(slot.inputBuffer, answer);
    };
    if (beforePrompt) beforePrompt(ask);
    else ask();
  }

  // A worker that never starts the program it was handed does not hold the run for ever.
  function armStart(run, on = true) {
    if (run.startTimer != null) clearTimer(run.startTimer);
    run.startTimer = null;
    if (!on || run.begun) return;
    run.startTimer = setTimer(() => {
      run.startTimer = null;
      if (current !== run || run.begun) return;
      report(REPORT_CONTEXT, 'the worker did not start the program');
      finishCurrent({ status: 'unavailable', reason: UNAVAILABLE_REASONS.notStarted });
    }, startLimit());
  }

  // The program runs: from here its clock counts, its memory is its own (the host's watch
  // starts) and, should it go on for a second, the next worker starts loading.
  function begin(run) {
    if (run.begun) return;
    armStart(run, false);
    run.begun = true;
    run.io.resume();
    run.io.started?.();
    run.spareTimer = setTimer(() => {
      if (current === run) run.spareTimer = null;
      if (current === run) ensureNext();
    }, SPARE_AFTER_MS);
  }

  return {
    // Starts the worker ahead of the first run.
    warmUp() {
      return ensureNext().ready;
    },
    // The program in the editor changed (readSource() gives its text): once a program of this
    // page has imported, the waiting worker imports the modules it names before any other, so
    // that a program written or pasted before its Run finds them done. Nothing is read before.
    consider(readSource) {
      if (!importsSeen) return;
      expect(readSource());
      if (!current && next?.loaded) preload(next);
    },
    // A program is about to run (the Run button was pressed): its worker, loaded and waiting,
    // imports the library modules it names meanwhile, and no others.
    expect(source) {
      const names = expect(source);
      if (!next || next.claimed) return;
      if (next.pressed?.join() !== names.join()) next.pressed = names;
      if (!current && next.loaded) preload(next);
      ensureFollowing();
    },
    async run(source, io) {
      let slot = ensureNext();
      slot.claimed = true; // a program waits for this worker: it imports nothing ahead of it
      const modules = expect(source);
      const wait = { stopped: false };
      waiting = wait;
      // The program has not started while the interpreter loads: the clock waits until the
      // worker says it starts.
      io.pause();
      let ok;
      try {
        ok = await slot.ready;
        // A worker started before this Run that ended meanwhile is not this Run's failure: it
        // tries a fresh one.
        if (!ok && slot.ended && !wait.stopped) {
          slot = ensureNext();
          slot.claimed = true;
          ok = await slot.ready;
        }
      } finally {
        if (waiting === wait) waiting = null;
      }
      // Stopped while the worker was still starting: the caller has its result already.
      if (wait.stopped) return new Promise(() => {});
      if (!ok || slot !== next || !slot.worker) {
        discard(slot); // the next run tries a fresh worker
        return { status: 'unavailable', reason: slot.reason ?? UNAVAILABLE_REASONS.ended };
      }
      next = null; // this worker runs this program only
      return new Promise((resolve) => {
        const run = {
          slot, io, resolve, begun: false, startTimer: null, spareTimer: null, releaseTimer: null, answerLeft: null,
        };
        current = run;
        hold(following);
        armStart(run);
        slot.port.postMessage({ type: WORKER_MESSAGES.run, source, modules, ...(more ? { library: more } : {}) });
      });
    },
    // What the program wrote up to now is kept; then its worker goes and the next one,
    // loaded or still loading, takes over.
    stop() {
      if (waiting) waiting.stopped = true;
      const stopping = endCurrent();
      if (stopping) {
        collectOutput(stopping, false);
        discard(stopping.slot);
      }
      const spare = ensureNext();
      if (spare.loaded) preload(spare);
      ensureFollowing();
    },
  };
}
