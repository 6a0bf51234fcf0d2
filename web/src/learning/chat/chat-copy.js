// Copying a code block's text: the clipboard first, and where it refuses, a temporary
// invisible text area, its selection and the document's copy command.
import { CHECK_ICON } from './chat-markup.js';

export const CHECK_MARK_MS = 1500;

function copyThroughTextArea(doc, text) {
  const area = doc.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.style.position = 'fixed';
  area.style.top = '0';
  area.style.left = '0';
  area.style.opacity = '0';
  area.style.pointerEvents = 'none';
  doc.body.appendChild(area);
  try {
    area.select();
    return doc.execCommand('copy') === true;
  } catch {
    return false;
  } finally {
    area.remove();
  }
}

// Resolves to "clipboard", "fallback" or "failed". env: { navigator, document }.
export async function copyText(text, env) {
  const clipboard = env.navigator?.clipboard;
  if (clipboard && typeof clipboard.writeText === 'function') {
    try {
      await clipboard.writeText(text);
      return 'clipboard';
    } catch {
      // refused (no permission, no focus): the text area below
    }
  }
  return copyThroughTextArea(env.document, text) ? 'fallback' : 'failed';
}

// Buttons that already carry the copy action; a button is given it once.
const withCopyAction = new WeakSet();

function codeOfBlock(button) {
  const code = button.closest('.aic-code-block')?.querySelector('.aic-code-pre code');
  return code ? code.textContent : '';
}

export function giveCopyAction(button, env) {
  if (withCopyAction.has(button)) return;
  withCopyAction.add(button);
  const icon = button.innerHTML;
  let timer = null;
  button.addEventListener('click', async () => {
    await copyText(codeOfBlock(button), env);
    button.innerHTML = CHECK_ICON;
    clearTimeout(timer);
    timer = setTimeout(() => { button.innerHTML = icon; }, CHECK_MARK_MS);
  });
}
