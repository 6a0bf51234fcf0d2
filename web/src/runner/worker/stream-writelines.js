// writelines on the interpreter's own streams (sys.stdout, sys.stderr), which had none: each
// text of the iterable goes through the stream's write, as CPython's does, so it reaches the
// output at once and a text that is not one fails as write fails.
export function installStreamWritelines(B) {
  const io = B.$io;
  if (!io || io.writelines) return;
  io.writelines = function writelines(self, lines) {
    const write = B.$call(B.$getattr(self, 'write'));
    for (const line of B.make_js_iterator(lines)) write(line);
    return B.builtins.None;
  };
  B.add_function_infos(io, 'writelines');
}
