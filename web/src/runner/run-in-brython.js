// The Run action's way to the runner: a promise of the RunResult of window.brython_run.
export const RUNNER_MISSING_MESSAGE = 'محرك Brython غير جاهز بعد.';

export function runInBrython(source, scope = window) {
  return new Promise((resolve, reject) => {
    if (typeof scope.brython_run !== 'function') {
      reject(new Error(RUNNER_MISSING_MESSAGE));
      return;
    }
    try {
      const answer = scope.brython_run(source);
      if (typeof answer === 'string') resolve(JSON.parse(answer));
      else resolve(answer);
    } catch (error) {
      reject(error);
    }
  });
}
