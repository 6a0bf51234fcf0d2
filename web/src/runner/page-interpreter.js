// The page's own copy of the interpreter, for the page-thread engine of a plain browser only:
// the two scripts are added once the page has loaded, never while it is parsed (in the desktop
// program the interpreter lives in the runner's worker and the page loads no copy at all).
export const PAGE_INTERPRETER_FILES = ['/vendor/brython.js', '/vendor/brython_stdlib.js'];

const loads = new WeakMap(); // scope -> promise of true once both scripts ran, false if one failed

function addScript(scope, src) {
  return new Promise((resolve) => {
    const script = scope.document.createElement('script');
    script.src = src;
    script.async = false; // the standard library runs after the runtime it extends
    script.addEventListener('load', () => resolve(true), { once: true });
    script.addEventListener('error', () => resolve(false), { once: true });
    scope.document.body.append(script);
  });
}

// Starts loading the page's copy (once per page) and returns the promise of its outcome.
export function loadPageInterpreter(scope = window) {
  if (!loads.has(scope)) {
    const loaded = Promise.all(PAGE_INTERPRETER_FILES.map((src) => addScript(scope, src)))
      .then((outcomes) => outcomes.every(Boolean) && typeof scope.__BRYTHON__ !== 'undefined' && typeof scope.brython === 'function');
    loads.set(scope, loaded);
  }
  return loads.get(scope);
}

// The promise of the page's copy when its loading has started, else null: a page that runs
// programs in a worker never asks for it.
export function pageInterpreterLoading(scope = window) {
  return loads.get(scope) ?? null;
}
