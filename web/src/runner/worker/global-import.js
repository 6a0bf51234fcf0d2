// `import name` in a function that declares the name global (or nonlocal) binds that name, as
// in CPython. The interpreter's compiler bound it in the function's own locals, so the global
// stayed as it was: collections' Counter.most_common(n), which imports heapq lazily that way,
// failed on heapq still None. Such an import is compiled as `import name as name`, which the
// compiler binds where the declaration says.
export function installGlobalImport(B) {
  const Import = B.ast?.Import;
  const toJs = Import?.prototype?.to_js;
  if (typeof toJs !== 'function' || toJs.$declaredScope) return;
  function to_js(scopes) {
    // The block's own scope: an if or a loop inside it stands as a copy with a parent.
    let at = scopes.length - 1;
    while (at > 0 && scopes[at].parent) at -= 1;
    const scope = scopes[at];
    const declared = (name) => Boolean(scope?.globals?.has(name) || scope?.nonlocals?.has(name));
    const plain = this.names.filter((alias) => !alias.asname && !alias.name.includes('.') && declared(alias.name));
    const given = plain.map((alias) => alias.asname);
    for (const alias of plain) alias.asname = alias.name;
    try {
      return toJs.call(this, scopes);
    } finally {
      plain.forEach((alias, index) => { alias.asname = given[index]; });
    }
  }
  to_js.$declaredScope = true;
  Import.prototype.to_js = to_js;
}
