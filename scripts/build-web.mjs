// Turns web/ into the served tree under build/web/: the page, one bundled module and one
// style sheet under /assets/, the runner's worker script, the vendor copies and the
// page's own public files and images.
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildSync } from 'esbuild';
import { COMPILED_LIBRARY_FILE, HANDED_FILES } from '../web/src/runner/worker/worker-protocol.js';
import { copyVendor, vendorDir } from './copy-vendor.mjs';
import { renderImages } from './render-images.mjs';
import { loadBuildSettings, pageDefines } from './settings.mjs';
import { syncTree, writeIfChanged } from './write-if-changed.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const web = join(root, 'web');
export const outDir = join(root, 'build', 'web');
// The tree is made afresh here, then only its changed files are written into outDir.
const stagingDir = join(root, 'build', 'web-staging');
// The files the desktop host decompresses off its main thread before the page asks for them,
// one path a line, beside the served tree (config/CMakeLists.txt links the list in).
export const warmListFile = join(root, 'build', 'web-warm.txt');
// Filled by the narration step, not by this build.
const NARRATION_FOLDER = 'sound';

// Style sources, joined in this order into the one application sheet.
export function styleOrder() {
  return readFileSync(join(web, 'styles', 'order.txt'), 'utf8')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith('#'));
}

function sha512Integrity(path) {
  return `sha512-${createHash('sha512').update(readFileSync(path)).digest('base64')}`;
}

function escapeHtmlAttribute(text) {
  return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

// {{NAME}} placeholders in the page take the build settings and computed values.
function fillPlaceholders(html, values) {
  const filled = html.replace(/\{\{([A-Z0-9_]+)\}\}/g, (match, name) => {
    if (!(name in values)) throw new Error(`index.html: unknown placeholder ${match}`);
    return escapeHtmlAttribute(values[name]);
  });
  return filled;
}

// Everything the served tree is made from: the page's sources, these build scripts, the
// settings in force, the version and the locked package versions (the vendor copies come from
// them).
const fingerprintFile = join(root, 'build', 'web-inputs.sha256');
const BUILD_SCRIPTS = ['build-web.mjs', 'compile-library.mjs', 'copy-vendor.mjs', 'render-images.mjs', 'settings.mjs', 'write-if-changed.mjs'];

function sourceFiles(dir) {
  return readdirSync(dir, { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : 1))
    .flatMap((entry) => {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) return path === vendorDir ? [] : sourceFiles(path);
      return [path];
    });
}

function inputsFingerprint(settings) {
  const hash = createHash('sha256').update(JSON.stringify(settings));
  const files = [
    ...sourceFiles(web),
    ...BUILD_SCRIPTS.map((name) => join(root, 'scripts', name)),
    join(root, 'package.json'),
    join(root, 'package-lock.json'),
  ];
  for (const path of files) hash.update(path).update('\0').update(readFileSync(path)).update('\0');
  return hash.digest('hex');
}

// The build is skipped when nothing it is made from changed since the last one.
export function buildWebIfChanged({ settings = loadBuildSettings() } = {}) {
  const fingerprint = inputsFingerprint(settings);
  const last = existsSync(fingerprintFile) ? readFileSync(fingerprintFile, 'utf8') : '';
  if (last === fingerprint && existsSync(join(outDir, 'index.html')) && existsSync(warmListFile)) return false;
  buildWeb({ settings });
  return true;
}

// Each marker of index.html and the module whose bundle replaces it: the page's first script in
// its head, which runs before any other, and the side panel's script after the panel's markup,
// which runs while the page is parsed, before any module.
const INLINE_SCRIPTS = [
  ['/* head-script */', 'page/head-script.js'],
  ['/* panel-script */', 'learning/chat/panel-script.js'],
];

// The modules each bundle starts from, under web/src: the page's module, the runner's worker
// script and the classic scripts inlined into index.html.
export const BUNDLE_ENTRIES = ['main.js', 'runner/worker/worker.js', ...INLINE_SCRIPTS.map(([, entry]) => entry)];
const [PAGE_ENTRY, WORKER_ENTRY] = BUNDLE_ENTRIES.map((entry) => join(web, 'src', entry));

