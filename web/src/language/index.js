// Wiring of the Arabic language layer: publishes the keyword overlay on the window, where the
// page tests read it; the page's own modules import it from overlays.js.
import { publish } from '../page/window-contract.js';
import { arabicKeywordOverlay } from './overlays.js';

export function publishKeywordOverlay() {
  publish({ arabicKeywordOverlay });
}
