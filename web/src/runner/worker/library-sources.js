// Mends of the library's own sources, made where the interpreter first reads a module's entry
// (so a worker that never imports the module never parses it), before any program runs; the
// build compiles the library from the mended sources.
import { defineLazyEntry } from './compiled-library.js';
import { SLEEP_MENDED, SLEEP_SOURCE } from './time-sleep.js';

// [module, the text as the library has it, the text it becomes]
const SOURCE_MENDS = [
  // The interpreter's regular expressions go wrong on an alternative that may match nothing
  // placed before one that matches more: Fraction("3.14") read "3.14" as the numerator. The
  // first alternative need not be optional, the second matches nothing anyway.
  ['fractions', '(?:\\s*/\\s*(?P<denom>\\d+(_\\d+)*))?', '\\s*/\\s*(?P<denom>\\d+(_\\d+)*)'],
  // io.open took a path object (pathlib's read_text and write_text give it one) for an invalid
  // file; it reads the path's name first, as CPython's does.
  ['_io', '\n if not isinstance(file,(str,bytes,int)):\n', '\n if not isinstance(file,int):\n  file=os.fspath(file)\n if not isinstance(file,(str,bytes,int)):\n'],
  // io.open (pathlib's too) made its raw file of the name alone and failed on it; it opens
  // the file as open() does first, which refuses what the runner cannot give.
  ['_io', '\n raw=FileIO(file,', '\n __builtins__.open(file,mode)\n raw=FileIO(file,'],
  // json wrote a float as the JavaScript number (3.0 as 3); CPython writes its repr, and
  // Infinity and NaN only while allow_nan holds.
  ['_json', '}else if($B.$isinstance(obj, _b_.float)){\n        return obj.value\n', [
    '}else if($B.$isinstance(obj, _b_.float)){',
    '        if(isFinite(obj.value)){return _b_.float.__repr__(obj)}',
    "        if(! $B.$bool(allow_nan)){throw _b_.ValueError.$factory('Out of range float values are not JSON compliant')}",
    "        return isNaN(obj.value) ? 'NaN' : obj.value > 0 ? 'Infinity' : '-Infinity'",
    '',
  ].join('\n')],
  // os.stat (and so pathlib's exists, is_file, is_dir) of a file the runner cannot give raised
  // a bare OSError of its own text, which os.path.exists alone caught; it is a file that is
  // not there, as CPython says it.
  ['posix', "throw _b_.OSError.$factory('no information available for file ' +\n                filename)",
    "throw _b_.FileNotFoundError.$factory(2, 'No such file or directory', filename)"],
  // json wrote the keys True, False and None as Python writes them ("True") or refused them,
  // and refused float keys; CPython writes true, false, null and the float's text.
  ['_json', [
    '            if(! simple(item[0])){',
    '                if(! skipkeys){',
    '                    throw _b_.TypeError.$factory("keys must be str, int, " +',
    '                        "float, bool or None, not " + $B.class_name(obj))',
    '                }',
    '            }else{',
    '                // In the result, key must be a string',
    '                var key = _b_.str.$factory(item[0])',
    '',
  ].join('\n'), [
    '            var key = item[0]',
    '            if(key === true || key === false){key = key ? "true" : "false"}',
    '            else if(key === _b_.None){key = "null"}',
    '            else if($B.$isinstance(key, _b_.float)){key = to_json(key, level, kwarg)}',
    '            else if($B.$isinstance(key, _b_.int)){key = _b_.int.__repr__(key)}',
    '            else if($B.$isinstance(key, _b_.str)){key = _b_.str.$factory(key)}',
    '            else{key = null}',
    '            if(key === null){',
    '                if(! skipkeys){',
    '                    throw _b_.TypeError.$factory("keys must be str, int, " +',
    '                        "float, bool or None, not " + $B.class_name(item[0]))',
    '                }',
    '            }else{',
    '',
  ].join('\n')],
  // pdb (and so doctest) imports unicodedata on the way, whose import failed on the load of
  // its character table over the network, which the runner has neither; it imports without.
  ['unicodedata', '    if($B.unicodedb === undefined){\n        var xhr', '    if($B.unicodedb === undefined) try{\n        var xhr'],
  ['unicodedata', '        xhr.send()\n    }\n', '        xhr.send()\n    }catch(error){}\n'],
  // sys.displayhook (doctest's, and the prompt's) wrote a value's repr without a line end and
  // left builtins._ as it was.
  ['sys', 'def displayhook(value):\n if value is not None:\n  stdout.write(repr(value))\n', [
    'def displayhook(value):',
    ' if value is not None:',
    '  import builtins',
    '  if stdout is None:',
    "   raise RuntimeError('lost sys.stdout')",
    '  builtins._=None',
    "  stdout.write(repr(value)+'\\n')",
    '  builtins._=value',
    '',
  ].join('\n')],
  // The interpreter's asyncio printed a note of its own into the program's output.
  ['asyncio', "print('Brython implementation of asyncio", "('Brython implementation of asyncio"],
  // time.sleep refused to run; it is the runner's (time-sleep.js).
  ['time', SLEEP_SOURCE, SLEEP_MENDED],
];

function mendEntry(entry, from, to) {
  if (Array.isArray(entry) && typeof entry[1] === 'string') entry[1] = entry[1].replace(from, () => to);
  return entry;
}

export function mendLibrarySources(B) {
  const table = B.VFS;
  if (!table || typeof table !== 'object') return;
  for (const [name, from, to] of SOURCE_MENDS) {
    if (B.imported[name] || !Object.hasOwn(table, name)) continue;
    const descriptor = Object.getOwnPropertyDescriptor(table, name);
    const read = descriptor.get ? () => descriptor.get.call(table) : () => descriptor.value;
    defineLazyEntry(table, name, () => mendEntry(read(), from, to));
  }
}
