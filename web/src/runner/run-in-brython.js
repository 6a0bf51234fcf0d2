// The Run action's way to the runner: a promise of the RunResult of the runner published as
// `brython_run`. It is read through the window contract at each run, not imported, because
// that name is the runner's public surface: whatever stands under it is what Run runs.
import { published } from '../page/window-contract.js';

export const RUNNER_MISSING_MESSAGE = 'محرك Brython غير جاهز بعد.';

// Whether the runner has a run under way: it holds the one state of it, from the start of a
// run until its result is made. A runner that cannot tell is taken as free.
export function runnerBusy(run = published('brython_run')) {
  return typeof run?.busy === 'function' && run.busy() === true;
}

// The learner's program is about to run (in Arabic or Python): the runner may get ready for it.
export function expectRun(source, run = published('brython_run')) {
  if (typeof run?.expect === 'function') run.expect(source);
}

// The learner's program changed and may run next: readSource() gives its text, read only when
// the runner asks for it.
export function considerRun(readSource, run = published('brython_run')) {
  if (typeof run?.consider === 'function') run.consider(readSource);
}

// run: the runner to call; the published one by default. options go to it as they are
// ({ onPrompt }: see run-controller.js).
export function runInBrython(source, run = published('brython_run'), options = undefined) {
  return new Promise((resolve, reject) => {
    if (typeof run !== 'function') {
      reject(new Error(RUNNER_MISSING_MESSAGE));
      return;
    }
    try {
      const answer = options === undefined ? run(source) : run(source, options);
      if (typeof answer === 'string') resolve(JSON.parse(answer));
      else resolve(answer);
    } catch (error) {
      reject(error);
    }
  });
}
