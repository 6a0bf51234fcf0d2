// Wiring of the Arabic language layer: publishes the keyword overlay for the code viewers of
// the learning panel, before any of them is made.
import { arabicKeywordOverlay } from './overlays.js';

window.arabicKeywordOverlay = arabicKeywordOverlay;
