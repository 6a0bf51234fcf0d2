// open() as the runner can give it: a program has no files to read or write. The interpreter's
// own open reads a file over the network, which the sandbox refuses with a JavaScript error
// that no `except OSError` catches (pdb.Pdb(), and so doctest.testmod(), read ~/.pdbrc that
// way), and takes a write into memory as if it were saved. Here reading a file raises what
// CPython raises for a missing one, and writing one what it raises for a file the program may
// not write. What the interpreter holds in memory itself is read as before.
import { replaceFunction } from './builtin-print.js';

// CPython's numbers and texts (errno.ENOENT, errno.EACCES).
const MISSING = [2, 'No such file or directory'];
const REFUSED = [13, 'Permission denied'];
const READ_MODE = /^[rbt]+$/;
const WRITE_MODE = /^[rbtwax+]+$/;

export function installFileOpen(B) {
  const _b_ = B.builtins;
  const original = _b_.open;
  const held = (name) => Object.hasOwn(B.file_cache ?? {}, name) || Object.hasOwn(B.files ?? {}, name);
  replaceFunction(_b_, 'open', function open(...args) {
    const $ = B.args('open', 3, { file: null, mode: null, encoding: null }, ['file', 'mode', 'encoding'], args,
      { mode: 'r', encoding: 'utf-8' }, 'args', 'kw');
    const { mode } = $;
    // A path object (pathlib's) names its file through __fspath__.
    const fspath = B.$getattr(B.get_class($.file), '__fspath__', _b_.None);
    const file = fspath === _b_.None ? $.file : B.$call(fspath)($.file);
    if (!B.$isinstance(file, _b_.str) || !B.$isinstance(mode, _b_.str)) return original.apply(this, args);
    const name = _b_.str.$factory(file);
    const modeText = _b_.str.$factory(mode);
    if (READ_MODE.test(modeText)) {
      if (held(name)) return original.apply(this, args);
      throw _b_.FileNotFoundError.$factory(...MISSING, name);
    }
    if (WRITE_MODE.test(modeText)) throw _b_.PermissionError.$factory(...REFUSED, name);
    return original.apply(this, args);
  });
}
