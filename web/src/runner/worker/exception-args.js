// Exceptions keep every argument, as in CPython. The interpreter's BaseException.__init__ kept
// the first only, so a class of the program's own whose __init__ calls
// super().__init__(404, "not found") had args (404,), and str() and repr() of an exception of
// several arguments showed the first alone. Its OSError had no errno, strerror or filename:
// here they come from the arguments as CPython takes them (errno and text, then a file name),
// and the text reads "[Errno 2] No such file or directory: 'scores.txt'". SystemExit had no
// code.
import { replaceFunction } from './builtin-print.js';

const hasKeywords = (args) => {
  const last = args[args.length - 1];
  return last !== null && typeof last === 'object' && last.$kw !== undefined;
};

function installArgs(B) {
  const _b_ = B.builtins;
  const base = _b_.BaseException;
  const init = base.__init__;
  replaceFunction(base, '__init__', function __init__(self, ...args) {
    if (hasKeywords(args)) return init.call(this, self, ...args);
    self.args = B.fast_tuple(args);
    return _b_.None;
  });
  replaceFunction(base, '__str__', function __str__(self) {
    const { args } = self;
    if (args.length === 0) return '';
    return _b_.str.$factory(args.length === 1 ? args[0] : args);
  });
  replaceFunction(base, '__repr__', function __repr__(self) {
    return `${self.__class__.__name__}(${Array.from(self.args, (arg) => _b_.repr(arg)).join(', ')})`;
  });
}

const OS_FIELDS = ['errno', 'strerror', 'filename', 'filename2'];

// CPython's reading of OSError's arguments: two to five give errno and strerror, a third the
// file name (which then leaves args), a fifth the second file name.
function setOsFields(B, error, args) {
  const { None } = B.builtins;
  for (const field of OS_FIELDS) error[field] = None;
  if (args.length < 2 || args.length > 5 || hasKeywords(args)) return;
  [error.errno, error.strerror] = args;
  if (args.length >= 3) {
    error.filename = args[2];
    error.args = B.fast_tuple(args.slice(0, 2));
  }
  if (args.length === 5) error.filename2 = args[4];
}

const isOsClass = (B, value) => value === B.builtins.OSError
  || (value !== null && (typeof value === 'function' || typeof value === 'object') && Array.isArray(value.__mro__) && value.__mro__.includes(B.builtins.OSError));

function installOsFields(B) {
  const _b_ = B.builtins;
  const { OSError, None } = _b_;
  // Each built-in class of the family (IOError is OSError under another name) makes its
  // instances itself; a class of the program's own comes through __init__.
  for (const cls of new Set(Object.values(_b_).filter((value) => isOsClass(B, value)))) {
    const make = cls.$factory;
    cls.$factory = function $factory(...args) {
      const error = make.apply(this, args);
      setOsFields(B, error, args);
      return error;
    };
  }
  OSError.__init__ = function __init__(self, ...args) {
    _b_.BaseException.__init__(self, ...args);
    setOsFields(B, self, args);
    return None;
  };
  const baseStr = _b_.BaseException.__str__;
  OSError.__str__ = function __str__(self) {
    const given = (field) => self[field] !== undefined && self[field] !== None;
    const text = (field) => _b_.str.$factory(self[field]);
    if (given('filename')) {
      const names = given('filename2') ? `${_b_.repr(self.filename)} -> ${_b_.repr(self.filename2)}` : _b_.repr(self.filename);
      return `[Errno ${text('errno')}] ${text('strerror')}: ${names}`;
    }
    if (given('errno') && given('strerror')) return `[Errno ${text('errno')}] ${text('strerror')}`;
    return baseStr(self);
  };
  B.set_func_names(OSError, 'builtins');
}

// SystemExit's code, as CPython's: None without arguments, the one argument, or all of them.
function installExitCode(B) {
  const _b_ = B.builtins;
  const { SystemExit, None } = _b_;
  const setCode = (error) => {
    const args = Array.from(error.args ?? []);
    error.code = args.length === 0 ? None : args.length === 1 ? args[0] : B.fast_tuple(args);
  };
  const make = SystemExit.$factory;
  SystemExit.$factory = function $factory(...args) {
    const error = make.apply(this, args);
    setCode(error);
    return error;
  };
  SystemExit.__init__ = function __init__(self, ...args) {
    _b_.BaseException.__init__(self, ...args);
    setCode(self);
    return None;
  };
  B.set_func_names(SystemExit, 'builtins');
}

export function installExceptionArgs(B) {
  installArgs(B);
  installOsFields(B);
  installExitCode(B);
}
