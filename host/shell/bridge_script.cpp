// The host bridge's page side: window.hostBridge and its internals object. Every call goes
// to the host as {cmd, args} and comes back as one JSON text {"ok":…,"value"|"error":…};
// a failure rejects with the plain error string. It also puts alert on a host message
// dialog that nobody waits for (confirm and prompt stay the webview's own, so that the
// runner's synchronous question can stop a run), and hands links that open a new window to
// the system's handler.
#include "shell/bridge_script.h"

namespace zamlora::shell {

const char* const kBridgeScript = R"js(
(() => {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.zamlora;
  if (!channel || window.hostBridge) return;
  const post = channel.postMessage.bind(channel);
  const parse = JSON.parse;

  const invoke = (cmd, args) => new Promise((resolve, reject) => {
    let sent;
    try {
      sent = post({ cmd: String(cmd), args: args === undefined ? {} : args });
    } catch (error) {
      reject(String(error && error.message ? error.message : error));
      return;
    }
    sent.then((text) => {
      const answer = parse(text);
      if (answer.ok) resolve(answer.value);
      else reject(answer.error);
    }, (error) => reject(String(error && error.message ? error.message : error)));
  });

  const bridge = {
    core: { invoke },
    dialog: {
      open: (options) => invoke('plugin:dialog|open', { options }),
      save: (options) => invoke('plugin:dialog|save', { options }),
    },
    window: {
      getCurrentWindow: () => ({
        isFullscreen: () => invoke('plugin:window|is_fullscreen', {}),
        setFullscreen: (value) => invoke('plugin:window|set_fullscreen', { value }),
      }),
    },
  };
  const fixed = (value) => ({ value, writable: false, enumerable: false, configurable: false });
  Object.defineProperty(window, 'hostBridge', fixed(bridge));
  Object.defineProperty(window, '__HOST_BRIDGE_INTERNALS__', fixed(Object.freeze({ channel: 'zamlora' })));

  window.alert = function alert(message) {
    const text = arguments.length === 0 ? '' : String(message);
    invoke('plugin:dialog|message', { message: text }).catch(() => {});
  };

  // A link that opens a new window (or any link with Ctrl or Shift) goes to the system's
  // handler when nothing else cancelled the click.
  const linkSchemes = ['http:', 'https:', 'mailto:', 'tel:'];
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const path = typeof event.composedPath === 'function' ? event.composedPath() : [event.target];
    const link = path.find((node) => node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement);
    if (!link || !link.href) return;
    if (link.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(link.href);
    } catch {
      return;
    }
    if (!linkSchemes.includes(url.protocol)) return;
    event.preventDefault();
    invoke('plugin:opener|open_url', { url: url.href }).catch(() => {});
  });
})();
)js";

}  // namespace zamlora::shell
