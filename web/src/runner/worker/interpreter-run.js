// One program run on a Brython runtime, shared by both engines: earlier runs' modules are
// released first, the program runs as the module __main__ on the interpreter's own streams, a
// clean exit counts as the end of the program, and the output streams are flushed afterwards.
// The result is plain data.
import { findForeignDigit } from '../../language/translator.js';
import { installPrint, replaceFunction } from './builtin-print.js';
import { installDictGet } from './dict-get.js';
import { installDictPopitem } from './dict-popitem.js';
import { installExceptionArgs } from './exception-args.js';
import { installFileOpen } from './file-open.js';
import { installFloatGeneralFormat } from './float-general-format.js';
import { installFloatRounding } from './float-rounding.js';
import { installFloatZeroSign } from './float-zero-sign.js';
import { installGlobalImport } from './global-import.js';
import { installIntFormat } from './int-format.js';
import { installInteractiveDisplay } from './interactive-display.js';
import { installIntRepr } from './int-repr.js';
import { mendLibrarySources } from './library-sources.js';
import { keepImportsInLibrary, placeImportFailure } from './library-imports.js';
import { installListInsert } from './list-insert.js';
import { installListResults } from './list-results.js';
import { installRecursionLimit } from './recursion-limit.js';
import { installReprUnderWay } from './repr-under-way.js';
import { installStrMethods } from './str-methods.js';
import { installStrRsplit } from './str-rsplit.js';
import { installStrSearch } from './str-search.js';
import { installStreamWritelines } from './stream-writelines.js';
import { installTimeSleep } from './time-sleep.js';
import { extractRunErrorInfo, plainErrorRecord } from '../errors/run-error.js';

// The program is the main module, as under CPython: its main guard runs, unittest.main() finds
// its tests, its classes and warnings name it.
const PROGRAM_MODULE = '__main__';
// The interpreter's name for a source run without one: the runner's own short sources (the
// exit mending, the preloaded imports).
const UNNAMED_PREFIX = 'python_script_';

// exit(), quit() and sys.exit() raise SystemExit with the code they were given (the
// interpreter's own versions drop it, or raise the class itself).
const EXIT_MENDING = [
  'import builtins',
  'def exit(code=None):',
  '    raise SystemExit(code)',
  'builtins.exit = exit',
  'builtins.quit = exit',
].join('\n');
// sys.exit is mended in the library's source, before any program imports sys: importing it
// here would make every fresh interpreter start about a second later.
const SYS_EXIT_SOURCE = "def exit(i=None):\n raise SystemExit('')";
const SYS_EXIT_MENDED = 'def exit(i=None):\n raise SystemExit(i)';
const SYS_EXIT_AFTER_IMPORT = 'import sys\nsys.exit = exit';

function mendSysExit(B) {
  const entry = B.VFS?.sys;
  if (!B.imported.sys && Array.isArray(entry) && typeof entry[1] === 'string' && entry[1].includes(SYS_EXIT_SOURCE)) {
    entry[1] = entry[1].replace(SYS_EXIT_SOURCE, SYS_EXIT_MENDED);
    return;
  }
  B.runPythonSource(`${EXIT_MENDING}\n${SYS_EXIT_AFTER_IMPORT}`);
}

function exitCode(B, error) {
  const args = Array.isArray(error.args) ? error.args : [];
  if (args.length === 0) return B.builtins.None;
  return args.length === 1 ? args[0] : args;
}

// What CPython ends with for a code that is not clean: the status of a whole number (True is
// 1), the text of anything else.
function exitCodeText(B, code) {
  if (typeof code === 'boolean') return code ? '1' : '0';
  return B.builtins.str.$factory(code);
}

// The message of a record whose error gave no text first (sys.exit(3), an OSError's errno):
// what CPython prints after the type.
function messageOf(B, error) {
  try {
    if (B.$isinstance(error, B.builtins.SystemExit)) return exitCodeText(B, exitCode(B, error));
    return B.builtins.str.$factory(error);
  } catch {
    return '';
  }
}

