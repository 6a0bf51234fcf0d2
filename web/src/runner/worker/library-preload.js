// A worker waiting for its program imports the library modules it was handed compiled, so
// that a program's import finds them done. The worker runs one program and is then ended, so
// the modules it made are fresh and only that program can change them. The modules come in
// the build's order, each after those it imports (a module the build could not import alone,
// one inside an import cycle, after the module that brings it in), and one per task: a run
// order that arrives waits for one module at most, and the preloading stops there.

// A module name of the library: dotted identifiers, nothing else reaches the interpreter.
const MODULE_NAME = /^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$/;

// Imports names one per task through importModule(name); schedule(fn) runs fn in a later
// task. Stops at the first import of its own names that fails (a later module may need it),
// and when the answered stop() is called. prefer(names) puts those names first (the modules
// the page expects its next program to import): one of them that fails is passed over, and
// they are imported also after the own names are done; prefer(names, { only: true }) drops
// every other name not yet begun. hold() stops it after the module under way until resume().
// onEnd() is called once when it stops, for whatever reason.
export function startPreload(names, { importModule, schedule, onEnd = () => {} }) {
  let order = names.filter((name) => MODULE_NAME.test(name));
  const preferred = new Set();
  const done = [];
  let at = 0;
  let stopped = false;
  let idle = false; // every name imported; prefer() starts it again
  let held = false;
  let parked = false; // a step came while held
  const end = () => {
    if (stopped) return;
    stopped = true;
    onEnd();
  };
  const step = () => {
    if (stopped) return;
    if (held) {
      parked = true;
      return;
    }
    if (at >= order.length) {
      idle = true;
      return;
    }
    const name = order[at];
    at += 1;
    try {
      importModule(name);
      done.push(name);
    } catch {
      // The program's own import of it reports what is wrong.
      if (!preferred.has(name)) {
        end();
        return;
      }
    }
    schedule(step);
  };
  schedule(step);
  return {
    stop: end,
    imported: () => done.slice(),
    hold() { held = true; },
    resume() {
      held = false;
      if (!parked) return;
      parked = false;
      schedule(step);
    },
    // only: after the module under way, these names and no others.
    prefer(first, { only = false } = {}) {
      if (stopped) return;
      const wanted = first.filter((name) => MODULE_NAME.test(name) && !done.includes(name));
      for (const name of wanted) preferred.add(name);
      const rest = only ? [] : order.slice(at).filter((name) => !wanted.includes(name));
      order = [...order.slice(0, at), ...wanted, ...rest];
      if (idle && at < order.length) {
        idle = false;
        schedule(step);
      }
    },
  };
}

// The names with, before each, the modules its body imports (imports: { module: [names] }, as
// the build found them), each once, and none that isDone(name) says is imported already: a
// large module is then imported a module a task, as the usual ones are.
export function withImportsFirst(names, imports, isDone) {
  const order = [];
  const seen = new Set();
  const visit = (name) => {
    if (seen.has(name) || isDone(name)) return;
    seen.add(name);
    const first = Object.hasOwn(imports, name) && Array.isArray(imports[name]) ? imports[name] : [];
    for (const module of first) visit(module);
    order.push(name);
  };
  for (const name of names) visit(name);
  return order;
}

// The interpreter's import of one module, as a program's `import name` does it (one that
// fails leaves none of the modules it began, so the program's own import makes them afresh).
export function importIntoInterpreter(B) {
  return (name) => {
    if (B.imported[name]) return;
    B.runPythonSource(`import ${name}`);
  };
}

// The import of one module ahead of its program. takeWritten() tells whether anything was
// written since it was last asked: a module whose import writes (`this` prints its verses) is
// dropped again, with every module its import made, so that the program's own import runs its
// body and what it writes is the program's output, as under CPython.
export function importAhead(B, takeWritten) {
  const importOne = importIntoInterpreter(B);
  return (name) => {
    const before = new Set(Object.keys(B.imported));
    takeWritten();
    try {
      importOne(name);
    } finally {
      if (takeWritten()) {
        for (const key of Object.keys(B.imported)) if (!before.has(key)) delete B.imported[key];
      }
    }
  };
}

// A library module (or a package it is in) of Python source whose compiled code the worker
// does not hold yet: its import would wait for the compiler, so the run waits for the other
// compiled file. Modules written in JavaScript and those imported already need nothing.
export function needsOtherLibrary(B, name) {
  if (!MODULE_NAME.test(name)) return false;
  const parts = name.split('.');
  for (let length = 1; length <= parts.length; length += 1) {
    const module = parts.slice(0, length).join('.');
    if (B.imported?.[module] || Object.hasOwn(B.precompiled ?? {}, module) || !Object.hasOwn(B.VFS ?? {}, module)) continue;
    if (B.VFS[module]?.[0] === '.py') return true;
  }
  return false;
}
