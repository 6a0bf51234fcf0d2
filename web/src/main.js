// The front-end module. Runs once the document is parsed; the order of what it sets up
// here is the page's start-up order: the learning system first, then the runner's and the
// workbench's load listeners, the learning-panel zoom, and last the loader removal.

// Loader removal: the last load listener. The page holds no loader today.
window.addEventListener('load', () => {
  document.getElementById('app-loader')?.remove();
});
