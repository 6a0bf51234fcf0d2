// The Help menu's three read-only dialogs: About, the privacy policy with the terms, and the
// support policy. The policy texts are fetched from the page's own origin at every opening
// and shown as plain text.
import { domRefs } from '../state/dom-refs.js';

const LOAD_FAILED_TEXT = 'تعذر تحميل المحتوى حاليا. حاول لاحقا.';

// The page behind stops scrolling while a dialog is shown. Focus stays where it was.
function showDialog(root) {
  if (!root) return false;
  root.classList.remove('hidden');
  document.body.style.overflow = 'hidden';
  return true;
}

function hideDialog(root) {
  root?.classList.add('hidden');
  document.body.style.overflow = '';
}

// Whatever body arrives is shown, whatever the status; only a failed fetch or read shows
// the failure line.
export async function loadTextInto(path, target) {
  if (!target) return;
  try {
    const response = await fetch(path);
    target.textContent = await response.text();
  } catch {
    target.textContent = LOAD_FAILED_TEXT;
  }
}

export function showAbout() {
  showDialog(domRefs.aboutModal);
}

export function hideAbout() {
  hideDialog(domRefs.aboutModal);
}

export function showPrivacyPolicy() {
  if (showDialog(domRefs.privacyModal)) loadTextInto('/privacy-policy.txt', domRefs.privacyContent);
}

export function hidePrivacyPolicy() {
  hideDialog(domRefs.privacyModal);
}

export function showSupportPolicy() {
  if (showDialog(domRefs.supportPolicyModal)) loadTextInto('/support-policy.txt', domRefs.supportPolicyContent);
}

export function hideSupportPolicy() {
  hideDialog(domRefs.supportPolicyModal);
}

// A dialog's root hears every click inside it; only a click on the backdrop itself closes it.
export function closeOnOverlayClick(overlayClass, hide) {
  return (event) => {
    if (event.target?.classList?.contains(overlayClass)) hide();
  };
}