// SystemExit with no code, None, 0 or False: the program ended as it meant to.
export function isCleanExit(B, error) {
  try {
    if (!error || !error.__class__ || !B.$isinstance(error, B.builtins.SystemExit)) return false;
    const code = exitCode(B, error);
    return code === B.builtins.None || code === 0 || code === false || code === null || code === undefined;
  } catch {
    return false;
  }
}

const ownStreams = new WeakMap(); // runtime -> { stdout, stderr, stdin } as it started

// target: where the interpreter's streams write, log(text) and error(text) (a console will do).
// wait(ms), where the program may wait (a worker): what time.sleep() waits with.
export function prepareInterpreter(B, target = globalThis.console, { wait = null } = {}) {
  if (B.$runnerPrepared) return;
  const sysStart = B.imported._sys;
  ownStreams.set(B, { stdout: sysStart.stdout, stderr: sysStart.stderr, stdin: B.stdin });
  installPrint(B, target);
  flushBeforeInput(B);
  installDictGet(B);
  installIntRepr(B);
  installExceptionArgs(B);
  installFloatRounding(B);
  installGlobalImport(B);
  installFileOpen(B);
  installListResults(B);
  installListInsert(B);
  installDictPopitem(B);
  installStrSearch(B);
  installStrMethods(B);
  installIntFormat(B);
  installStrRsplit(B);
  installInteractiveDisplay(B);
  installStreamWritelines(B);
  installRecursionLimit(B);
  installFloatGeneralFormat(B);
  installFloatZeroSign(B);
  installReprUnderWay(B);
  installTimeSleep(B, wait);
  mendLibrarySources(B);
  keepImportsInLibrary(B);
  const showError = B.show_error;
  // A clean exit writes no traceback.
  B.show_error = function showErrorUnlessCleanExit(error, ...rest) {
    if (isCleanExit(B, error)) return undefined;
    return showError.call(this, error, ...rest);
  };
  // An error that leaves the program is thrown to the runner, which reports it in Arabic; its
  // English traceback is not written to the program's error stream on the way out.
  const handleError = B.handle_error;
  B.handle_error = function throwWithoutTrace(error, ...rest) {
    if (!B.$runnerRunning) return handleError.call(this, error, ...rest);
    if (error && error.$handled) return undefined;
    if (error && typeof error === 'object') error.$handled = true;
    throw error;
  };
  B.runPythonSource(EXIT_MENDING);
  mendSysExit(B);
  releaseEarlierRuns(B);
  B.$runnerPrepared = true;
}

// input() flushes the streams before it asks, as CPython's does: what the program wrote (to
// a stream of its own too) is on screen while the prompt waits.
function flushBeforeInput(B) {
  const input = B.builtins.input;
  replaceFunction(B.builtins, 'input', function inputAfterFlush(...args) {
    flushStreams(B);
    return input.apply(this, args);
  });
}

function isRunKey(key) {
  const name = key.includes('#') ? key.slice(key.lastIndexOf('#') + 1) : key;
  return name === PROGRAM_MODULE || name.startsWith(UNNAMED_PREFIX);
}

// Each run leaves its module (and all its names refer to) in the interpreter, as do the
// runner's own sources; the standard library's modules stay.
export function releaseEarlierRuns(B) {
  for (const table of [B.imported, B.file_cache, B.url2name, B.scripts, B.import_info]) {
    if (!table) continue;
    for (const key of Object.keys(table)) {
      if (isRunKey(key)) delete table[key];
    }
  }
}

// A program that replaced sys.stdout (or set it to None) must not silence the next one.
export function resetStreams(B) {
  const own = ownStreams.get(B);
  if (!own) return;
  for (const module of [B.imported._sys, B.imported.sys]) {
    if (!module) continue;
    module.stdout = own.stdout;
    module.stderr = own.stderr;
  }
  // _sys reads stdin through a property of the runtime; sys holds its own copy.
  B.stdin = own.stdin;
  if (B.imported.sys) B.imported.sys.stdin = own.stdin;
}

