// The control panel: a small floating dialog, opened centred, dragged by its header, whose
// slider and select choose the code font's base size and line height.
import { domRefs } from '../state/dom-refs.js';
import {
  CODE_FONT_MAX, CODE_FONT_MIN, FALLBACK_CODE_FONT, FALLBACK_LINE_HEIGHT, LINE_HEIGHT_MAX,
  LINE_HEIGHT_MIN, applyCodeFontMetrics, clamp,
} from './zoom.js';
import { workbenchState } from '../state/state.js';

export function toggleControlPanel() {
  const panel = domRefs.controlPanel;
  if (!panel) return;
  if (panel.classList.contains('open')) {
    panel.classList.remove('open');
    panel.style.display = 'none';
    return;
  }
  // Always centred again: a position from an earlier drag is dropped.
  panel.classList.add('open');
  panel.style.display = 'block';
  panel.style.top = '50%';
  panel.style.left = '50%';
  panel.style.transform = 'translate(-50%, -50%)';
}

// No bound keeps the panel inside the window.
export function enableControlPanelDrag() {
  const panel = domRefs.controlPanel;
  const header = panel?.querySelector('.control-panel__header');
  if (!panel || !header) return;
  header.addEventListener('mousedown', (event) => {
    if (event.target.closest?.('.control-panel__close')) return;
    const startX = event.clientX;
    const startY = event.clientY;
    const box = panel.getBoundingClientRect();
    panel.style.userSelect = 'none';
    const onMove = (move) => {
      panel.style.left = `${box.left + (move.clientX - startX)}px`;
      panel.style.top = `${box.top + (move.clientY - startY)}px`;
      panel.style.transform = 'translate(0, 0)';
    };
    const onUp = () => {
      document.removeEventListener('mousemove', onMove);
      document.removeEventListener('mouseup', onUp);
      panel.style.userSelect = '';
    };
    document.addEventListener('mousemove', onMove);
    document.addEventListener('mouseup', onUp);
  });
}

// The option whose value, read as a number, equals the base line height, when there is one.
function showLineHeightOption(select, value) {
  const option = [...select.options].find((candidate) => Number(candidate.value) === value);
  if (option) select.value = option.value;
}

export function onFontSizeInput(event) {
  const raw = event?.target?.value;
  const value = raw === '' || raw === undefined ? FALLBACK_CODE_FONT : Number(raw);
  if (Number.isNaN(value)) return;
  workbenchState.codeFontBase = clamp(value, CODE_FONT_MIN, CODE_FONT_MAX);
  applyCodeFontMetrics();
}

// A choice below the lower bound is raised to it, and the select then shows the value applied.
export function onLineHeightInput(event) {
  const raw = event?.target?.value;
  const value = raw === '' || raw === undefined ? FALLBACK_LINE_HEIGHT : Number(raw);
  if (Number.isNaN(value)) return;
  workbenchState.codeLineHeightBase = clamp(value, LINE_HEIGHT_MIN, LINE_HEIGHT_MAX);
  if (domRefs.selectLineHeight) showLineHeightOption(domRefs.selectLineHeight, workbenchState.codeLineHeightBase);
  applyCodeFontMetrics();
}

// The controls show the values in force at start.
export function showControlPanelStartValues() {
  if (domRefs.inputFontSize) domRefs.inputFontSize.value = String(workbenchState.codeFontBase);
  if (domRefs.inputLineHeight) domRefs.inputLineHeight.value = String(workbenchState.codeLineHeightBase);
  if (domRefs.selectLineHeight) showLineHeightOption(domRefs.selectLineHeight, workbenchState.codeLineHeightBase);
}
