// The page's first script, which the build inlines into index.html's head: it runs before any
// other script of the page.
import { afterFirstFrame } from './after-first-frame.js';
import { HOST_COMMANDS } from './host-contract.js';
import { published } from './window-contract.js';

function linkLaterSheets() {
  const later = document.querySelector('template[data-after-first-frame]');
  if (later) document.head.appendChild(later.content.cloneNode(true));
}

document.addEventListener('DOMContentLoaded', () => {
  // The host creates the window hidden; show it as soon as the document is parsed. A stand-in
  // bridge without the host's internals is not the host.
  const bridge = published('hostBridge');
  if (typeof bridge?.core?.invoke === 'function' && published('__HOST_BRIDGE_INTERNALS__')) {
    bridge.core.invoke(HOST_COMMANDS.showWindow);
  }
  // The icon sheet serves only the About dialog's links, and its thousands of rules took a
  // large part of the parse before the first frame. Waited for from DOMContentLoaded, so its
  // load listener comes after every listener of the page's own scripts.
  afterFirstFrame(linkLaterSheets);
});
