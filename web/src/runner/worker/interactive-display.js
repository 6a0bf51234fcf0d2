// Code compiled for the prompt (compile(..., "single")) shows an expression's value through
// sys.displayhook, as CPython's does: the interpreter's own printed it with print(), its str,
// so doctest, which runs every example that way, got `ab` for 'ab' and failed every example
// whose result is a text. Here exec (and eval) of such code work the value out and hand it to
// the hook; any other code runs as before.
import { replaceFunction } from './builtin-print.js';

export function installInteractiveDisplay(B) {
  const _b_ = B.builtins;
  const evaluate = _b_.eval;
  // The interpreter's compile marks a prompt's code that is one expression.
  const isPromptExpression = (code) => code !== null && typeof code === 'object' && code.__class__ === _b_.code
    && code.mode === 'single' && code.single_expression === true;
  const display = (value) => {
    const sys = B.imported.sys ?? B.$call(_b_.__import__)('sys');
    const hook = B.$getattr(sys, 'displayhook', null);
    if (hook === null) throw _b_.RuntimeError.$factory('lost sys.displayhook');
    B.$call(hook)(value);
  };
  for (const name of ['exec', 'eval']) {
    const original = _b_[name];
    replaceFunction(_b_, name, function runPromptCode(...args) {
      if (!isPromptExpression(args[0])) return original.apply(this, args);
      // eval of the same code gives the expression's value instead of printing it.
      display(evaluate.apply(this, args));
      return _b_.None;
    });
  }
}
