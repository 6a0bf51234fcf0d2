// Closing documents and the emergency session, as the start-up and the tab strip call them.
// Not built yet: each operation below is an empty stand-in that the files work fills in,
// keeping these names.

// Reads the emergency session through the host. Answers true only after replacing the open
// documents with a non-empty stored list; nothing is restored yet, so it answers false.
export async function restoreEmergencySession() {
  return false;
}

// Sends a snapshot of the open documents to the host.
export function saveEmergencySession() {}

// Closes a document, asking first when it has unsaved changes.
export function closeFileWithConfirm(_id) {}
