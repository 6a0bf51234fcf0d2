// Markup of the chat's messages: the assistant's avatar, code blocks with their header and
// copy button, and the time line. Every outside text reaches these builders escaped.
import { escHtml, messageTime } from './chat-text.js';

const AVATAR_IMAGE = '<img src="/assets/app-icon.png" alt="AI" style="width: 100%; height: 100%; object-fit: cover; border-radius: 50%">';

export const COPY_ICON = '<svg width="12" height="12" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2"><rect x="9" y="9" width="13" height="13" rx="2"/><path d="M15 9V4a2 2 0 0 0-2-2H4a2 2 0 0 0-2 2v9a2 2 0 0 0 2 2h5"/></svg>';
export const CHECK_ICON = '<svg width="12" height="12" viewBox="0 0 24 24" fill="none" stroke="#4ade80" stroke-width="2.5"><polyline points="20 6 9 17 4 12"/></svg>';

export function makeAiAvatar() {
  return `<div class="aic-msg-avatar aic-msg-avatar-bot">${AVATAR_IMAGE}</div>`;
}

// label and code are plain text; both are escaped here.
export function codeBlockHtml(label, code) {
  return '<div class="aic-code-block">'
    + `<div class="aic-code-header"><span class="aic-code-lang">${escHtml(label)}</span>`
    + `<div class="aic-code-actions"><button class="aic-code-btn" data-tooltip="نسخ">${COPY_ICON}</button></div></div>`
    + `<pre class="aic-code-pre"><code>${escHtml(code)}</code></pre>`
    + '</div>';
}

export function timeHtml(date) {
  return `<span class="aic-msg-time">${escHtml(messageTime(date))}</span>`;
}

// Rows of tag and text; the texts are the system's own markup.
export function explanationHtml(rows) {
  return `<div class="aic-explanation">${rows.map(([tag, text]) => `<div class="aic-exp-row"><span class="aic-exp-tag">${tag}</span><span>${text}</span></div>`).join('')}</div>`;
}
