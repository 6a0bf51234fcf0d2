// The workbench's small notices: the transient toast that floats over the page for a moment,
// and the information lines that answer commands whose feature is not built yet.
import { FEATURE_PENDING_TEXT } from '../state/state.js';
import { showInfo } from './terminal.js';

const TOAST_ID = 'transient-toast';

// Fixed pixels: the toast follows neither the interface zoom nor the text direction, and
// lets every click through to what lies beneath it.
const TOAST_STYLE = {
  position: 'fixed',
  bottom: '80px',
  right: '20px',
  zIndex: '9999',
  padding: '12px 16px',
  borderRadius: '10px',
  background: 'rgba(15, 20, 27, 0.9)',
  color: '#f8fafc',
  fontSize: '14px',
  fontFamily: '"IBM Plex Sans Arabic", sans-serif',
  boxShadow: '0 8px 24px rgba(0,0,0,0.25)',
  pointerEvents: 'none',
};

let toastTimer = null;

// At most one toast: a new one replaces the old one at once and runs its full duration.
export function showToast(message, duration = 2000) {
  if (toastTimer !== null) {
    clearTimeout(toastTimer);
    toastTimer = null;
  }
  document.getElementById(TOAST_ID)?.remove();
  const toast = document.createElement('div');
  toast.id = TOAST_ID;
  toast.textContent = String(message);
  Object.assign(toast.style, TOAST_STYLE);
  document.body.appendChild(toast);
  toastTimer = setTimeout(() => {
    toast.remove();
    toastTimer = null;
  }, duration);
}

export function showFeaturePlaceholder(featureName) {
  showInfo(`${featureName} ${FEATURE_PENDING_TEXT}`);
}

export function showHelpPlaceholder() {
  showInfo('قائمة المساعدة قيد التحضير.');
}

export function showCommandPalettePlaceholder() {
  showInfo('لوحة الأوامر ستتوفر قريبا.');
}
