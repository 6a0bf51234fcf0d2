// Wiring of the Arabic language layer: publishes the keyword overlay for the code viewers of
// the learning panel, before any of them is made.
import { publish } from '../page/window-contract.js';
import { arabicKeywordOverlay } from './overlays.js';

export function publishKeywordOverlay() {
  publish({ arabicKeywordOverlay });
}
