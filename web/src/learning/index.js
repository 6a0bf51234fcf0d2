// Wiring of the learning area: connects its modules to the page.
