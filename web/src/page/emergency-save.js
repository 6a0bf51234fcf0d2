// The emergency save as a page-wide hook: the workbench sets it once at start-up, and the
// runner asks for it around a stop that the host forced for memory, without reaching up into
// the workbench.

const emergencySaveHook = {
  save: null, // the workbench's emergency save (no arguments, may return a promise); null until set
};

export function setEmergencySave(save) {
  emergencySaveHook.save = typeof save === 'function' ? save : null;
}

// Starts a save when one is set; never throws and never rejects.
export function requestEmergencySave() {
  const { save } = emergencySaveHook;
  if (!save) return Promise.resolve();
  try {
    return Promise.resolve(save()).catch((error) => console.warn('emergency save failed', error));
  } catch (error) {
    console.warn('emergency save failed', error);
    return Promise.resolve();
  }
}
