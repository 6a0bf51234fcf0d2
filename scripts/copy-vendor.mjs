// Copies the pinned front-end dependencies from node_modules into web/vendor/ under the
// names the page loads. CodeMirror ships no minified files, so they are minified here; the
// interpreter's library modules beginners import are compiled here.
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { transformSync } from 'esbuild';
import { writeCompiledLibrary } from './compile-library.mjs';
import { standardLibraryBytes } from './standard-library.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const modules = join(root, 'node_modules');
export const vendorDir = join(root, 'web', 'vendor');

// Weights the application's styles use, for both families.
const FONT_WEIGHTS = [400, 500, 600, 700];
const FONT_FAMILIES = ['ibm-plex-sans-arabic', 'jetbrains-mono'];

function minify(source, loader, change = (text) => text) {
  return transformSync(change(readFileSync(join(modules, source), 'utf8')), { loader, minify: true, legalComments: 'inline' }).code;
}

// The editor orders a folded very long line from its shown part with CodeMirror's own
// ordering function, which CodeMirror keeps to itself: the build hands it out beside the
// version. A CodeMirror where either is not found fails the build rather than the editor.
const VERSION_LINE = 'CodeMirror.version = ';
export function withBidiOrdering(source) {
  if (!source.includes(VERSION_LINE) || !/\bvar bidiOrdering = /.test(source)) {
    throw new Error('codemirror.js: no bidiOrdering or version line to hand it out beside');
  }
  return source.replace(VERSION_LINE, `CodeMirror.bidiOrdering = bidiOrdering;\n  ${VERSION_LINE}`);
}

function buildFontSheet() {
  const parts = ['/* Fonts of the application, served locally. */'];
  for (const family of FONT_FAMILIES) {
    const pkg = join(modules, '@fontsource', family);
    for (const weight of FONT_WEIGHTS) {
      const css = readFileSync(join(pkg, `${weight}.css`), 'utf8');
      // Copy just the files this sheet names, not every weight and style of the package.
      for (const [, file] of css.matchAll(/url\(\.\/files\/([^)]+)\)/g)) {
        mkdirSync(join(vendorDir, 'fonts', family), { recursive: true });
        cpSync(join(pkg, 'files', file), join(vendorDir, 'fonts', family, file));
      }
      parts.push(css.replaceAll('url(./files/', `url(./fonts/${family}/`));
    }
  }
  return parts.join('\n');
}

export function copyVendor() {
  rmSync(vendorDir, { recursive: true, force: true });
  mkdirSync(vendorDir, { recursive: true });
  const write = (name, text) => {
    mkdirSync(dirname(join(vendorDir, name)), { recursive: true });
    writeFileSync(join(vendorDir, name), text);
  };
  write('codemirror.min.css', minify('codemirror/lib/codemirror.css', 'css'));
  write('codemirror.min.js', minify('codemirror/lib/codemirror.js', 'js', withBidiOrdering));
  write('python.min.js', minify('codemirror/mode/python/python.js', 'js'));
  cpSync(join(modules, 'brython', 'brython.js'), join(vendorDir, 'brython.js'));
  cpSync(join(modules, 'brython', 'brython_stdlib.js'), join(vendorDir, 'brython_stdlib.js'));
  const brython = (name) => readFileSync(join(modules, 'brython', name), 'utf8');
  writeFileSync(join(vendorDir, 'brython_stdlib.txt'), standardLibraryBytes(brython('brython_stdlib.js'), brython('unicode.txt')));
  writeCompiledLibrary(vendorDir);
  // The icon sheet finds its fonts at ../webfonts/, so both folders keep their places.
  const fa = join(modules, '@fortawesome', 'fontawesome-free');
  cpSync(join(fa, 'css', 'all.min.css'), join(vendorDir, 'fontawesome', 'css', 'all.min.css'));
  cpSync(join(fa, 'webfonts'), join(vendorDir, 'fontawesome', 'webfonts'), { recursive: true });
  write('fonts.css', buildFontSheet());
}

if (process.argv[1] === fileURLToPath(import.meta.url)) copyVendor();
