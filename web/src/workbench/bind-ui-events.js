// Connects the page's controls, the document's keyboard, wheel and zoom events and the
// window's resize event to the workbench's operations, once, during boot. The rows stand in
// the order the bindings are made. A row is skipped while its target is missing from the page.
import { closeOnOverlayClick, hideAbout, hidePrivacyPolicy, hideSupportPolicy } from './menus/about-dialogs.js';
import { closeFileWithConfirm } from './files/close-reopen.js';
import {
  enableControlPanelDrag, onFontSizeInput, onLineHeightInput, showControlPanelStartValues, toggleControlPanel,
} from './layout/control-panel.js';
import { toggleDirection } from './editor/direction.js';
import { domRefs } from './state/dom-refs.js';
import { activateFile } from './editor/editor.js';
import { openFile, saveActiveFile } from './files/file-ops.js';
import { scheduleLineNumbers } from './layout/gutter.js';
import { setupMenus } from './menus/menus.js';
import { newFile } from './files/new-document.js';
import { toggleExplorer, toggleFocusMode, toggleLearningPanel, toggleTerminal } from './layout/panels.js';
import { onRunButton } from './run/run-action.js';
import { onGlobalKeyDown } from './menus/shortcuts.js';
import { setupSplitters } from './layout/splitters.js';
import { ZOOM_STEP } from './state/state.js';
import { onTabBarWheel, scrollTabsLeft, scrollTabsRight, updateTabNavButtons } from './documents/tabs.js';
import { clearTerminal } from './terminal/terminal.js';
import { applyCodeFontMetrics, changeLearningPanelZoom, changeZoom, onCtrlWheelZoom } from './layout/zoom.js';

const byId = (id) => document.getElementById(id) ?? undefined;

// A click on a tab's close mark closes that document and goes no further; a click elsewhere
// on a tab shows it.
function onTabBarClick(event) {
  const close = event.target.closest?.('[data-close]');
  if (close) {
    event.stopPropagation();
    closeFileWithConfirm(close.getAttribute('data-close'));
    return;
  }
  const tab = event.target.closest?.('[data-tab]');
  if (tab) activateFile(tab.getAttribute('data-tab'));
}

// A double click on the free part of the tab strip opens a new document.
function onTabBarDoubleClick(event) {
  if (event.target.closest?.('[data-tab], [data-close], .tab-nav-btn, .tab-overflow-indicator')) return;
  newFile();
}

function onExplorerClick(event) {
  const item = event.target.closest?.('[data-file]');
  if (item) activateFile(item.getAttribute('data-file'));
}

