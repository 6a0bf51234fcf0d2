// The learning panel's code viewers: small CodeMirror editors with the main editor's look
// (Python mode, the theme, the Arabic keyword colouring, one span per symbol) and an Arabic
// line-number gutter of their own. They follow the workbench's zoom and text direction for
// as long as they are on the page.
import { filterDiacriticsOnInput } from '../language/diacritics.js';
import { arabicKeywordOverlay, indentLevelOverlay, symbolTokenOverlay } from '../language/overlays.js';

// Viewers still on the page (or not yet placed), in creation order; one whose wrapper has
// left the document is dropped at the next creation or update.
export const lessonViewers = [];

const BASE_FONT_PX = 14;

// The workbench's main zoom factor from the root's --zoom, × 14 px.
export function lessonViewerFontSize() {
  const zoom = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--zoom'));
  return (Number.isFinite(zoom) && zoom !== 0 ? zoom : 1) * BASE_FONT_PX;
}

export function currentEditorDirection() {
  return document.getElementById('center-area')?.classList.contains('ltr-mode') ? 'ltr' : 'rtl';
}

// A viewer is released once its wrapper has been on the page and is no longer: a later
// render replaced its host. A viewer never placed yet (a card still being built) stays.
function isReleased(viewer) {
  if (viewer.getWrapperElement().isConnected) {
    viewer._eduPlaced = true;
    return false;
  }
  return viewer._eduPlaced === true;
}

export function releaseDetachedViewers() {
  for (let i = lessonViewers.length - 1; i >= 0; i -= 1) {
    if (isReleased(lessonViewers[i])) lessonViewers.splice(i, 1);
  }
}

// Rebuilt at once on every call; any failure leaves the gutter as it was.
export function renderViewerLineNumbers(viewer, gutter) {
  if (!viewer || !gutter) return;
  try {
    const scroll = viewer.getScrollInfo();
    const count = viewer.lineCount();
    const defaultHeight = viewer.defaultTextHeight();
    const first = viewer.firstLine();
    let inset = 0;
    try {
      inset = Math.max(0, viewer.charCoords({ line: first, ch: 0 }, 'local').top) || 0;
    } catch {
      inset = 0;
    }
    const rows = document.createDocumentFragment();
    for (let i = 0; i < count; i += 1) {
      let top = 0;
      let bottom = defaultHeight;
      try {
        const start = viewer.charCoords({ line: first + i, ch: 0 }, 'local');
        const end = viewer.charCoords({ line: first + i, ch: null }, 'local');
        top = start.top;
        bottom = Math.max(end.bottom, start.bottom);
      } catch {
        top = 0;
        bottom = defaultHeight;
      }
      const row = document.createElement('div');
      row.className = 'arabic-line-number';
      row.style.height = `${Math.max(1, bottom - top)}px`;
      row.textContent = String(i + 1);
      rows.append(row);
    }
    gutter.style.paddingTop = `${inset}px`;
    gutter.replaceChildren(rows);
    gutter.style.height = `${scroll.clientHeight}px`;
    gutter.scrollTop = scroll.top;
  } catch {
    // The gutter keeps what it showed.
  }
}

// After the current drawing work, when the viewer has its final size; skipped for a viewer
// that has been released meanwhile.
function scheduleGutter(viewer) {
  setTimeout(() => {
    if (isReleased(viewer)) return;
    renderViewerLineNumbers(viewer, viewer._eduLineNumEl);
  }, 0);
}

function setViewerDirection(viewer, direction) {
  const wrapper = viewer.getWrapperElement();
  wrapper.setAttribute('dir', direction);
  wrapper.parentElement?.setAttribute('dir', direction);
}

// source: a text, or { value, readOnly }. Returns nothing without the editor component; the
// host then shows the code as plain text after its former children.
export function createLessonCodeViewer(host, source, editable = false) {
  const record = source !== null && typeof source === 'object' ? source : { value: source };
  const text = record.value === undefined || record.value === null ? '' : String(record.value);
  if (typeof window.CodeMirror !== 'function') {
    const fallback = document.createElement('pre');
    fallback.className = 'edu-code-fallback';
    fallback.textContent = text;
    host.append(fallback);
    return undefined;
  }
  const readOnly = typeof record.readOnly === 'boolean' ? record.readOnly : editable !== true;
  const fontSize = lessonViewerFontSize();
  const direction = currentEditorDirection();

  const container = document.createElement('div');
  container.className = 'edu-code-editor-wrap';
  container.append(...host.childNodes);
  host.append(container);
  const gutter = document.createElement('div');
  gutter.className = 'arabic-line-numbers';
  container.append(gutter);

  const viewer = window.CodeMirror(container, {
    value: text,
    mode: 'python',
    theme: 'one-dark-pro',
    readOnly,
    lineNumbers: false,
    direction,
    rtlMoveVisually: direction === 'rtl',
    viewportMargin: Infinity,
    lineWrapping: false,
  });
  viewer._eduLineNumEl = gutter;
  const wrapper = viewer.getWrapperElement();
  wrapper.classList.add('CodeMirror-rtl');
  viewer.addOverlay(indentLevelOverlay);
  viewer.addOverlay(symbolTokenOverlay);
  viewer.addOverlay(arabicKeywordOverlay, { opaque: true });
  if (editable === true) viewer.on('beforeChange', filterDiacriticsOnInput);
  setViewerDirection(viewer, direction);
  wrapper.style.fontSize = `${fontSize}px`;

  viewer.on('refresh', () => renderViewerLineNumbers(viewer, gutter));
  viewer.on('viewportChange', () => renderViewerLineNumbers(viewer, gutter));
  viewer.on('scroll', () => {
    try {
      gutter.scrollTop = viewer.getScrollInfo().top;
    } catch {
      // A failed scroll sync is ignored.
    }
  });
  viewer.refresh();
  scheduleGutter(viewer);

  releaseDetachedViewers();
  lessonViewers.push(viewer);
  isReleased(viewer);
  return viewer;
}

export function applyViewerDirection(direction) {
  releaseDetachedViewers();
  for (const viewer of lessonViewers) {
    viewer.setOption('direction', direction);
    viewer.setOption('rtlMoveVisually', direction === 'rtl');
    setViewerDirection(viewer, direction);
    viewer.refresh();
    scheduleGutter(viewer);
  }
  for (const wrap of document.querySelectorAll('.edu-fill-code-wrap')) wrap.classList.toggle('ltr-dir', direction === 'ltr');
}

export function applyViewerZoom(zoomPercent) {
  const size = ((zoomPercent || 100) / 100) * BASE_FONT_PX;
  releaseDetachedViewers();
  for (const viewer of lessonViewers) {
    viewer.getWrapperElement().style.fontSize = `${size}px`;
    viewer.refresh();
    scheduleGutter(viewer);
  }
}

let listening = false;

// Subscribed once, at the panel's start-up.
export function listenEditorEvents() {
  if (listening) return;
  listening = true;
  document.addEventListener('editor-direction-change', (event) => applyViewerDirection(event.detail?.direction));
  document.addEventListener('editor-zoom-change', (event) => applyViewerZoom(event.detail?.zoom));
}
