// Wiring of the runner area: connects its modules to the page.
