// The host bridge's page side: window.hostBridge and its internals object. Every call goes
// to the host as {cmd, args} with the arguments already written as JSON text, and comes back
// as one JSON text {"ok":…,"value"|"error":…}; a failure rejects with the plain error string. It
// also puts alert on a host message dialog that nobody waits for (confirm and prompt stay the
// webview's own, so that the runner's synchronous question can stop a run), and hands links that
// open a new window to the system's handler.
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

  // Lone surrogates cannot travel as UTF-8: each becomes U+FFFD, as the host would read it.
  const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
  const wellFormed = (text) => text.replace(loneSurrogate, '\uFFFD');
  const maxDepth = 100;
  const Unsendable = class extends Error {};

  // The arguments as JSON text, written here so that a value that cannot be sent rejects the
  // call at once instead of leaving it unanswered. Otherwise as JSON.stringify would write it.
  const serialise = (value) => {
    const open = new Set();
    const write = (item, depth, inArray) => {
      if (item !== null && typeof item === 'object' && typeof item.toJSON === 'function') {
        item = item.toJSON();
      }
      switch (typeof item) {
        case 'string':
          return JSON.stringify(wellFormed(item));
        case 'number':
          return Number.isFinite(item) ? String(item) : 'null';
        case 'boolean':
          return String(item);
        case 'undefined':
          return inArray ? 'null' : undefined;
        case 'function':
          throw new Unsendable('a function cannot be sent to the host');
        case 'symbol':
          throw new Unsendable('a symbol cannot be sent to the host');
        case 'bigint':
          throw new Unsendable('a BigInt cannot be sent to the host');
        default:
          break;
      }
      if (item === null) return 'null';
      if (typeof Node === 'function' && item instanceof Node) {
        throw new Unsendable('a page element cannot be sent to the host');
      }
      if (typeof Window === 'function' && item instanceof Window) {
        throw new Unsendable('a window cannot be sent to the host');
      }
      if (open.has(item)) throw new Unsendable('the arguments refer to themselves');
      if (depth >= maxDepth) throw new Unsendable('the arguments are nested too deeply');
      open.add(item);
      let text;
      if (Array.isArray(item)) {
        const parts = [];
        for (let i = 0; i < item.length; i += 1) parts.push(write(item[i], depth + 1, true));
        text = '[' + parts.join(',') + ']';
      } else {
        const parts = [];
        for (const key of Object.keys(item)) {
          const written = write(item[key], depth + 1, false);
          if (written !== undefined) parts.push(JSON.stringify(wellFormed(key)) + ':' + written);
        }
        text = '{' + parts.join(',') + '}';
      }
      open.delete(item);
      return text;
    };
    return write(value, 0, false);
  };

  const messageOf = (error) => String(error && error.message ? error.message : error);

  const invoke = (cmd, args) => new Promise((resolve, reject) => {
    let sent;
    try {
      const argsJson = args === undefined ? '{}' : serialise(args);
      sent = post({ cmd: wellFormed(String(cmd)), args: argsJson === undefined ? '{}' : argsJson });
    } catch (error) {
      const refused = (cause) => 'invalid arguments for command `' + String(cmd) + '`: ' + cause;
      if (error instanceof Unsendable) {
        reject(refused(error.message));
      } else if (error instanceof RangeError) {
        reject(refused('the arguments are nested too deeply'));
      } else {
        reject(messageOf(error));
      }
      return;
    }
    sent.then((text) => {
      const answer = parse(text);
      if (answer.ok) resolve(answer.value);
      else reject(answer.error);
    }, (error) => reject(messageOf(error)));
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
