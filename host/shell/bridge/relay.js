// The bridge's relay, run by the host in a script world of its own (the only world that holds
// the host's message handler), in the application's own top-level page only. The host calls this
// function expression with the application's origin and the message handler's name.
//
// The hand-over: the page script (page-bridge.js) listens for "zamlora-bridge-offer" and asks
// with "zamlora-bridge-ask"; the relay listens for the ask and offers the line, a private event
// target, as the offer's related target. Whichever runs second completes it, the page script
// confirms with "taken" on the line, and neither side listens afterwards. On the line, "call"
// carries {id, cmd, args} as JSON text to the host and "answer" carries {id, reply|failed} back.
((appOrigin, handlerName) => {
  'use strict';
  // The application's own page in the top frame only: not a child frame, a blob or an empty
  // document, whatever the address rules let load.
  if (window.top !== window || location.origin !== appOrigin) return;
  if (!location.href.startsWith(appOrigin + '/')) return;
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers[handlerName];
  if (!channel) return;
  const messageOf = (error) => String(error && error.message ? error.message : error);

  const line = new EventTarget();
  let taken = false;
  line.addEventListener('taken', () => { taken = true; }, { once: true });

  const answer = (id, outcome) => {
    line.dispatchEvent(new CustomEvent('answer', { detail: JSON.stringify({ id, ...outcome }) }));
  };
  // A call comes as JSON text {id, cmd, args} and is posted at once, so calls reach the host in
  // the order the page made them.
  line.addEventListener('call', (event) => {
    if (!taken || typeof event.detail !== 'string') return;
    let call;
    try {
      call = JSON.parse(event.detail);
    } catch {
      return;
    }
    let sent;
    try {
      sent = channel.postMessage({ cmd: String(call.cmd), args: String(call.args) });
    } catch (error) {
      answer(call.id, { failed: messageOf(error) });
      return;
    }
    sent.then((reply) => answer(call.id, { reply: String(reply) }),
      (error) => answer(call.id, { failed: messageOf(error) }));
  });

  const stop = () => document.removeEventListener('zamlora-bridge-ask', offer, true);
  const offer = () => {
    if (!taken) document.dispatchEvent(new MouseEvent('zamlora-bridge-offer', { relatedTarget: line }));
    if (taken) stop();
  };
  document.addEventListener('zamlora-bridge-ask', offer, true);
  offer();
  // Both scripts run in one go as the document starts; a later ask comes from someone else.
  setTimeout(stop, 0);
})
