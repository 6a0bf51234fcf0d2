// Removes a loading screen once everything has loaded. The page holds none today; the
// listener stays so that a page that adds one gets it removed.
window.addEventListener('load', () => {
  document.getElementById('app-loader')?.remove();
});
