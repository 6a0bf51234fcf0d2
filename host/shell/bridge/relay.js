// The bridge's relay, run by the host in a script world of its own (the only world that holds
// the host's message handler), in the application's own top-level page only. The host calls this
// function expression with the application's origin and the message handler's name.
//
// The hand-over: the page script (page-bridge.js) listens for "zamlora-bridge-offer" and asks
// with "zamlora-bridge-ask"; the relay listens for the ask and offers the line, a private event
// target, as the offer's related target. Whichever runs second completes it, the page script
// confirms with "taken" on the line, and neither side listens afterwards. On the line, "call"
// carries the head {id, cmd} as JSON, a line break and the arguments' JSON text, and "answer"
// carries back the head {id, failed}, or {id}, a line break and the host's reply as it came:
// neither side encodes or parses the long part a second time.
((appOrigin, handlerName, answerMark) => {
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

  const tell = (detail) => line.dispatchEvent(new CustomEvent('answer', { detail }));
  const fail = (id, error) => tell(JSON.stringify({ id, failed: messageOf(error) }));
  // A call comes as its head and its arguments and is posted at once, so calls reach the host
  // in the order the page made them.
  line.addEventListener('call', (event) => {
    if (!taken || typeof event.detail !== 'string') return;
    const cut = event.detail.indexOf('\n');
    if (cut < 0) return;
    let call;
    try {
      call = JSON.parse(event.detail.slice(0, cut));
    } catch {
      return;
    }
    let sent;
    try {
      sent = channel.postMessage({ cmd: String(call.cmd), args: event.detail.slice(cut + 1) });
    } catch (error) {
      fail(call.id, error);
      return;
    }
    const answer = (reply) => tell(JSON.stringify({ id: call.id }) + '\n' + reply);
    sent.then((reply) => answer(String(reply)), (error) => {
      const text = messageOf(error);
      if (answerMark && text.startsWith(answerMark)) answer(text.slice(answerMark.length));
      else fail(call.id, error);
    });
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
