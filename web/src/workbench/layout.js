// Tabs, explorer, panels, zoom, code font metrics and the line-number gutter under one roof,
// for the start-up, the editor and the event wiring. Each area lives in its own module.
export { renderTabs, onTabBarWheel, scrollTabsLeft, scrollTabsRight, updateTabNavButtons } from './tabs.js';
export { fileIconFor, lineCountLabel, renderExplorer } from './explorer.js';
export {
  applySavedPanelVisibility, toggleActivityBar, toggleExplorer, toggleFocusMode, toggleLearningPanel,
  toggleTerminal,
} from './panels.js';
export { attachHorizontalSplitter, attachVerticalSplitter, setupSplitters } from './splitters.js';
export {
  applyCodeFontMetrics, applyCombinedZoom, changeLearningPanelZoom, changeZoom, clamp, onCtrlWheelZoom,
  resetZoom, setZoom,
} from './zoom.js';
export {
  enableControlPanelDrag, onFontSizeInput, onLineHeightInput, showControlPanelStartValues, toggleControlPanel,
} from './control-panel.js';
export { renderLineNumbers, scheduleLineNumbers, syncLineNumbersScroll } from './gutter.js';
