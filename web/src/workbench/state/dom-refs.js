// The page elements the workbench works on, looked up once at start-up. An element the page
// lacks stays missing for the life of the page, and every operation that needs it does nothing.

export const domRefs = {};

// Property name and element id.
const BY_ID = [
  ['editorTextarea', 'editor'],
  ['lineNumbers', 'arabic-line-numbers'],
  ['tabBar', 'tab-bar'],
  ['tabContainer', 'tab-container'],
  ['explorerTree', 'explorer-tree'],
  ['editorContainer', 'editor-container'],
  ['welcomePanel', 'welcome-panel'],
  ['terminalContent', 'terminal-content'],
  ['terminalPanel', 'terminal-panel'],
  ['terminalHandle', 'terminal-resize'],
  ['terminalToggleIcon', 'terminal-toggle-icon'],
  ['statusDot', 'status-dot'],
  ['runButton', 'run-terminal-btn'],
  ['zoomLabel', 'zoom-percentage'],
  ['footerZoom', 'footer-zoom'],
  ['directionBtn', 'toggle-direction-btn'],
  ['centerArea', 'center-area'],
  ['mainContent', 'main-content'],
  ['leftPanel', 'left-panel'],
  ['fileExplorer', 'file-explorer'],
  ['explorerHandle', 'explorer-resize'],
  ['explorerCollapse', 'explorer-collapse'],
  ['aiPanel', 'ai-panel'],
  ['aiHandle', 'ai-resize'],
  ['aiCollapseBtn', 'ai-collapse'],
  ['aiToggleIcon', 'ai-toggle-icon'],
  ['menuDropdown', 'menu-dropdown'],
  ['updateBadge', 'update-badge'],
  ['aboutModal', 'about-modal'],
  ['aboutModalClose', 'about-modal-close'],
  ['aboutVersion', 'about-version'],
  ['privacyModal', 'privacy-modal'],
  ['privacyClose', 'privacy-close'],
  ['privacyAccept', 'privacy-accept'],
  ['privacyContent', 'privacy-content'],
  ['supportPolicyModal', 'support-policy-modal'],
  ['supportPolicyClose', 'support-policy-close'],
  ['supportPolicyContent', 'support-policy-content'],
  ['controlPanel', 'control-panel'],
  ['controlOpenBtn', 'open-control-panel'],
  ['controlCloseBtn', 'close-control-panel'],
  ['inputFontSize', 'input-font-size'],
  ['selectLineHeight', 'select-line-height'],
  ['labelFontSize', 'label-font-size'],
  // Looked up although this page has none of them; they stay empty.
  ['tabNavLeft', 'tab-nav-left'],
  ['tabNavRight', 'tab-nav-right'],
  ['focusToggleBtn', 'focus-toggle-btn'],
  ['updateToast', 'update-toast'],
  ['updateToastVersion', 'update-toast-version'],
  ['updateToastClose', 'update-toast-close'],
  ['inputLineHeight', 'input-line-height'],
  ['labelLineHeight', 'label-line-height'],
];

export function collectDomRefs() {
  for (const [property, id] of BY_ID) domRefs[property] = document.getElementById(id) ?? undefined;
  domRefs.explorerActivityBtn = document.querySelector('.activity-icon[data-panel="explorer"]') ?? undefined;
  domRefs.activityBar = document.querySelector('.activity-bar') ?? undefined;
  domRefs.menuItems = [...document.querySelectorAll('.menu-item')];
}
