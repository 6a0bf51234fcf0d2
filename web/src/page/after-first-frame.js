// Work the first screen does not show waits until the page has loaded and drawn its first
// frame, so it never stands in that frame's way; a page that never paints (a hidden window)
// still gets it a second after load.
const NO_FRAME_WAIT_MS = 1000;

export function afterFirstFrame(action) {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    action();
  };
  const start = () => {
    requestAnimationFrame(() => setTimeout(once, 0));
    setTimeout(once, NO_FRAME_WAIT_MS);
  };
  if (document.readyState === 'complete') start();
  else window.addEventListener('load', start, { once: true });
}
