// The top bar's five menus: one shared dropdown opened under the clicked title, whose rows
// start workbench operations. The menus only dispatch; the shortcut texts are display only.
import { showAbout, showPrivacyPolicy, showSupportPolicy } from './about-dialogs.js';
import { closeActiveTab } from '../files/close-reopen.js';
import { toggleControlPanel } from '../layout/control-panel.js';
import { toggleDirection } from '../editor/direction.js';
import { domRefs } from '../state/dom-refs.js';
import { redoInEditor, selectAllInEditor, startOperation, undoInEditor } from '../editor/editor-commands.js';
import { openFile, openProjectFolder, saveFile } from '../files/file-ops.js';
import { toggleFullscreen } from '../layout/fullscreen.js';
import { newFile } from '../files/new-document.js';
import { showFeaturePlaceholder } from '../terminal/notices.js';
import { toggleActivityBar, toggleExplorer, toggleFocusMode, toggleLearningPanel, toggleTerminal } from '../layout/panels.js';
import { runCode } from '../run/run-action.js';
import { workbenchRuntime, workbenchState } from '../state/state.js';
import { clearTerminal } from '../terminal/terminal.js';
import { checkForUpdatesFromMenu } from './version-check.js';

const SEPARATOR = { type: 'separator' };
const entry = (label, shortcut, action) => ({ label, shortcut, action });

// Keyed by the titles' data-menu values. Toggles are called without a value, so they flip.
export const menuTable = {
  file: [
    entry('ملف جديد', 'Ctrl+N', () => newFile()),
    entry('فتح ملف...', 'Ctrl+O', () => openFile()),
    entry('اختيار مجلد المشروع...', '', () => openProjectFolder()),
    entry('حفظ', 'Ctrl+S', () => saveFile(workbenchState.activeFileId)),
    entry('حفظ باسم...', 'Ctrl+Shift+S', () => saveFile(workbenchState.activeFileId, true)),
    SEPARATOR,
    entry('إغلاق التبويب', '', () => closeActiveTab()),
  ],
  edit: [
    entry('تراجع', 'Ctrl+Z', undoInEditor),
    entry('إعادة', 'Ctrl+Shift+Z', redoInEditor),
    SEPARATOR,
    entry('تحديد الكل', 'Ctrl+A', selectAllInEditor),
    SEPARATOR,
    entry('لوحة التحكم محرر الاكواد', '', () => toggleControlPanel()),
  ],
  view: [
    entry('إظهار/إخفاء شريط الأنشطة', '', () => toggleActivityBar()),
    entry('إظهار/إخفاء مدير الملفات', 'Ctrl+B', () => toggleExplorer()),
    entry('تبديل الطرفية', 'Ctrl+`', () => toggleTerminal()),
    entry('وضع ملء الشاشة', 'F11', () => toggleFullscreen()),
    entry('تبديل المساعد', '', () => toggleLearningPanel()),
    entry('وضع التركيز', '', () => toggleFocusMode()),
    entry('تبديل الاتجاه', 'Shift+Alt+X', () => toggleDirection()),
  ],
  // The Run menu runs at once: no loading state, no delay, even while the button is disabled.
  run: [
    entry('تشغيل الكود', 'Ctrl+Enter', () => runCode()),
    entry('مسح الطرفية', '', () => clearTerminal()),
  ],
  help: [
    entry('حول المحرر', '', () => showAbout()),
    entry('سياسة الخصوصية والشروط', '', () => showPrivacyPolicy()),
    entry('سياسة الدعم والأسئلة', '', () => showSupportPolicy()),
    entry('دليل البداية', '', () => showFeaturePlaceholder('دليل البداية')),
    entry('تحقق من التحديثات', '', () => checkForUpdatesFromMenu()),
  ],
};

export function renderMenuEntries(entries) {
  workbenchRuntime.openMenuActions = entries;
  const list = document.createElement('ul');
  entries.forEach((menuEntry, index) => {
    const item = document.createElement('li');
    if (menuEntry.type === 'separator') {
      item.className = 'menu-separator';
    } else {
      item.setAttribute('data-action-index', String(index));
      const label = document.createElement('span');
      label.textContent = menuEntry.label;
      item.appendChild(label);
      if (menuEntry.shortcut) {
        const shortcut = document.createElement('span');
        shortcut.className = 'shortcut';
        shortcut.textContent = menuEntry.shortcut;
        item.appendChild(shortcut);
      }
    }
    list.appendChild(item);
  });
  domRefs.menuDropdown?.replaceChildren(list);
}

function closeMenus(dropdown, titles) {
  dropdown.classList.remove('visible');
  dropdown.replaceChildren();
  workbenchRuntime.openMenuActions = [];
  for (const title of titles) title.classList.remove('open');
}

// Below the title, right edges in line, never closer than 8 px to the viewport's right edge.
function openMenu(dropdown, titles, title) {
  const entries = menuTable[title.getAttribute('data-menu')];
  if (!entries) return;
  renderMenuEntries(entries);
  for (const other of titles) other.classList.toggle('open', other === title);
  const rect = title.getBoundingClientRect();
  dropdown.style.top = `${rect.bottom + window.scrollY + 8}px`;
  dropdown.style.right = `${Math.max(8, window.innerWidth - rect.right)}px`;
  dropdown.style.left = 'auto';
  dropdown.classList.add('visible');
}

export function setupMenus() {
  const dropdown = domRefs.menuDropdown;
  const titles = domRefs.menuItems ?? [];
  if (!dropdown || titles.length === 0) return;

  for (const title of titles) {
    title.addEventListener('click', (event) => {
      event.stopPropagation();
      const wasOpen = title.classList.contains('open');
      closeMenus(dropdown, titles);
      if (!wasOpen) openMenu(dropdown, titles, title);
    });
  }

  // Rows run their action and close the menus; separators and gaps leave the menu open.
  dropdown.addEventListener('click', (event) => {
    const row = event.target.closest?.('[data-action-index]');
    if (!row || !dropdown.contains(row)) return;
    const menuEntry = workbenchRuntime.openMenuActions[Number(row.getAttribute('data-action-index'))];
    if (typeof menuEntry?.action === 'function') startOperation(menuEntry.action);
    closeMenus(dropdown, titles);
  });

  document.addEventListener('click', (event) => {
    if (dropdown.contains(event.target)) return;
    if (titles.some((title) => title.contains(event.target))) return;
    closeMenus(dropdown, titles);
  });
}
