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

// Rebuilt at once on every call, from the heights the viewer has already measured (no layout
// per line); any failure leaves the gutter as it was.
export function renderViewerLineNumbers(viewer, gutter) {
  if (!viewer || !gutter) return;
  try {
    const defaultHeight = viewer.defaultTextHeight();
    // The lines' own top padding; the reads come before any write, so layout runs once.
    const inset = Math.max(0, viewer.heightAtLine(viewer.firstLine(), 'local')) || 0;
    const scroll = viewer.getScrollInfo();
    const gutterTop = gutter.scrollTop;
    const rows = document.createDocumentFragment();
    let number = 0;
    viewer.eachLine((line) => {
      number += 1;
      const row = document.createElement('div');
      row.className = 'arabic-line-number';
      row.style.height = `${Math.max(1, line.height || defaultHeight)}px`;
      row.textContent = String(number);
      rows.append(row);
    });
    gutter.style.paddingTop = `${inset}px`;
    gutter.replaceChildren(rows);
    gutter.style.height = `${scroll.clientHeight}px`;
    if (scroll.top !== gutterTop) gutter.scrollTop = scroll.top;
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

const OVERLAYS_OPTION = 'lessonOverlays';

// The colouring overlays as an option of the library, so that a new viewer draws with them from
// the start instead of drawing once more for each overlay added afterwards.
function defineLessonOverlays() {
  if (Object.hasOwn(window.CodeMirror.defaults, OVERLAYS_OPTION)) return;
  window.CodeMirror.defineOption(OVERLAYS_OPTION, false, (viewer, on) => {
    if (!on) return;
    viewer.addOverlay(indentLevelOverlay);
    viewer.addOverlay(symbolTokenOverlay);
    viewer.addOverlay(arabicKeywordOverlay, { opaque: true });
  });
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

  defineLessonOverlays();
  // The wrapper gets its size, direction and class before the viewer first measures itself,
  // and the colouring overlays come with the first drawing: one drawing, no refresh.
  const viewer = window.CodeMirror((wrapper) => {
    wrapper.style.fontSize = `${fontSize}px`;
    wrapper.setAttribute('dir', direction);
    wrapper.classList.add('CodeMirror-rtl');
    container.append(wrapper);
  }, {
    value: text,
    mode: 'python',
    theme: 'one-dark-pro',
    readOnly,
    lineNumbers: false,
    direction,
    rtlMoveVisually: direction === 'rtl',
    viewportMargin: Infinity,
    lineWrapping: false,
    [OVERLAYS_OPTION]: true,
  });
  viewer._eduLineNumEl = gutter;
  if (editable === true) viewer.on('beforeChange', filterDiacriticsOnInput);
  setViewerDirection(viewer, direction);

  viewer.on('refresh', () => renderViewerLineNumbers(viewer, gutter));
  viewer.on('viewportChange', () => renderViewerLineNumbers(viewer, gutter));
  viewer.on('scroll', () => {
    try {
      gutter.scrollTop = viewer.getScrollInfo().top;
    } catch {
      // A failed scroll sync is ignored.
    }
  });
  // A viewer on the page has measured itself already; one in a card still being built gets
  // its gutter once it is placed.
  if (viewer.getWrapperElement().isConnected) renderViewerLineNumbers(viewer, gutter);
  else scheduleGutter(viewer);

  releaseDetachedViewers();
  lessonViewers.push(viewer);
  isReleased(viewer);
  return viewer;
}

// The code drawn without a viewer follows the direction as the viewers do: the lesson page's
// code blocks (their `dir`) and the quiz's fill lines (their `ltr-dir`), in `root`.
export function applyStaticCodeDirection(root, direction) {
  for (const block of root.querySelectorAll('pre.edu-expl-code-block')) block.setAttribute('dir', direction);
  for (const wrap of root.querySelectorAll('.edu-fill-code-wrap')) wrap.classList.toggle('ltr-dir', direction === 'ltr');
}

export function applyViewerDirection(direction) {
  releaseDetachedViewers();
  for (const viewer of lessonViewers) {
    // A viewer already in that direction is left as it is: a refresh measures it all again.
    if (viewer.getOption('direction') === direction) continue;
    viewer.setOption('direction', direction);
    viewer.setOption('rtlMoveVisually', direction === 'rtl');
    setViewerDirection(viewer, direction);
    viewer.refresh();
    scheduleGutter(viewer);
  }
  applyStaticCodeDirection(document, direction);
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
