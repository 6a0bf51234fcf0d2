// The main zoom, the code font metrics and the learning panel's own zoom, written as CSS
// variables that the style sheet multiplies into its lengths. Every main zoom change is
// announced with the document event "editor-zoom-change", also when a bound leaves it as it was.
import { publish } from '../../page/window-contract.js';
import { scheduleLineNumbers } from './gutter.js';
import { domRefs } from '../state/dom-refs.js';
import { WHEEL_ZOOM_STEP, workbenchRuntime, workbenchState } from '../state/state.js';

export const ZOOM_MIN = 75;
export const ZOOM_MAX = 300;
export const CODE_FONT_MIN = 10;
export const CODE_FONT_MAX = 40;
export const LINE_HEIGHT_MIN = 1.2;
export const LINE_HEIGHT_MAX = 2;
const LEARNING_ZOOM_MIN = 60;
const LEARNING_ZOOM_MAX = 200;
// Used when a code font value is unset or 0.
export const FALLBACK_CODE_FONT = 14;
export const FALLBACK_LINE_HEIGHT = 1.55;
const FOOTER_BASE_HEIGHT = 28;

// The learning panel's own zoom in percent, on top of the main one.
export const learningZoom = { eduLocalZoom: 130 };

// The value raised to the lower bound, then lowered to the upper one.
export function clamp(value, min, max) {
  return Math.min(Math.max(value, min), max);
}

function refreshEditor() {
  workbenchRuntime.mainEditor?.refresh();
}

const rootStyle = () => document.documentElement.style;

export function applyCodeFontMetrics() {
  const zoom = workbenchState.zoom;
  const fontBase = workbenchState.codeFontBase || FALLBACK_CODE_FONT;
  const lineHeightBase = workbenchState.codeLineHeightBase || FALLBACK_LINE_HEIGHT;
  const style = rootStyle();
  style.setProperty('--code-font-base', `${fontBase}px`);
  style.setProperty('--code-line-height-base', String(lineHeightBase));
  style.setProperty('--code-font-size', `${(fontBase * zoom) / 100}px`);
  style.setProperty('--code-line-height', ((lineHeightBase * zoom) / 100).toFixed(3));
  if (domRefs.labelFontSize) domRefs.labelFontSize.textContent = `${fontBase}px`;
  refreshEditor();
  scheduleLineNumbers();
}

export function applyCombinedZoom() {
  const combined = (((workbenchState.zoom / 100) * learningZoom.eduLocalZoom) / 100).toFixed(3);
  for (const id of ['ai-panel', 'ai-content', 'ai-chat-panel']) {
    document.getElementById(id)?.style.setProperty('--edu-zoom-combined', combined);
  }
  publish({ _mainZoom: workbenchState.zoom, _eduZoomInitial: learningZoom.eduLocalZoom });
}

// Every step runs, also when the limited zoom equals the old one.
export function changeZoom(step) {
  const zoom = clamp(workbenchState.zoom + (Number(step) || 0), ZOOM_MIN, ZOOM_MAX);
  workbenchState.zoom = zoom;
  const style = rootStyle();
  style.setProperty('--zoom', String(zoom / 100));
  style.setProperty('--footer-height', `${(FOOTER_BASE_HEIGHT * zoom) / 100}px`);
  applyCodeFontMetrics();
  applyCombinedZoom();
  for (const label of [domRefs.zoomLabel, domRefs.footerZoom]) {
    if (label) label.textContent = `${zoom}%`;
  }
  refreshEditor();
  scheduleLineNumbers();
  publish({ _mainZoom: zoom });
  document.dispatchEvent(new CustomEvent('editor-zoom-change', { detail: { zoom } }));
}

// Rounded to the nearest integer (a half upward) and limited before the step is taken.
export function setZoom(target) {
  const zoom = clamp(Math.round(Number(target)), ZOOM_MIN, ZOOM_MAX);
  if (Number.isNaN(zoom)) return;
  changeZoom(zoom - workbenchState.zoom);
}

export function resetZoom() {
  changeZoom(100 - workbenchState.zoom);
}

// The document's wheel handler: with Ctrl or Cmd held the wheel zooms instead of the page.
export function onCtrlWheelZoom(event) {
  if (!event.ctrlKey && !event.metaKey) return;
  event.preventDefault();
  changeZoom(event.deltaY < 0 ? WHEEL_ZOOM_STEP : -WHEEL_ZOOM_STEP);
}

export function changeLearningPanelZoom(step) {
  learningZoom.eduLocalZoom = clamp(learningZoom.eduLocalZoom + (Number(step) || 0), LEARNING_ZOOM_MIN, LEARNING_ZOOM_MAX);
  const label = document.getElementById('edu-zoom-label');
  if (label) label.textContent = `${learningZoom.eduLocalZoom}%`;
  applyCombinedZoom();
}
