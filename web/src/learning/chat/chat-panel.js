// The chat panel's operations, bound to the controls by the side panel's script
// (panel-script.js), which the build inlines into the page outside its bundle. They reach the
// page only through the window: its CodeMirror, the main editor `_editorInstance` and
// `_mainZoom`.
import { codeTooLong, lineCount, messageTooLong } from './chat-limits.js';
import { giveCopyAction } from './chat-copy.js';
import { codeBlockHtml, makeAiAvatar, timeHtml } from './chat-markup.js';
import { createChatOverlays } from './chat-overlays.js';
import { quickActionText, replyFor } from './chat-replies.js';
import { detectCodeLang, escHtml, removeHarakat } from './chat-text.js';
import { aicZoomFactor, stepAicZoom } from './chat-zoom.js';

const REPLY_DELAY_MS = 1400;
const INPUT_MAX_HEIGHT = 110;

export function createChatPanel(win = window) {
  const doc = win.document;
  const byId = (id) => doc.getElementById(id);
  const env = { navigator: win.navigator, document: doc };
  const state = {
    selectedCode: null, // the editor selection waiting for the next message, or null
    aicLocalZoom: 100, // the chat's own zoom in percent, 60 to 200
    overlays: null, // the two colouring overlays, made by the first highlight
  };
  const viewers = new WeakMap(); // aic-cm-editor wrapper → its CodeMirror viewer

  function scrollToBottom() {
    const list = byId('aic-messages');
    if (list) list.scrollTop = list.scrollHeight;
  }

  function sizeViewer(viewer) {
    viewer.setSize('100%', 'auto');
    viewer.refresh();
  }

  function refreshAiEditors() {
    doc.querySelectorAll('.aic-cm-editor').forEach((wrapper) => {
      const viewer = viewers.get(wrapper);
      if (viewer) sizeViewer(viewer);
    });
  }

  function attachCopyButtons(container = byId('aic-messages')) {
    container?.querySelectorAll('.aic-code-btn').forEach((button) => giveCopyAction(button, env));
  }

  function chatOverlays() {
    if (!state.overlays) {
      state.overlays = createChatOverlays();
      win.__aicSymbolOverlay = state.overlays.symbolOverlay;
      win.__aicArabicOverlay = state.overlays.arabicOverlay;
      win.__aicArabOverlays = true;
    }
    return state.overlays;
  }

  function convertCodeElement(code, CodeMirror) {
    code.setAttribute('data-cm-done', '1');
    const source = code.textContent;
    const pre = code.closest('.aic-code-pre');
    const wrapper = doc.createElement('div');
    wrapper.className = 'aic-cm-editor';
    wrapper.style.width = '100%';
    wrapper.style.direction = 'rtl';
    wrapper.style.display = 'block';
    wrapper.style.visibility = 'visible';
    wrapper.style.minHeight = `${Math.max(32, source.split('\n').length * 18)}px`;
    pre.parentNode.insertBefore(wrapper, pre);
    pre.style.display = 'none';
    const viewer = CodeMirror(wrapper, {
      value: source,
      mode: 'python',
      theme: 'one-dark-pro',
      readOnly: true,
      lineNumbers: false,
      direction: 'rtl',
      rtlMoveVisually: true,
      lineWrapping: true,
      viewportMargin: Infinity,
    });
    sizeViewer(viewer);
    win.requestAnimationFrame(() => sizeViewer(viewer));
    win.setTimeout(() => sizeViewer(viewer), 30);
    const { symbolOverlay, arabicOverlay } = chatOverlays();
    viewer.addOverlay(symbolOverlay);
    viewer.addOverlay(arabicOverlay, { opaque: true });
    viewers.set(wrapper, viewer);
    const button = pre.closest('.aic-code-block')?.querySelector('.aic-code-btn');
    if (button) giveCopyAction(button, env);
  }

  function applyCodeHighlight(container) {
    const { CodeMirror } = win;
    if (typeof CodeMirror !== 'function' || !container) return;
    chatOverlays();
    container.querySelectorAll('.aic-code-pre code:not([data-cm-done])').forEach((code) => convertCodeElement(code, CodeMirror));
  }

  function hideQuickActions() {
    const row = byId('aic-quick-actions-demo');
    if (row) row.style.display = 'none';
  }

  function hideNotice() {
    const notice = byId('aic-code-notice');
    if (notice) notice.style.display = 'none';
  }

  function appendMessage(className, inner) {
    const list = byId('aic-messages');
    if (!list) return null;
    const message = doc.createElement('div');
    message.className = className;
    message.innerHTML = inner;
    list.appendChild(message);
    return message;
  }

  function appendUserMessage(text) {
    let body = `<p>${escHtml(removeHarakat(text))}</p>`;
    if (state.selectedCode !== null) {
      body += codeBlockHtml(detectCodeLang(state.selectedCode), state.selectedCode);
      hideNotice();
      state.selectedCode = null;
    }
    const message = appendMessage('aic-msg aic-msg-user', `<div class="aic-msg-bubble">${body}${timeHtml()}</div>`);
    if (!message) return;
    applyCodeHighlight(message);
    scrollToBottom();
  }

  function appendAiMessage(bodyHtml) {
    return appendMessage('aic-msg aic-msg-ai', `${makeAiAvatar()}<div class="aic-msg-bubble">${bodyHtml}${timeHtml()}</div>`);
  }

  // Every call schedules its own reply; the first to arrive hides the indicator.
  function showTypingThenReply(action) {
    const typing = byId('aic-typing');
    const list = byId('aic-messages');
    if (!typing || !list) return;
    list.appendChild(typing);
    typing.style.display = 'flex';
    scrollToBottom();
    win.setTimeout(() => {
      typing.style.display = 'none';
      const message = appendAiMessage(replyFor(action));
      if (!message) return;
      applyCodeHighlight(message);
      attachCopyButtons(message);
      scrollToBottom();
    }, REPLY_DELAY_MS);
  }

  // A notice of the panel itself, in the conversation; the text is plain. Given again right
  // after itself it is not repeated.
  function showLimitNotice(text) {
    const last = byId('aic-messages')?.lastElementChild;
    if (last?.dataset.limitNotice === text) return;
    const message = appendAiMessage(`<p>${escHtml(text)}</p>`);
    if (message) message.dataset.limitNotice = text;
    scrollToBottom();
  }

  // Refuses typing, a paste or a drop that would make the text longer than a message may be:
  // the text field itself takes minutes to lay out a megabyte of Arabic text.
  function guardInput(event) {
    if (!String(event.inputType ?? '').startsWith('insert')) return;
    const input = event.target;
    const inserted = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
    const length = input.value.length - (input.selectionEnd - input.selectionStart) + inserted.length;
    const tooLong = messageTooLong({ length });
    if (!tooLong) return;
    event.preventDefault();
    showLimitNotice(tooLong);
  }

  function sendMessage() {
    const input = byId('aic-input');
    if (!input) return;
    const text = input.value.trim();
    if (!text) return;
    const tooLong = messageTooLong(text);
    if (tooLong) {
      showLimitNotice(tooLong);
      return;
    }
    appendUserMessage(text);
    input.value = '';
    input.style.height = 'auto';
    hideQuickActions();
    showTypingThenReply('generic');
  }

  function quickAction(action) {
    const input = byId('aic-input');
    if (input) {
      input.value = quickActionText(action);
      input.focus();
    }
    hideQuickActions();
    showTypingThenReply(action);
  }

  // Takes the editor's selection as the code of the next message; blank selections, and ones
  // too long for the panel (told), leave a waiting one as it was. The caller then shows the panel.
  function takeEditorSelection() {
    const editor = win._editorInstance;
    const selection = editor && typeof editor.getSelection === 'function' ? String(editor.getSelection() ?? '') : '';
    if (!selection.trim()) return;
    const tooLong = codeTooLong(selection.trim());
    if (tooLong) {
      showLimitNotice(tooLong);
      return;
    }
    state.selectedCode = selection.trim();
    const text = byId('aic-code-notice-text');
    if (text) text.textContent = `تم تحديد ${lineCount(state.selectedCode)} سطر من المحرر`;
    const notice = byId('aic-code-notice');
    if (notice) notice.style.display = 'flex';
  }

  function dismissNotice() {
    hideNotice();
    state.selectedCode = null;
  }

  function growInput() {
    const input = byId('aic-input');
    if (!input) return;
    input.style.height = 'auto';
    input.style.height = `${Math.min(input.scrollHeight, INPUT_MAX_HEIGHT)}px`;
  }

  // The typing indicator stays, so later messages are still answered.
  function clearConversation() {
    const list = byId('aic-messages');
    if (!list) return;
    [...list.children].forEach((child) => { if (child.id !== 'aic-typing') child.remove(); });
    appendAiMessage('<p>تم مسح المحادثة. كيف يمكنني مساعدتك؟</p>');
    scrollToBottom();
  }

  function applyAicZoom() {
    const factor = aicZoomFactor(win._mainZoom, state.aicLocalZoom);
    const panel = byId('ai-chat-panel');
    if (panel) {
      panel.style.setProperty('--zoom', factor);
      panel.style.setProperty('--edu-zoom-combined', factor);
    }
    const label = byId('aic-zoom-label');
    if (label) label.textContent = `${state.aicLocalZoom}%`;
  }

  function stepZoom(delta) {
    state.aicLocalZoom = stepAicZoom(state.aicLocalZoom, delta);
    applyAicZoom();
  }

  function followMainZoom(zoom) {
    if (typeof zoom === 'number' && Number.isFinite(zoom)) win._mainZoom = zoom;
    applyAicZoom();
  }

  function startZoom() {
    const initial = win._eduZoomInitial;
    state.aicLocalZoom = typeof initial === 'number' && Number.isFinite(initial) ? initial : 100;
    applyAicZoom();
  }

  return {
    state,
    sendMessage,
    guardInput,
    appendUserMessage,
    showTypingThenReply,
    quickAction,
    takeEditorSelection,
    dismissNotice,
    growInput,
    clearConversation,
    applyCodeHighlight,
    attachCopyButtons,
    refreshAiEditors,
    scrollToBottom,
    applyAicZoom,
    stepZoom,
    followMainZoom,
    startZoom,
  };
}
