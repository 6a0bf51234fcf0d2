// The real page with the real style sheet and a real CodeMirror editor, but without the
// front-end module: the tests write the root variables, state classes and inline sizes by
// hand, as the workbench does, so they check the sheet alone.
import { openPage } from './harness.mjs';

export const SAMPLE_CODE = [
  'اطبع("مرحبا بالعالم")',
  'for i in range(3):',
  '    اطبع(i * 2)',
  '# تعليق',
  'اسماء = ["علي", "ساره"]',
].join('\n');

export async function openStylePage(t, session, options = {}) {
  const page = await openPage(t, session, { ...options, open: false });
  // Empty scripts in place of the bundle and the interpreter keep the workbench and the
  // runner out of the page (and the load short).
  const empty = (route) => route.fulfill({
    status: 200,
    contentType: 'text/javascript; charset=utf-8',
    body: '// left out by the style tests\n',
  });
  await page.route('**/assets/app.js', empty);
  await page.route('**/vendor/brython*.js', empty);
  await page.goto(session.url('/index.html'), { waitUntil: 'load' });
  await page.evaluate((code) => {
    const cm = window.CodeMirror.fromTextArea(document.getElementById('editor'), {
      mode: 'python',
      theme: 'one-dark-pro',
      lineNumbers: false,
      lineWrapping: true,
      viewportMargin: Infinity,
      direction: 'rtl',
      rtlMoveVisually: true,
      smartIndent: false,
      electricChars: false,
    });
    window.__cm = cm;
    cm.setValue(code);
    // Hover states are read at once: no transition may still be running.
    const still = document.createElement('style');
    still.textContent = '*, *::before, *::after { transition: none !important; }';
    document.head.appendChild(still);
    // The workbench's start layout: the closed control panel carries display none inline,
    // activity bar and explorer are hidden, the terminal shows at a saved height, the
    // centre column is right to left. The side
    // panel gets a fixed size so the centre column's width does not hang on its styles.
    document.getElementById('control-panel').style.display = 'none';
    document.getElementById('terminal-panel').style.height = '260px';
    document.getElementById('ai-panel').style.cssText = 'flex: 0 0 420px; overflow: hidden';
    document.getElementById('center-area').classList.add('rtl-mode');
    document.getElementById('activity-bar').classList.add('hidden');
    document.getElementById('file-explorer').classList.add('hidden');
    document.getElementById('left-panel').classList.add('explorer-collapsed');
    document.getElementById('explorer-resize').classList.add('handle-hidden');
    document.getElementById('footer-toggle-explorer').classList.remove('active');

    // The gutter as the line-number script draws it: one row per line, each as high as
    // its editor line.
    window.__drawGutter = () => {
      const gutter = document.getElementById('arabic-line-numbers');
      gutter.replaceChildren();
      for (let i = 0; i < cm.lineCount(); i += 1) {
        const row = document.createElement('div');
        row.className = 'arabic-line-number';
        row.textContent = String(i + 1);
        row.style.height = `${cm.getLineHandle(i).height}px`;
        gutter.appendChild(row);
      }
    };
    window.__setZoom = (factor) => {
      const root = document.documentElement.style;
      root.setProperty('--zoom', String(factor));
      root.setProperty('--footer-height', `${28 * factor}px`);
      root.setProperty('--code-font-base', '18px');
      root.setProperty('--code-line-height-base', '1.5');
      root.setProperty('--code-font-size', `${18 * factor}px`);
      root.setProperty('--code-line-height', (1.5 * factor).toFixed(3));
      cm.refresh();
      window.__drawGutter();
    };
    window.__setDirection = (direction) => {
      cm.setOption('direction', direction);
      cm.setOption('rtlMoveVisually', direction === 'rtl');
      cm.getWrapperElement().setAttribute('dir', direction);
      const centre = document.getElementById('center-area');
      centre.classList.toggle('rtl-mode', direction === 'rtl');
      centre.classList.toggle('ltr-mode', direction === 'ltr');
      cm.refresh();
      window.__drawGutter();
    };
    // Any CSS colour as rgba numbers, through a 1x1 canvas so color-mix() results compare.
    const ctx = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
    window.__rgba = (colour) => {
      ctx.clearRect(0, 0, 1, 1);
      ctx.fillStyle = colour;
      ctx.fillRect(0, 0, 1, 1);
      const [r, g, b, a] = ctx.getImageData(0, 0, 1, 1).data;
      return [r, g, b, Math.round((a / 255) * 100) / 100];
    };
  }, SAMPLE_CODE);
  await page.evaluate(() => document.fonts.ready);
  return page;
}

// Sets the zoom factor and the direction as the workbench would, then waits a frame.
export async function setView(page, { zoom, direction }) {
  await page.evaluate(({ zoom, direction }) => {
    window.__setZoom(zoom);
    window.__setDirection(direction);
  }, { zoom, direction });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}
