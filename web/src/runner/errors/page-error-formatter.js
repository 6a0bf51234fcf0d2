// The page's one error formatter, measuring in a canvas of the page: the runner's reports and
// the terminal's report over the learner's text use the same widths.
import { createErrorFormatter } from './error-formatter.js';

export const pageErrorFormatter = createErrorFormatter({
  createMeasureContext: () => document.createElement('canvas').getContext('2d'),
});
