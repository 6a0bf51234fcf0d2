// Tabs, explorer, panels, zoom, code font metrics and the line-number gutter, as the editor
// and the start-up call them. Not built yet: each operation below is an empty stand-in that
// the layout work fills in, keeping these names.

// Redraws the tab strip from the open documents.
export function renderTabs() {}

// Redraws the explorer's list of open documents.
export function renderExplorer() {}

// Applies the saved visibility of the explorer and the activity bar at start.
export function applySavedPanelVisibility() {}

// Changes the main zoom by a step in percent points (0 re-applies it) and announces it.
export function changeZoom(_step) {}

// Writes the code font size and line height for the current zoom.
export function applyCodeFontMetrics() {}

// Writes the learning panel's combined zoom and publishes the two zoom values.
export function applyCombinedZoom() {}

// Panel toggles: a boolean forces the state, none flips it.
export function toggleActivityBar(_visible) {}
export function toggleExplorer(_visible) {}
export function toggleTerminal(_visible) {}
export function toggleLearningPanel(_visible) {}

// Asks for one rebuild of the line-number gutter on the next animation frame.
export function scheduleLineNumbers() {}

// Keeps the gutter's scroll offset in step with the editor's.
export function syncLineNumbersScroll() {}
