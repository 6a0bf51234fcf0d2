// Turns web/ into the served tree under build/web/: the page, one bundled module and one
// style sheet under /assets/, the runner's worker script, the vendor copies and the
// page's own public files and images.
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildSync } from 'esbuild';
import { copyVendor, vendorDir } from './copy-vendor.mjs';
import { renderImages } from './render-images.mjs';
import { loadBuildSettings } from './settings.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const web = join(root, 'web');
export const outDir = join(root, 'build', 'web');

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

const CHAT_MARKER = '/* chat-panel-operations */';

// The chat panel's operations as one classic-script expression bound to `chatPanel`, put
// into the page's panel script: that script runs while the page is parsed, before any module.
function inlineChatOperations(html) {
  if (!html.includes(CHAT_MARKER)) throw new Error('index.html: the panel script has no chat marker');
  const { outputFiles } = buildSync({
    entryPoints: [join(web, 'src', 'learning', 'chat', 'chat-panel.js')],
    bundle: true,
    format: 'iife',
    globalName: 'chatPanel',
    target: 'es2022',
    minify: true,
    legalComments: 'none',
    write: false,
    logLevel: 'warning',
  });
  const code = outputFiles[0].text.trim();
  if (/<\/script|<!--/i.test(code)) throw new Error('chat operations: text that would end the inline script');
  return html.replace(CHAT_MARKER, () => code);
}

export function buildWeb({ settings = loadBuildSettings() } = {}) {
  copyVendor();
  rmSync(outDir, { recursive: true, force: true });
  mkdirSync(join(outDir, 'assets'), { recursive: true });
  cpSync(vendorDir, join(outDir, 'vendor'), { recursive: true });
  if (existsSync(join(web, 'public'))) cpSync(join(web, 'public'), outDir, { recursive: true });
  renderImages(outDir);

  const define = { __APP_SETTINGS__: JSON.stringify(settings) };
  buildSync({
    entryPoints: [join(web, 'src', 'main.js')],
    bundle: true,
    format: 'esm',
    target: 'es2022',
    minify: true,
    legalComments: 'none',
    define,
    outfile: join(outDir, 'assets', 'app.js'),
    logLevel: 'warning',
  });
  const worker = join(web, 'src', 'runner', 'worker.js');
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
      outfile: join(outDir, 'assets', 'runner-worker.js'),
      logLevel: 'warning',
    });
  }

  const css = styleOrder()
    .map((name) => `/* ${name} */\n${readFileSync(join(web, 'styles', name), 'utf8')}`)
    .join('\n');
  writeFileSync(join(outDir, 'assets', 'app.css'), css);

  const values = {
    ...settings,
    FA_INTEGRITY: sha512Integrity(join(vendorDir, 'fontawesome', 'css', 'all.min.css')),
  };
  const html = inlineChatOperations(fillPlaceholders(readFileSync(join(web, 'index.html'), 'utf8'), values));
  writeFileSync(join(outDir, 'index.html'), html);
  return outDir;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  buildWeb();
  console.log(`front-end built into ${outDir}`);
}
