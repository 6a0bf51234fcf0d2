// The settings panel and the About card in the real window: drawn without compositing (no GPU)
// WebKit shows no backdrop blur, so each must hide what lies behind it by its own background.
// Checked by changing what lies behind a panel and comparing the panel's pixels; the window's
// pictures go to build/screenshots/.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { after, before, openProgram, repoRoot, startDesktop, test, waitFor } from './support.mjs';

const screenshots = join(repoRoot, 'build/screenshots');

let desktop;
before(async () => {
  mkdirSync(screenshots, { recursive: true });
  desktop = await startDesktop();
});
after(async () => { await desktop?.close(); });

// The window's pixels as the X server holds them: width, height and RGB rows.
async function snapshot(window) {
  const folder = mkdtempSync(join(tmpdir(), 'zamlora-panels-'));
  try {
    await desktop.xTool('snapshot', String(window), join(folder, 'window.ppm'));
    const bytes = readFileSync(join(folder, 'window.ppm'));
    const header = /^P6\n(\d+) (\d+)\n255\n/.exec(bytes.toString('latin1', 0, 64));
    return { width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(header[0].length) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buffer) {
  let c = 0xffffffff;
  for (const byte of buffer) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
function savePng({ width, height, rgb }, name) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8); // 8 bits, RGB
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y += 1) rgb.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const png = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
  writeFileSync(join(screenshots, `${name}.png`), png);
}

// Pixels of the box (its inside, clear of the rounded border) that differ between two pictures.
function changedInside(a, b, box) {
  let changed = 0;
  for (let y = Math.ceil(box.top + 20); y < box.bottom - 20; y += 2) {
    for (let x = Math.ceil(box.left + 20); x < box.right - 20; x += 2) {
      const at = (y * a.width + x) * 3;
      if (a.rgb[at] !== b.rgb[at] || a.rgb[at + 1] !== b.rgb[at + 1] || a.rgb[at + 2] !== b.rgb[at + 2]) changed += 1;
    }
  }
  return changed;
}

// Striped colours behind the panel: inside `parent` before its first child, or on the page
// just below the panel's layer.
const STRIPES = `const [parent, layer] = arguments;
  const stripes = document.createElement('div');
  stripes.id = 'test-stripes';
  stripes.style.cssText = 'position: fixed; inset: 0; z-index: ' + layer + '; background: repeating-linear-gradient(45deg, #ff0000 0 12px, #00ff00 12px 24px, #ffffff 24px 36px);';
  const host = parent ? document.querySelector(parent) : document.body;
  host.insertBefore(stripes, host.firstChild);`;

async function seeThrough(session, window, { open, box, parent, layer }) {
  await session.execute(open);
  await waitFor(() => session.execute(`const b = document.querySelector('${box}').getBoundingClientRect(); return b.width > 0;`), { what: 'the panel' });
  const rect = await session.execute(`const b = document.querySelector('${box}').getBoundingClientRect();
    return { left: b.left * devicePixelRatio, right: b.right * devicePixelRatio, top: b.top * devicePixelRatio, bottom: b.bottom * devicePixelRatio };`);
  // Two frames apart, so each picture shows what the page holds.
  const settle = () => session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 200)));');
  await settle();
  const plain = await snapshot(window.id);
  await session.execute(STRIPES, parent, layer);
  await settle();
  const striped = await snapshot(window.id);
  await session.execute("document.getElementById('test-stripes').remove();");
  return { plain, striped, rect };
}

test('the settings panel and the About card hide what lies behind them', async (t) => {
  const { session, window } = await openProgram(desktop, t, { ready: 'typeof window.__edu_assistant__?.renderLessonDetail === "function"', timeout: 60000 });
  // The lesson page behind, as a learner has it open.
  await session.execute("window.__edu_assistant__.renderLessonDetail('l11'); window.showEduView('lesson');");

  const panel = await seeThrough(session, window, {
    open: "document.getElementById('open-control-panel').click();", box: '#control-panel', parent: null, layer: 2399,
  });
  savePng(panel.plain, 'desktop-control-panel');
  savePng(panel.striped, 'desktop-control-panel-over-stripes');
  assert.equal(changedInside(panel.plain, panel.striped, panel.rect), 0, 'the settings panel lets the page show through');
  await session.execute("document.getElementById('close-control-panel').click();");

  const about = await seeThrough(session, window, {
    open: "document.getElementById('about-modal').classList.remove('hidden');", box: '.about-modal__content', parent: '#about-modal', layer: 'auto',
  });
  savePng(about.plain, 'desktop-about');
  savePng(about.striped, 'desktop-about-over-stripes');
  assert.equal(changedInside(about.plain, about.striped, about.rect), 0, 'the About card lets the page show through');
});
