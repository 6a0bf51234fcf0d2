// print with CPython's behaviour, without the interpreter's own cost: its print reads each
// keyword through dict.get, which builds and catches a KeyError (with the frame stack) for
// every keyword not given, and writes each argument, separator and end apart. Here the
// keywords are read directly; on the interpreter's own streams the whole line is written in
// one piece; any other file gets one write per piece and a flush only when asked, as CPython
// does. The interpreter's own streams hand every write on at once (print's and
// sys.stdout.write's alike): a text kept in a buffer until a flush would be lost when the run
// is stopped, and missing from the screen while an input() prompt waits.

const KEYWORDS = new Set(['sep', 'end', 'file', 'flush']);

// Keeps the attributes the interpreter hangs on its built-in functions (name, infos).
export function replaceFunction(owner, name, replacement) {
  const original = owner[name];
  for (const key of Object.keys(original)) replacement[key] = original[key];
  if (original.$function_infos) replacement.$function_infos = original.$function_infos;
  owner[name] = replacement;
  // The interpreter's __builtins__ module holds a copy of each built-in, made at its start.
  const copies = owner.__builtins__;
  if (copies && copies !== owner && copies[name] === original) copies[name] = replacement;
  return original;
}

// ownStream(file): true for the interpreter's own stream objects, not replaced in part.
function makeIsOwnStream(B) {
  const io = B.$io;
  const dict = B.builtins.dict;
  return (file) => file !== null && typeof file === 'object' && file.__class__ === io
    && !(file.__dict__ && (dict.$contains_string(file.__dict__, 'write') || dict.$contains_string(file.__dict__, 'flush')));
}

const SURROGATE_PAIRS = /[\uD800-\uDBFF][\uDC00-\uDFFF]/g;
const codePoints = (text) => text.length - (text.match(SURROGATE_PAIRS)?.length ?? 0);

// target: where the streams' text goes, log(text) and error(text). The interpreter's own
// flush writes NUL as a space; CPython writes what it was given.
function installDirectWrites(B, target) {
  const io = B.$io;
  const _b_ = B.builtins;
  const emit = (stream, text) => {
    if (stream.out === 'error') target.error(text);
    else target.log(text);
  };
  replaceFunction(io, 'write', function write(self, text) {
    let value = text;
    if (typeof value !== 'string') {
      if (!B.$isinstance(value, _b_.str)) throw _b_.TypeError.$factory(`write() argument must be str, not ${B.class_name(value)}`);
      value = _b_.str.$factory(value);
    }
    if (value !== '') emit(self, value);
    return codePoints(value);
  });
  replaceFunction(io, 'flush', function flush(self) {
    const { buf } = self;
    if (!buf || buf.length === 0) return _b_.None;
    self.buf = [];
    emit(self, buf.length === 1 ? String(buf[0]) : buf.join(''));
    return _b_.None;
  });
  return emit;
}

function separatorOrDefault(B, value, name, fallback) {
  if (value === undefined || value === B.builtins.None) return fallback;
  if (typeof value === 'string') return value;
  if (B.$isinstance(value, B.builtins.str)) return B.builtins.str.$factory(value);
  throw B.builtins.TypeError.$factory(`${name} must be None or a string, not ${B.class_name(value)}`);
}

// target: where the interpreter's own streams write, log(text) and error(text) (a console will
// do).
export function installPrint(B, target = globalThis.console) {
  const _b_ = B.builtins;
  const { None } = _b_;
  const isOwnStream = makeIsOwnStream(B);
  const toText = (value) => (typeof value === 'string' ? value : _b_.str.$factory(value));
  const emit = installDirectWrites(B, target);

  function print(...args) {
    let kw = null;
    const last = args[args.length - 1];
    if (last !== null && typeof last === 'object' && last.$kw) {
      args.pop();
      kw = B.parse_kwargs(last.$kw, 'print');
      for (const key of Object.keys(kw)) {
        if (!KEYWORDS.has(key)) throw _b_.TypeError.$factory(`'${key}' is an invalid keyword argument for print()`);
      }
    }
    let file = kw ? kw.file : undefined;
    if (file === undefined || file === None) {
      file = B.get_stdout();
      if (file === undefined) throw _b_.RuntimeError.$factory('lost sys.stdout');
      if (file === None) return None;
    }
    const sep = kw ? separatorOrDefault(B, kw.sep, 'sep', ' ') : ' ';
    const end = kw ? separatorOrDefault(B, kw.end, 'end', '\n') : '\n';
    const flush = kw && kw.flush !== undefined ? B.$bool(kw.flush) : false;

    if (isOwnStream(file)) {
      let line = '';
      try {
        for (let i = 0; i < args.length; i += 1) {
          if (i > 0) line += sep;
          line += toText(args[i]);
        }
      } catch (error) {
        // What came before the failing argument is written, as CPython does.
        if (line !== '') emit(file, line);
        throw error;
      }
      emit(file, line + end);
      return None;
    }

    const write = B.$getattr(file, 'write');
    for (let i = 0; i < args.length; i += 1) {
      if (i > 0) write(sep);
      write(toText(args[i]));
    }
    write(end);
    if (flush) B.$call(B.$getattr(file, 'flush'))();
    return None;
  }
  replaceFunction(_b_, 'print', print);
}
