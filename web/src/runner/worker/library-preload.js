// A worker waiting for its program imports the library modules it was handed compiled, so
// that a program's import finds them done. The worker runs one program and is then ended, so
// the modules it made are fresh and only that program can change them. The modules come in
// the build's order, each after those it imports (a module the build could not import alone,
// one inside an import cycle, after the module that brings it in), and one per task: a run
// order that arrives waits for one module at most, and the preloading stops there.

// A module name of the library: dotted identifiers, nothing else reaches the interpreter.
const MODULE_NAME = /^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$/;

// Imports names one per task through importModule(name); schedule(fn) runs fn in a later
// task. Stops at the first import that fails (a later module may need it), and when the
// answered stop() is called. onEnd() is called once when it stops, for whatever reason.
export function startPreload(names, { importModule, schedule, onEnd = () => {} }) {
  const order = names.filter((name) => MODULE_NAME.test(name));
  let at = 0;
  let ended = false;
  const end = () => {
    if (ended) return;
    ended = true;
    onEnd();
  };
  const step = () => {
    if (ended) return;
    if (at >= order.length) {
      end();
      return;
    }
    try {
      importModule(order[at]);
    } catch {
      // The program's own import of it reports what is wrong.
      end();
      return;
    }
    at += 1;
    schedule(step);
  };
  schedule(step);
  return { stop: end, imported: () => order.slice(0, at) };
}

// The interpreter's import of one module, as a program's `import name` does it (one that
// fails leaves none of the modules it began, so the program's own import makes them afresh).
export function importIntoInterpreter(B) {
  return (name) => {
    if (B.imported[name]) return;
    B.runPythonSource(`import ${name}`);
  };
}