// What a stream holds back (a stream of the program's own may keep a buffer) is flushed, before
// input() asks and at the end, as CPython does; it belongs to this run.
export function flushStreams(B) {
  const streams = [];
  try { streams.push(B.get_stdout(), B.get_stderr()); } catch { /* no sys yet */ }
  const sysModule = B.imported._sys;
  if (sysModule) streams.push(sysModule.stdout, sysModule.stderr);
  for (const stream of streams) {
    if (!stream) continue;
    // The interpreter's own streams write an empty entry when flushed with nothing in them.
    if (Array.isArray(stream.buf) && stream.buf.length === 0) continue;
    try {
      const flush = B.$getattr(stream, 'flush', B.builtins.None);
      if (flush !== B.builtins.None) B.$call(flush)();
    } catch {
      // A stream of the program's own that fails to flush is left as it is.
    }
    if (Array.isArray(stream.buf)) stream.buf = [];
  }
}

export function describeTraceback(B, traceback) {
  const lines = [];
  let frame = traceback;
  while (frame && frame !== B.builtins.None && lines.length < 1000) {
    const line = B.$getattr(frame, 'tb_lineno');
    lines.push(typeof line === 'number' ? line : null);
    frame = B.$getattr(frame, 'tb_next');
  }
  return { lines };
}

const ARABIC_INDIC_DIGITS = /[\u0660-\u0669\u06F0-\u06F9]/;

// The interpreter's reader fails inside its own machinery on a digit of another script in code
// (Arabic-Indic digits are what learners type): the run is refused before it starts with a
// syntax error at that digit, as the interpreter reports other characters it cannot read.
export function foreignDigitRecord(source) {
  const found = findForeignDigit(source);
  if (!found) return null;
  const lineStart = source.lastIndexOf('\n', found.index - 1) + 1;
  const lineEndAt = source.indexOf('\n', found.index);
  const lineno = source.slice(0, lineStart).split('\n').length;
  const offset = found.index - lineStart + 1;
  const message = ARABIC_INDIC_DIGITS.test(found.char)
    ? `استخدم الأرقام 0 إلى 9 بدلا من الرقم ${found.char}`
    : `invalid character '${found.char}' (U+${found.char.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')})`;
  return {
    type: 'SyntaxError',
    message,
    lineno,
    offset,
    end_lineno: lineno,
    end_offset: offset + found.char.length,
    text: `${source.slice(lineStart, lineEndAt === -1 ? source.length : lineEndAt)}\n`,
    traceback: null,
    rawError: { name: 'SyntaxError', message },
  };
}

// Runs the source as a new main module; returns { status: 'finished', moduleName } or
// { status: 'raised', record, error } with the plain record and the thrown value.
export function runProgram(B, source) {
  const unreadable = foreignDigitRecord(source);
  if (unreadable) return { status: 'raised', record: unreadable, error: null };
  releaseEarlierRuns(B);
  resetStreams(B);
  B.$runnerRunning = true;
  try {
    const module = B.runPythonSource(source, PROGRAM_MODULE);
    return { status: 'finished', moduleName: String(module?.__name__ ?? PROGRAM_MODULE) };
  } catch (error) {
    if (isCleanExit(B, error)) return { status: 'finished', moduleName: PROGRAM_MODULE };
    const info = extractRunErrorInfo(error, source);
    if (info && info.message === '' && error?.__class__) info.message = messageOf(B, error);
    const record = placeImportFailure(plainErrorRecord(info, (tb) => describeTraceback(B, tb)), error, source);
    return { status: 'raised', record, error };
  } finally {
    B.$runnerRunning = false;
    flushStreams(B);
  }
}
