// The wait before an input() prompt opens: the page shows what the program printed first, as
// the dialog holds the page while it is open.

// Calls go once the page has shown what it drew: the frame after the one that holds the
// output has begun, so that one is on screen. No time stands in for it (a loaded machine can
// take longer for a frame than any wait). A hidden page draws no frames and shows nothing: go
// at once, or as soon as the page is hidden.
export function afterOutputShown(scope, go) {
  const doc = scope.document;
  const hidden = () => doc?.visibilityState === 'hidden';
  let done = false;
  const onHidden = () => { if (hidden()) once(); };
  function once() {
    if (done) return;
    done = true;
    doc?.removeEventListener?.('visibilitychange', onHidden);
    go();
  }
  if (typeof scope.requestAnimationFrame !== 'function' || hidden()) {
    once();
    return;
  }
  doc?.addEventListener?.('visibilitychange', onHidden);
  // The dialog opens from a task of its own, not inside the frame's update.
  scope.requestAnimationFrame(() => scope.requestAnimationFrame(() => scope.setTimeout(once, 0)));
}
