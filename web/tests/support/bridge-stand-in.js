// Plays the desktop host for page tests. Installed with addInitScript before any page
// script runs, like the host's own bridge. Every call is recorded in
// window.__bridgeCalls; a test sets window.__bridgeHandlers[cmd] = (args) => value
// (a thrown value or a rejected promise becomes the host's error text).
(() => {
  const calls = [];
  const handlers = {};
  const answer = async (cmd, args) => {
    calls.push({ cmd, args: args === undefined ? undefined : JSON.parse(JSON.stringify(args)) });
    const handler = handlers[cmd];
    if (!handler) return null;
    try {
      return await handler(args);
    } catch (error) {
      // The host rejects with a plain string, never an Error.
      throw typeof error === 'string' ? error : String(error?.message ?? error);
    }
  };
  Object.defineProperty(window, '__bridgeCalls', { value: calls });
  Object.defineProperty(window, '__bridgeHandlers', { value: handlers });
  window.hostBridge = {
    core: { invoke: (cmd, args) => answer(cmd, args) },
    dialog: {
      open: (options) => answer('plugin:dialog|open', { options }),
      save: (options) => answer('plugin:dialog|save', { options }),
    },
    window: {
      getCurrentWindow: () => ({
        isFullscreen: () => answer('plugin:window|is_fullscreen', {}),
        setFullscreen: (value) => answer('plugin:window|set_fullscreen', { value }),
      }),
    },
  };
  window.__HOST_BRIDGE_INTERNALS__ = { standIn: true };
})();
