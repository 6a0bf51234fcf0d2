// Wiring of the workbench area: connects its modules to the page.
