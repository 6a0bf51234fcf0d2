// The host bridge's page side: window.hostBridge and its internals object. Every call goes
// to the host as {cmd, args} and comes back as one JSON text {"ok":…,"value"|"error":…};
// a failure rejects with the plain error string.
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
})();
)js";

}  // namespace zamlora::shell
