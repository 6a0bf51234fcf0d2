// The side panel's tabs and the chat panel's controls. The build inlines this script into
// index.html after the panel's markup, outside the page's bundle: it runs while the page is
// parsed, so its tab listeners come before the learning system's and its load listener is the
// page's first.
import { afterFirstFrame } from '../../page/after-first-frame.js';
import { callHook } from '../../page/window-contract.js';
import { createChatPanel } from './chat-panel.js';

const chat = createChatPanel(window);

const byId = (id) => document.getElementById(id);
function show(id, display) {
  const element = byId(id);
  if (element) element.style.display = display;
}
function on(id, type, action) {
  byId(id)?.addEventListener(type, action);
}

function markActiveTab(id) {
  for (const tabId of ['tab-edu', 'tab-exercises', 'tab-chat']) byId(tabId)?.classList.toggle('ai-tab-active', tabId === id);
}

// The sample code block becomes a viewer once the first frame is drawn: the chat panel is
// hidden at start, and a viewer made while the page is parsed lays the whole page out before
// it can be shown. Opening the chat converts it at once if it has not been yet.
function convertCodeBlocks() {
  chat.applyCodeHighlight(byId('aic-messages'));
}

function switchTab(key) {
  if (key === 'chat') {
    markActiveTab('tab-chat');
    show('ai-content', 'none');
    show('ai-chat-panel', 'flex');
    show('edu-zoom-wrap', 'none');
    show('aic-zoom-wrap', '');
    convertCodeBlocks();
    chat.refreshAiEditors();
    chat.scrollToBottom();
    return;
  }
  markActiveTab('tab-edu');
  show('ai-chat-panel', 'none');
  show('ai-content', '');
  show('edu-zoom-wrap', '');
  show('aic-zoom-wrap', 'none');
  callHook('showEduView', 'welcome');
}

// The exercises tab has its one handler in the learning system (learning/exercises/tab.js).
on('tab-edu', 'click', () => switchTab('edu'));
on('tab-chat', 'click', () => switchTab('chat'));

on('aic-send-code-btn', 'click', () => {
  chat.takeEditorSelection();
  switchTab('chat');
});
on('aic-notice-dismiss', 'click', chat.dismissNotice);
on('aic-quick-actions-demo', 'click', (event) => {
  const button = event.target.closest('.aic-quick-btn');
  if (button && event.currentTarget.contains(button)) chat.quickAction(button.getAttribute('data-action'));
});
on('aic-send-btn', 'click', chat.sendMessage);
on('aic-input', 'keydown', (event) => {
  if (event.key !== 'Enter' || event.shiftKey || event.isComposing) return;
  event.preventDefault();
  chat.sendMessage();
});
on('aic-input', 'beforeinput', chat.guardInput);
on('aic-input', 'input', chat.growInput);
on('aic-clear-btn', 'click', chat.clearConversation);
on('aic-zoom-in', 'click', () => chat.stepZoom(10));
on('aic-zoom-out', 'click', () => chat.stepZoom(-10));

document.addEventListener('editor-zoom-change', (event) => chat.followMainZoom(event.detail?.zoom));
window.addEventListener('load', chat.startZoom);

chat.attachCopyButtons();
afterFirstFrame(convertCodeBlocks);
