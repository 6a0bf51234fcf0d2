// The run clock: counts the time a run has been going, leaving out the pauses while a dialog
// waits for the learner, and calls its two handlers once that time reaches the confirmation
// mark and the time limit. Timers and the clock source are passed in, so tests drive it with
// fake ones.

export function createRunClock({ now, setTimer, clearTimer, confirmMs, limitMs, onConfirmDue, onLimitDue }) {
  let startedAt = 0; // clock reading when the run started
  let pausedTotal = 0; // milliseconds spent in finished pauses
  let pausedAt = null; // clock reading when the current pause began, or null
  let pauseDepth = 0; // nested pauses (a question asked while input waits counts once)
  let confirmDone = false; // the confirmation fires at most once per run
  let ended = false; // after end() nothing fires and no timer is left
  const timers = { confirm: null, limit: null };

  function elapsed() {
    const current = pausedAt === null ? now() : pausedAt;
    return current - startedAt - pausedTotal;
  }

  function clear(name) {
    if (timers[name] !== null) {
      clearTimer(timers[name]);
      timers[name] = null;
    }
  }

  // A timer may fire late, after a pause: it then finds the run time short of its mark and
  // waits for the rest.
  function arm(name, mark, fire) {
    clear(name);
    if (ended) return;
    timers[name] = setTimer(() => {
      timers[name] = null;
      if (ended) return;
      if (pausedAt !== null) return; // poll() at resume() takes over
      const rest = mark - elapsed();
      if (rest > 0) arm(name, mark, fire);
      else fire();
    }, Math.max(0, mark - elapsed()));
  }

  function fireConfirm() {
    if (confirmDone || ended) return;
    confirmDone = true;
    onConfirmDue();
  }

  function fireLimit() {
    if (ended) return;
    onLimitDue();
  }

  function armAll() {
    if (!confirmDone) arm('confirm', confirmMs, fireConfirm);
    arm('limit', limitMs, fireLimit);
  }

  return {
    start() {
      startedAt = now();
      armAll();
    },
    elapsed,
    pause() {
      if (ended) return;
      if (pauseDepth++ === 0) {
        pausedAt = now();
        clear('confirm');
        clear('limit');
      }
    },
    // counted: the pause that ends counts as run time after all (a prompt the learner
    // cancelled: a program that asks again at once must still reach its question and limit).
    resume(counted = false) {
      if (ended || pauseDepth === 0) return;
      if (--pauseDepth === 0) {
        if (!counted) pausedTotal += now() - pausedAt;
        pausedAt = null;
        armAll();
      }
    },
    // For an engine that holds the thread: fires whatever is due now.
    poll() {
      if (ended || pausedAt !== null) return;
      const time = elapsed();
      if (time >= limitMs) fireLimit();
      else if (!confirmDone && time >= confirmMs) fireConfirm();
    },
    end() {
      ended = true;
      clear('confirm');
      clear('limit');
    },
  };
}
