// The chat panel's own zoom: a whole percent from 60 to 200 in steps of 10, applied on top
// of the main zoom.

export const AIC_ZOOM_MIN = 60;
export const AIC_ZOOM_MAX = 200;

// The chat's local zoom moved by delta, held within its bounds.
export function stepAicZoom(localZoom, delta) {
  return Math.min(AIC_ZOOM_MAX, Math.max(AIC_ZOOM_MIN, localZoom + delta));
}

// The factor written into --zoom and --edu-zoom-combined, with three decimals. A main zoom
// that is not a number counts as 100.
export function aicZoomFactor(mainZoom, localZoom) {
  const main = typeof mainZoom === 'number' && Number.isFinite(mainZoom) ? mainZoom : 100;
  return ((main / 100) * (localZoom / 100)).toFixed(3);
}
