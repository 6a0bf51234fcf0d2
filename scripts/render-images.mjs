// Renders the page's images and the desktop icons from their SVG sources in web/images/
// with rsvg-convert (Debian's librsvg2-bin). The PNGs are build output, never committed.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { syncTree } from './write-if-changed.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const sources = join(root, 'web', 'images');
export const iconThemeDir = join(root, 'build', 'icons', 'hicolor');

export const APP_ID = 'com.qelt.zamlora';
// Sizes the desktop's icon theme gets.
export const DESKTOP_ICON_SIZES = [16, 24, 32, 48, 64, 256];

// Images the page loads, by their path under the served root.
export const PAGE_IMAGES = [
  { source: 'app-icon.svg', path: 'assets/app-icon.png', width: 1024, height: 1024 },
  { source: 'welcome-emblem.svg', path: 'assets/welcome-emblem.png', width: 269, height: 326 },
];

function render(source, target, width, height) {
  mkdirSync(dirname(target), { recursive: true });
  try {
    execFileSync('rsvg-convert', ['--width', String(width), '--height', String(height), '--output', target, join(sources, source)], {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
  } catch (error) {
    const detail = error.code === 'ENOENT' ? 'rsvg-convert is missing (Debian package librsvg2-bin)' : String(error.stderr || error.message).trim();
    throw new Error(`rendering ${source} failed: ${detail}`);
  }
}

// webRoot: the served tree (build/web) that receives the page's images.
export function renderImages(webRoot) {
  for (const image of PAGE_IMAGES) render(image.source, join(webRoot, image.path), image.width, image.height);
  // The window icons are linked into the program: rewritten only when they change.
  const icons = mkdtempSync(join(tmpdir(), 'zamlora-icons-'));
  try {
    for (const size of DESKTOP_ICON_SIZES) {
      render('app-icon.svg', join(icons, `${size}x${size}`, 'apps', `${APP_ID}.png`), size, size);
    }
    syncTree(icons, iconThemeDir);
  } finally {
    rmSync(icons, { recursive: true, force: true });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  renderImages(join(root, 'build', 'web'));
  console.log(`images rendered into build/web/assets and ${iconThemeDir}`);
}
