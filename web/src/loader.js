// Removes a loading screen once everything has loaded. The page holds none today; the step
// stays so that a page that adds one gets it removed.
export function removeLoader() {
  document.getElementById('app-loader')?.remove();
}
