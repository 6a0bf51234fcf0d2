// Showing, hiding and folding the panels of the main row, and focus mode. Visibility lives in
// layoutState and is carried by state classes that the style sheet turns into layout.
import { scheduleLineNumbers } from './gutter.js';
import { domRefs } from '../state/dom-refs.js';
import { FOCUS_ZOOM, layoutState, workbenchRuntime, workbenchState } from '../state/state.js';
import { setZoom } from './zoom.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const TERMINAL_MIN_OPEN_HEIGHT = 80;
const TERMINAL_COLLAPSED_HEIGHT = 35;
const TERMINAL_REBUILD_DELAY_MS = 100;
const FOCUS_REBUILD_DELAY_MS = 50;

// A boolean forces the state; anything else flips it.
const nextState = (forced, current) => (typeof forced === 'boolean' ? forced : !current);

function refreshEditor() {
  workbenchRuntime.mainEditor?.refresh();
}

function markActive(element, active) {
  element?.classList.toggle('active', active);
}

export function toggleActivityBar(visible) {
  const bar = domRefs.activityBar;
  if (!bar) return;
  layoutState.activityVisible = nextState(visible, layoutState.activityVisible);
  bar.classList.toggle('hidden', !layoutState.activityVisible);
  refreshEditor();
}

export function toggleExplorer(visible) {
  const explorer = domRefs.fileExplorer;
  if (!explorer) return;
  const shown = nextState(visible, layoutState.explorerVisible);
  layoutState.explorerVisible = shown;
  explorer.classList.toggle('hidden', !shown);
  domRefs.leftPanel?.classList.toggle('explorer-collapsed', !shown);
  domRefs.explorerHandle?.classList.toggle('handle-hidden', !shown);
  // The width stays what the explorer was last given, however often it is hidden.
  if (shown) explorer.style.width = `${layoutState.savedExplorerWidth}px`;
  markActive(document.getElementById('footer-toggle-explorer'), shown);
  markActive(domRefs.explorerActivityBtn, shown);
  refreshEditor();
  scheduleLineNumbers();
}

// Replaces an icon's drawing with one polyline.
function drawChevron(svg, points) {
  if (!svg) return;
  const line = document.createElementNS(SVG_NS, 'polyline');
  line.setAttribute('points', points);
  svg.replaceChildren(line);
}

export function toggleTerminal(visible) {
  const panel = domRefs.terminalPanel;
  if (!panel) return;
  const shown = nextState(visible, layoutState.terminalVisible);
  layoutState.terminalVisible = shown;
  if (shown) {
    panel.classList.remove('collapsed');
    const height = Math.max(layoutState.savedTerminalHeight, TERMINAL_MIN_OPEN_HEIGHT);
    panel.style.height = `${height}px`;
    layoutState.savedTerminalHeight = height;
  } else {
    panel.classList.add('collapsed');
    panel.style.height = `${TERMINAL_COLLAPSED_HEIGHT}px`;
  }
  domRefs.terminalHandle?.classList.toggle('handle-hidden', !shown);
  markActive(document.getElementById('footer-toggle-terminal'), shown);
  drawChevron(domRefs.terminalToggleIcon, shown ? '6 9 12 15 18 9' : '6 15 12 9 18 15');
  refreshEditor();
  setTimeout(scheduleLineNumbers, TERMINAL_REBUILD_DELAY_MS);
}

export function toggleLearningPanel(visible) {
  const panel = domRefs.aiPanel;
  const row = domRefs.mainContent;
  if (!panel || !row) return;
  const shown = nextState(visible, layoutState.aiVisible);
  layoutState.aiVisible = shown;
  panel.classList.toggle('ai-collapsed', !shown);
  row.classList.toggle('ai-collapsed', !shown);
  markActive(document.getElementById('footer-toggle-ai'), shown);
  domRefs.aiToggleIcon?.querySelector('polyline')
    ?.setAttribute('points', shown ? '15 6 9 12 15 18' : '9 6 15 12 9 18');
  const label = shown ? 'طي المساعد التعليمي' : 'توسيع المساعد التعليمي';
  domRefs.aiCollapseBtn?.setAttribute('aria-label', label);
  if (domRefs.aiCollapseBtn) domRefs.aiCollapseBtn.title = label;
  refreshEditor();
}

function enterFocusMode() {
  layoutState.focusMode = true;
  document.body.classList.add('focus-mode');
  layoutState.zoomBeforeFocus = workbenchState.zoom;
  layoutState.savedExplorerVisible = layoutState.explorerVisible;
  layoutState.savedTerminalVisible = layoutState.terminalVisible;
  layoutState.savedAiVisible = layoutState.aiVisible;
  setZoom(FOCUS_ZOOM);
  if (layoutState.explorerVisible) toggleExplorer(false);
  if (!layoutState.terminalVisible) toggleTerminal(true);
  if (!layoutState.aiVisible) toggleLearningPanel(true);
  // The centre column and the side panel share the row equally.
  if (domRefs.aiPanel) {
    domRefs.aiPanel.style.flex = '1';
    domRefs.aiPanel.style.width = '50%';
  }
  if (domRefs.centerArea) domRefs.centerArea.style.flex = '1';
}

function leaveFocusMode() {
  layoutState.focusMode = false;
  document.body.classList.remove('focus-mode');
  setZoom(layoutState.zoomBeforeFocus);
  toggleExplorer(layoutState.savedExplorerVisible);
  toggleTerminal(layoutState.savedTerminalVisible);
  toggleLearningPanel(layoutState.savedAiVisible);
  // The style sheet's sizes apply again; a dragged side-panel width goes too.
  if (domRefs.aiPanel) {
    domRefs.aiPanel.style.removeProperty('flex');
    domRefs.aiPanel.style.removeProperty('width');
  }
  domRefs.centerArea?.style.removeProperty('flex');
}

export function toggleFocusMode() {
  if (layoutState.focusMode) leaveFocusMode();
  else enterFocusMode();
  refreshEditor();
  setTimeout(scheduleLineNumbers, FOCUS_REBUILD_DELAY_MS);
}

// At start the explorer is hidden unless the layout says otherwise.
export function applySavedPanelVisibility() {
  if (!layoutState.explorerVisible) toggleExplorer(false);
}