function inlineScripts(html) {
  return INLINE_SCRIPTS.reduce((page, [marker, entry]) => {
    if (!page.includes(marker)) throw new Error(`index.html: no ${marker} marker`);
    const { outputFiles } = buildSync({
      entryPoints: [join(web, 'src', entry)],
      bundle: true,
      format: 'iife',
      target: 'es2022',
      minify: true,
      legalComments: 'none',
      write: false,
      logLevel: 'warning',
    });
    const code = outputFiles[0].text.trim();
    if (/<\/script|<!--/i.test(code)) throw new Error(`${entry}: text that would end the inline script`);
    return page.replace(marker, () => code);
  }, html);
}

// The page, its module and sheet, the vendor scripts it loads as it is parsed, then the
// interpreter and its compiled library modules, which the runner's worker loads as soon as the
// window shows.
export function warmList(html) {
  const vendorScripts = [...html.matchAll(/<script\b[^>]*\bsrc="(\/vendor\/[^"]+)"/g)].map((match) => match[1]);
  return [...new Set(['/index.html', '/assets/app.js', '/assets/app.css', ...vendorScripts, ...HANDED_FILES, COMPILED_LIBRARY_FILE])];
}

export function buildWeb({ settings = loadBuildSettings() } = {}) {
  const fingerprint = inputsFingerprint(settings);
  copyVendor();
  rmSync(stagingDir, { recursive: true, force: true });
  mkdirSync(join(stagingDir, 'assets'), { recursive: true });
  cpSync(vendorDir, join(stagingDir, 'vendor'), { recursive: true });
  if (existsSync(join(web, 'public'))) cpSync(join(web, 'public'), stagingDir, { recursive: true });
  renderImages(stagingDir);

  const define = pageDefines(settings);
  buildSync({
    entryPoints: [PAGE_ENTRY],
    bundle: true,
    format: 'esm',
    target: 'es2022',
    minify: true,
    legalComments: 'none',
    define,
    outfile: join(stagingDir, 'assets', 'app.js'),
    logLevel: 'warning',
  });
  const worker = WORKER_ENTRY;
  if (existsSync(worker)) {
    // A classic script: module workers have no importScripts.
    buildSync({
      entryPoints: [worker],
      bundle: true,
      format: 'iife',
      target: 'es2022',
      minify: true,
      legalComments: 'none',
      define,
      outfile: join(stagingDir, 'assets', 'runner-worker.js'),
      logLevel: 'warning',
    });
  }

  const css = styleOrder()
    .map((name) => `/* ${name} */\n${readFileSync(join(web, 'styles', name), 'utf8')}`)
    .join('\n');
  writeFileSync(join(stagingDir, 'assets', 'app.css'), css);

  const values = {
    ...settings,
    FA_INTEGRITY: sha512Integrity(join(vendorDir, 'fontawesome', 'css', 'all.min.css')),
  };
  const html = inlineScripts(fillPlaceholders(readFileSync(join(web, 'index.html'), 'utf8'), values));
  writeFileSync(join(stagingDir, 'index.html'), html);
  // Rewritten only when its text changes, so that the host's build reconfigures only then.
  writeIfChanged(warmListFile, `${warmList(html).join('\n')}\n`);
  syncTree(stagingDir, outDir, { keep: [NARRATION_FOLDER] });
  rmSync(stagingDir, { recursive: true, force: true });
  writeFileSync(fingerprintFile, fingerprint);
  return outDir;
}

// --if-changed: skip the build when its inputs are as they were at the last one.
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv.includes('--if-changed') && !buildWebIfChanged()) {
    console.log(`front-end up to date in ${outDir}`);
  } else {
    if (!process.argv.includes('--if-changed')) buildWeb();
    console.log(`front-end built into ${outDir}`);
  }
}
