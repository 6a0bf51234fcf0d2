// The unsaved-changes dialog: built afresh each time at the end of the page body, removed
// when answered. It blocks nothing; each dialog has its own buttons and Escape listener.

const SVG_NS = 'http://www.w3.org/2000/svg';

function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// A warning triangle with an exclamation mark, in lines of the current text colour.
function warningIcon() {
  const svg = document.createElementNS(SVG_NS, 'svg');
  for (const [name, value] of Object.entries({
    width: '24', height: '24', viewBox: '0 0 24 24', fill: 'none', stroke: 'currentColor',
    'stroke-width': '2', 'stroke-linecap': 'round', 'stroke-linejoin': 'round', 'aria-hidden': 'true',
  })) svg.setAttribute(name, value);
  for (const d of ['M10.29 3.86 1.82 18a2 2 0 0 0 1.71 3h16.94a2 2 0 0 0 1.71-3L13.71 3.86a2 2 0 0 0-3.42 0z', 'M12 9v4', 'M12 17h.01']) {
    const path = document.createElementNS(SVG_NS, 'path');
    path.setAttribute('d', d);
    svg.append(path);
  }
  return svg;
}

function button(id, modifier, text) {
  const node = el('button', `save-confirm-btn save-confirm-btn--${modifier}`, text);
  node.type = 'button';
  node.id = id;
  return node;
}

function buildOverlay(name) {
  const overlay = el('div', 'save-confirm-overlay');
  const dialog = el('div', 'save-confirm-dialog');
  dialog.setAttribute('role', 'dialog');
  dialog.setAttribute('aria-modal', 'true');
  dialog.setAttribute('aria-labelledby', 'save-dlg-title');

  const header = el('div', 'save-confirm-dialog__header');
  const icon = el('div', 'save-confirm-dialog__icon');
  icon.append(warningIcon());
  const text = el('div', 'save-confirm-dialog__text');
  const title = el('h3', 'save-confirm-dialog__title', 'تغييرات غير محفوظة');
  title.id = 'save-dlg-title';
  const question = el('p', 'save-confirm-dialog__desc', 'هل تريد حفظ التغييرات في الملف ');
  question.append(el('strong', '', String(name)), '؟');
  text.append(title, question);
  header.append(icon, text);

  const hint = el('p', 'save-confirm-dialog__hint', 'سيتم فقدان التغييرات إذا لم تحفظ.');
  const actions = el('div', 'save-confirm-dialog__actions');
  const save = button('dlg-save', 'primary', 'حفظ');
  const discard = button('dlg-discard', 'danger', 'إغلاق بدون حفظ');
  const cancel = button('dlg-cancel', 'ghost', 'إلغاء');
  actions.append(save, discard, cancel);

  dialog.append(header, hint, actions);
  overlay.append(dialog);
  return { overlay, save, discard, cancel };
}

// The answer comes back only through the two actions; Cancel and Escape call neither.
export function showSaveConfirmDialog(name, onSave, onDiscard) {
  const { overlay, save, discard, cancel } = buildOverlay(name);
  const onKey = (event) => {
    if (event.key === 'Escape') close();
  };
  function close() {
    document.removeEventListener('keydown', onKey);
    overlay.remove();
  }
  save.addEventListener('click', async () => {
    close();
    await onSave();
  });
  discard.addEventListener('click', () => {
    close();
    onDiscard();
  });
  cancel.addEventListener('click', close);
  document.addEventListener('keydown', onKey);
  document.body.append(overlay);
  save.focus();
}
