// The tab strip above the editor: one tab per open document in list order, the active one
// brought into view, and the strip's sideways scrolling. Drawn anew from the documents on
// every call; names reach the page as text only.
import { domRefs } from '../state/dom-refs.js';
import { workbenchState } from '../state/state.js';

const TAB_EDGE_MARGIN = 8;
const TAB_SCROLL_STEP = 160;
const TAB_WHEEL_STEP = 50;
const TAB_NAV_SETTLE_MS = 300;

function tabElement(file, activeId) {
  const tab = document.createElement('div');
  tab.className = 'tab';
  if (file.id === activeId) tab.classList.add('active');
  if (file.modified === true) tab.classList.add('modified');
  tab.setAttribute('data-tab', file.id);
  tab.title = file.name;

  const name = document.createElement('span');
  name.className = 'tab-name';
  name.textContent = file.name;

  const mark = document.createElement('span');
  mark.setAttribute('data-close', file.id);
  if (file.modified === true) {
    mark.className = 'tab-modified-dot';
    mark.title = 'ملف معدل';
    mark.textContent = '●';
  } else {
    mark.className = 'tab-close';
    mark.title = 'إغلاق';
    mark.textContent = '×';
  }
  tab.append(name, mark);
  return tab;
}

// Leaves the active tab 8 px inside the edge it crossed.
function scrollActiveTabIntoView(host) {
  const tab = host.querySelector('.tab.active');
  if (!tab) return;
  const strip = host.getBoundingClientRect();
  const box = tab.getBoundingClientRect();
  const position = host.scrollLeft;
  if (box.left < strip.left) {
    host.scrollLeft = box.left - strip.left + position - TAB_EDGE_MARGIN;
  } else if (box.right > strip.right) {
    host.scrollLeft = box.left - strip.left + position + box.width - strip.width + TAB_EDGE_MARGIN;
  }
}

export function renderTabs() {
  const host = domRefs.tabContainer ?? domRefs.tabBar;
  if (!host) return;
  if (workbenchState.files.length === 0) {
    domRefs.tabBar?.classList.add('empty');
    host.replaceChildren();
    updateTabNavButtons();
    return;
  }
  domRefs.tabBar?.classList.remove('empty');
  const spacer = document.createElement('div');
  spacer.className = 'tab-spacer';
  host.replaceChildren(
    ...workbenchState.files.map((file) => tabElement(file, workbenchState.activeFileId)),
    spacer,
  );
  requestAnimationFrame(() => {
    scrollActiveTabIntoView(host);
    updateTabNavButtons();
  });
}

// The strip's scroll buttons, when a page offers them (this one does not): each is enabled
// while the strip can go more than 2 px further its way.
export function updateTabNavButtons() {
  const strip = domRefs.tabContainer;
  const { tabNavLeft, tabNavRight } = domRefs;
  if (!strip || (!tabNavLeft && !tabNavRight)) return;
  const range = strip.scrollWidth - strip.clientWidth;
  // Right to left, the start position is 0 and scrolling goes negative.
  const fromStart = Math.abs(strip.scrollLeft);
  const rtl = getComputedStyle(strip).direction === 'rtl';
  const leftRoom = rtl ? range - fromStart : fromStart;
  const rightRoom = rtl ? fromStart : range - fromStart;
  if (tabNavLeft) tabNavLeft.disabled = leftRoom <= 2;
  if (tabNavRight) tabNavRight.disabled = rightRoom <= 2;
}

function scrollTabsBy(distance) {
  const strip = domRefs.tabContainer;
  if (!strip) return;
  strip.scrollBy({ left: distance, behavior: 'smooth' });
  setTimeout(updateTabNavButtons, TAB_NAV_SETTLE_MS);
}

export function scrollTabsLeft() {
  scrollTabsBy(-TAB_SCROLL_STEP);
}

export function scrollTabsRight() {
  scrollTabsBy(TAB_SCROLL_STEP);
}

// The wheel over the strip scrolls it sideways instead of the page.
export function onTabBarWheel(event) {
  event.preventDefault();
  const strip = domRefs.tabContainer;
  if (strip) strip.scrollLeft += event.deltaY > 0 ? TAB_WHEEL_STEP : -TAB_WHEEL_STEP;
  updateTabNavButtons();
}
