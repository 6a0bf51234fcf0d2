// The bridge's page script, run by the host in the page's own world in the top frame before any
// script of the page. It defines window.hostBridge and window.__HOST_BRIDGE_INTERNALS__ and hands
// each call to the relay (relay.js) over the line the relay offers once while the document starts,
// before any script of the page or any frame exists. No other frame, and no event on the
// document, reaches the relay.
//
// Every call goes to the host as {cmd, args} with the arguments already written as JSON text, and
// comes back as one JSON text {"ok":…,"value"|"error":…}; a failure rejects with the plain error
// string. On the line a call is its head {id, cmd} as JSON, a line break and the arguments' JSON
// text as it is, and an answer its head {id} or {id, failed}, then the reply's text: a long text
// (a document in the emergency copy, a file read) is checked and encoded once each way. alert
// goes to a host message dialog that nobody waits for (confirm and prompt stay the webview's
// own, so that the runner's synchronous question can stop a run), and links that open a new
// window go to the system's handler.
(() => {
  'use strict';
  if (window.hostBridge) return;
  // Taken now, so that the page's own scripts cannot change how the bridge talks to the relay.
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  const apply = Reflect.apply;
  const { indexOf, slice } = String.prototype;
  const dispatch = EventTarget.prototype.dispatchEvent;
  const detailOf = Object.getOwnPropertyDescriptor(CustomEvent.prototype, 'detail').get;
  const PlainEvent = Event;
  const Custom = CustomEvent;

  // Lone surrogates cannot travel as UTF-8: each becomes U+FFFD, as the host would read it. One
  // pass in linear time (a lookbehind over a long text took WebKit up to 128 ms a megabyte).
  const toWellFormed = String.prototype.toWellFormed;
  const pairOrLone = /[\uD800-\uDBFF][\uDC00-\uDFFF]|[\uD800-\uDFFF]/g;
  const wellFormed = typeof toWellFormed === 'function'
    ? (text) => apply(toWellFormed, text, [])
    : (text) => text.replace(pairOrLone, (found) => (found.length === 2 ? found : '\uFFFD'));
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

  let line = null;  // the relay's private event target, once offered
  const waiting = new Map();  // calls waiting for their answer, by number
  let nextId = 0;

  const invoke = (cmd, args) => new Promise((resolve, reject) => {
    try {
      const argsJson = args === undefined ? '{}' : serialise(args);
      const id = nextId;
      const text = stringify({ id, cmd: wellFormed(String(cmd)) }) + '\n' + (argsJson === undefined ? '{}' : argsJson);
      nextId += 1;
      waiting.set(id, { resolve, reject });
      apply(dispatch, line, [new Custom('call', { detail: text })]);
    } catch (error) {
      const refused = (cause) => 'invalid arguments for command `' + String(cmd) + '`: ' + cause;
      if (error instanceof Unsendable) {
        reject(refused(error.message));
      } else if (error instanceof RangeError) {
        reject(refused('the arguments are nested too deeply'));
      } else {
        reject(messageOf(error));
      }
    }
  });

  const settle = (event) => {
    const detail = apply(detailOf, event, []);
    const cut = apply(indexOf, detail, ['\n']);
    const outcome = parse(cut < 0 ? detail : apply(slice, detail, [0, cut]));
    const waiter = waiting.get(outcome.id);
    if (!waiter) return;
    waiting.delete(outcome.id);
    if (outcome.failed !== undefined || cut < 0) {
      waiter.reject(outcome.failed);
      return;
    }
    const answer = parse(apply(slice, detail, [cut + 1]));
    if (answer.ok) waiter.resolve(answer.value);
    else waiter.reject(answer.error);
  };

  const start = () => {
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
  };

  // Without the relay's line (a child frame, another address) the page gets no bridge at all.
  const take = (event) => {
    const offered = event.relatedTarget;
    if (line || !(offered instanceof EventTarget)) return;
    event.stopImmediatePropagation();
    line = offered;
    line.addEventListener('answer', settle);
    apply(dispatch, line, [new PlainEvent('taken')]);
    stop();
    start();
  };
  const stop = () => document.removeEventListener('zamlora-bridge-offer', take, true);
  document.addEventListener('zamlora-bridge-offer', take, true);
  document.dispatchEvent(new PlainEvent('zamlora-bridge-ask'));
  if (!line) setTimeout(stop, 0);
})();