// Toggles are called without the event, so they flip.
function wiringTable() {
  return [
    { row: 1, target: domRefs.runButton, event: 'click', handler: () => onRunButton() },
    { row: 2, target: byId('clear-terminal'), event: 'click', handler: () => clearTerminal() },
    { row: 3, target: byId('zoom-in'), event: 'click', handler: () => changeZoom(ZOOM_STEP) },
    { row: 4, target: byId('zoom-out'), event: 'click', handler: () => changeZoom(-ZOOM_STEP) },
    { row: 5, target: byId('edu-zoom-in'), event: 'click', handler: () => changeLearningPanelZoom(10) },
    { row: 6, target: byId('edu-zoom-out'), event: 'click', handler: () => changeLearningPanelZoom(-10) },
    { row: 7, target: byId('new-file-btn'), event: 'click', handler: () => newFile() },
    { row: 8, target: byId('welcome-new-file'), event: 'click', handler: () => newFile() },
    { row: 9, target: byId('welcome-open-file'), event: 'click', handler: () => openFile() },
    { row: 10, target: byId('top-bar-save-btn'), event: 'click', handler: () => saveActiveFile() },
    { row: 11, target: domRefs.directionBtn, event: 'click', handler: () => toggleDirection() },
    { row: 12, target: byId('footer-toggle-terminal'), event: 'click', handler: () => toggleTerminal() },
    { row: 13, target: byId('footer-toggle-explorer'), event: 'click', handler: () => toggleExplorer() },
    { row: 14, target: byId('footer-toggle-ai'), event: 'click', handler: () => toggleLearningPanel() },
    { row: 15, target: byId('toggle-terminal-btn'), event: 'click', handler: () => toggleTerminal() },
    { row: 16, target: byId('ai-collapsed-open'), event: 'click', handler: () => toggleLearningPanel(true) },
    { row: 17, target: domRefs.focusToggleBtn, event: 'click', handler: () => toggleFocusMode() },
    { row: 18, target: domRefs.explorerCollapse, event: 'click', handler: () => toggleExplorer() },
    { row: 19, target: domRefs.aiCollapseBtn, event: 'click', handler: () => toggleLearningPanel() },
    { row: 20, target: domRefs.explorerActivityBtn, event: 'click', handler: () => toggleExplorer() },
    { row: 21, target: document, event: 'keydown', handler: onGlobalKeyDown },
    { row: 22, target: document, event: 'wheel', handler: onCtrlWheelZoom, options: { passive: false } },
    { row: 23, target: domRefs.privacyClose, event: 'click', handler: () => hidePrivacyPolicy() },
    { row: 24, target: domRefs.supportPolicyClose, event: 'click', handler: () => hideSupportPolicy() },
    { row: 25, target: domRefs.privacyModal, event: 'click', handler: closeOnOverlayClick('policy-modal__overlay', hidePrivacyPolicy) },
    { row: 26, target: domRefs.supportPolicyModal, event: 'click', handler: closeOnOverlayClick('policy-modal__overlay', hideSupportPolicy) },
    { row: 27, target: domRefs.privacyAccept, event: 'click', handler: () => hidePrivacyPolicy() },
    { row: 28, target: domRefs.controlOpenBtn, event: 'click', handler: () => toggleControlPanel() },
    { row: 29, target: domRefs.controlCloseBtn, event: 'click', handler: () => toggleControlPanel() },
    { row: 30, target: domRefs.inputFontSize, event: 'input', handler: onFontSizeInput },
    { row: 31, target: domRefs.inputLineHeight, event: 'input', handler: onLineHeightInput },
    { row: 32, target: domRefs.selectLineHeight, event: 'change', handler: onLineHeightInput },
    { row: 33, target: domRefs.zoomLabel, event: 'click', handler: () => toggleControlPanel() },
    { row: 34, target: document, event: 'editor-zoom-change', handler: () => applyCodeFontMetrics() },
    { row: 35, run: enableControlPanelDrag },
    { row: 36, run: showControlPanelStartValues },
    { row: 37, target: domRefs.tabBar, event: 'click', handler: onTabBarClick },
    { row: 38, target: domRefs.tabBar, event: 'wheel', handler: onTabBarWheel, options: { passive: false } },
    { row: 39, target: domRefs.tabContainer, event: 'scroll', handler: () => updateTabNavButtons() },
    { row: 40, target: domRefs.tabBar, event: 'dblclick', handler: onTabBarDoubleClick },
    { row: 41, target: domRefs.tabNavLeft, event: 'click', handler: () => scrollTabsLeft() },
    { row: 42, target: domRefs.tabNavRight, event: 'click', handler: () => scrollTabsRight() },
    { row: 43, target: domRefs.explorerTree, event: 'click', handler: onExplorerClick },
    { row: 44, run: setupMenus },
    { row: 45, run: setupSplitters },
    { row: 46, target: window, event: 'resize', handler: () => scheduleLineNumbers() },
    { row: 47, target: domRefs.aboutModalClose, event: 'click', handler: () => hideAbout() },
    { row: 48, target: domRefs.aboutModal, event: 'click', handler: closeOnOverlayClick('about-modal__overlay', hideAbout) },
  ];
}

// Must run once: a second run would bind every handler twice.
export function bindUiEvents() {
  for (const binding of wiringTable()) {
    if ('run' in binding) {
      if (typeof binding.run === 'function') binding.run();
    } else if (binding.target && typeof binding.handler === 'function') {
      binding.target.addEventListener(binding.event, binding.handler, binding.options);
    }
  }
}
