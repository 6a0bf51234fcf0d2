// The three resize handles of the main row: the explorer's width, the side panel's width (as
// a percentage of the row) and the terminal's height. A drag holds the pointer capture, so
// moves keep coming when the pointer leaves the handle.
import { scheduleLineNumbers } from './gutter.js';
import { domRefs } from '../state/dom-refs.js';
import { layoutState, workbenchRuntime } from '../state/state.js';
import { clamp } from './zoom.js';

const RELEASE_SETTLE_MS = 120;

function refreshEditor() {
  workbenchRuntime.mainEditor?.refresh();
}

// The handle lies on the target's far side (right or bottom) when it is nearer that edge.
function handleOnFarSide(handleBox, targetBox, axis) {
  if (axis === 'width') {
    return Math.abs(handleBox.left - targetBox.right) < Math.abs(handleBox.right - targetBox.left);
  }
  return Math.abs(handleBox.top - targetBox.bottom) < Math.abs(handleBox.bottom - targetBox.top);
}

function attachSplitter(handle, target, options, axis) {
  if (!handle || !target) return;
  const { min = 0, max, stateKey, usePercent = false, container, minPercent = 0, maxPercent = 100 } = options;
  handle.addEventListener('pointerdown', (down) => {
    down.preventDefault();
    handle.setPointerCapture?.(down.pointerId);
    const coordinate = (event) => (axis === 'width' ? event.clientX : event.clientY);
    const start = coordinate(down);
    const targetBox = target.getBoundingClientRect();
    // The size as the inline style sets it, so a drag never adds the target's padding or border.
    const startSize = Number.parseFloat(getComputedStyle(target)[axis]) || 0;
    const containerWidth = axis === 'width'
      ? ((container ?? target.parentElement)?.getBoundingClientRect().width || startSize)
      : 0;
    const sign = handleOnFarSide(handle.getBoundingClientRect(), targetBox, axis) ? 1 : -1;
    const upper = max ?? (axis === 'width' ? containerWidth : Infinity);

    const onMove = (move) => {
      const size = clamp(startSize + sign * (coordinate(move) - start), min, upper);
      if (axis === 'width' && usePercent && containerWidth > 0) {
        target.style.width = `${clamp((size / containerWidth) * 100, minPercent, maxPercent)}%`;
      } else {
        target.style[axis] = `${size}px`;
      }
      if (stateKey) layoutState[stateKey] = size;
      refreshEditor();
    };
    const onUp = (up) => {
      if (handle.hasPointerCapture?.(up.pointerId)) handle.releasePointerCapture(up.pointerId);
      window.removeEventListener('pointermove', onMove);
      setTimeout(() => {
        refreshEditor();
        scheduleLineNumbers();
      }, RELEASE_SETTLE_MS);
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp, { once: true });
  });
}

// A handle that resizes its target's width.
export function attachHorizontalSplitter(handle, target, options = {}) {
  attachSplitter(handle, target, options, 'width');
}

// A handle that resizes its target's height.
export function attachVerticalSplitter(handle, target, options = {}) {
  attachSplitter(handle, target, options, 'height');
}

export function setupSplitters() {
  attachHorizontalSplitter(domRefs.explorerHandle, domRefs.fileExplorer, {
    min: 160, max: 250, stateKey: 'savedExplorerWidth',
  });
  attachHorizontalSplitter(domRefs.aiHandle, domRefs.aiPanel, {
    min: 220, usePercent: true, container: domRefs.mainContent, minPercent: 25, maxPercent: 95,
  });
  attachVerticalSplitter(domRefs.terminalHandle, domRefs.terminalPanel, {
    min: 120, max: 420, stateKey: 'savedTerminalHeight',
  });
}
