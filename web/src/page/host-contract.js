// The names the page and the desktop host both spell: the host commands the page calls through
// page/host-bridge.js, and the events the host dispatches on the page's window. The host's
// spellings are the command table's rows (host/dispatch/dispatcher.cpp) and the stop event of
// host/shell/run_memory_sampler.cpp; web/tests/node/host-contract.test.mjs holds the two together.
export const HOST_COMMANDS = Object.freeze({
  listDirEntries: 'list_dir_entries', // workbench: the folder opened
  readFileContent: 'read_file_content', // workbench: a file opened
  writeFileContent: 'write_file_content', // workbench: a file saved
  fileModifiedAt: 'file_modified_at', // workbench: whether a restored document's file is newer
  saveEmergencySession: 'save_emergency_session', // workbench: the emergency copy written
  loadEmergencySession: 'load_emergency_session', // workbench: the emergency copy restored
  checkPageStorage: 'check_page_storage', // learning: whether the saved progress survived
  watchRunMemory: 'watch_run_memory', // runner: the memory watch of a run, started and ended
  showWindow: 'show_window', // the page's head script, once the document is parsed
});

export const HOST_EVENTS = Object.freeze({
  // A run grew past its memory allowance; detail names the run and the allowance.
  runMemoryLimit: 'zamlora-run-memory-limit',
});
