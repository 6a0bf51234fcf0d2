// The live memory stop of the desktop program. The page's worker engine gives no memory
// figure while a program runs, so the host samples its web processes: the page tells it when
// each run starts and ends (the host command watch_run_memory), and the host answers a run
// that grows past its allowance with the window event below. The run then ends as a stop, as
// at the time limit, with the emergency save just before and just after it.
import { HOST_COMMANDS, HOST_EVENTS } from '../page/host-contract.js';
import { memoryStopMessage } from './run-limits.js';

export const MEMORY_STOP_EVENT = HOST_EVENTS.runMemoryLimit;
const WATCH_COMMAND = HOST_COMMANDS.watchRunMemory;

// invoke(cmd, args) is the host bridge's call; a host that cannot watch changes nothing.
export function createHostMemoryWatch(invoke) {
  const tell = (phase, run) => {
    try {
      Promise.resolve(invoke(WATCH_COMMAND, { phase, run: String(run) }))
        .catch((error) => console.warn('run memory watch unavailable', error));
    } catch (error) {
      console.warn('run memory watch unavailable', error);
    }
  };
  return {
    begin: (run) => tell('start', run),
    end: (run) => tell('end', run),
  };
}

// brythonRun: the runner with stopRun and isRunning; save: starts the emergency save.
export function listenForMemoryStops({ target, brythonRun, save }) {
  target.addEventListener(MEMORY_STOP_EVENT, (event) => {
    const detail = event?.detail ?? {};
    const run = Number(detail.run);
    // A request for a run that has ended meanwhile stops nothing.
    if (!Number.isInteger(run) || !brythonRun.isRunning(run)) return;
    save();
    brythonRun.stopRun(run, memoryStopMessage(Number(detail.allowanceMiB)));
    save();
  });
}
