// Computed-style tables for page tests: each row names an element, a longhand property,
// the expected value and optionally a pseudo-element. Lengths in px are compared within
// 0.02px; any other expected value is first resolved by the page itself (a probe element
// takes the value), so colours, gradients and shadows can be written as the sheet writes them.
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { openPage } from './harness.mjs';

export const screenshotDir = fileURLToPath(new URL('../../../build/screenshots/', import.meta.url));

export function screenshotPath(name) {
  mkdirSync(screenshotDir, { recursive: true });
  return `${screenshotDir}${name}.png`;
}

// Rounds a computed length to the precision used in the tables.
export const px = (n) => `${Math.round(n * 1000) / 1000}px`;

/** Returns one text per row whose computed value differs from the expected one. */
export function styleMismatches(page, rows) {
  return page.evaluate((tableRows) => {
    const probe = document.createElement('div');
    probe.style.position = 'absolute';
    document.body.appendChild(probe);
    const lengthList = /^(-?\d*\.?\d+px)( -?\d*\.?\d+px)*$/;
    const resolve = (prop, value) => {
      probe.style.setProperty(prop, value);
      const resolved = getComputedStyle(probe).getPropertyValue(prop);
      probe.style.removeProperty(prop);
      return resolved;
    };
    const sameLengths = (a, b) => {
      const x = a.split(' ').map(parseFloat);
      const y = b.split(' ').map(parseFloat);
      return x.length === y.length && x.every((v, i) => Math.abs(v - y[i]) < 0.02);
    };
    const out = [];
    for (const [selector, prop, expected, pseudo] of tableRows) {
      const el = document.querySelector(selector);
      if (!el) {
        out.push(`${selector}: no such element`);
        continue;
      }
      const actual = getComputedStyle(el, pseudo || null).getPropertyValue(prop).trim();
      let ok = actual === expected;
      if (!ok) {
        ok = lengthList.test(expected) && lengthList.test(actual)
          ? sameLengths(actual, expected)
          : actual === resolve(prop, expected);
      }
      if (!ok) out.push(`${selector}${pseudo || ''} ${prop}: ${actual} (want ${expected})`);
    }
    probe.remove();
    return out;
  }, rows);
}

// Transitions would make a computed value read mid-way after a hover; tests that read
// hover states switch them off.
export const NO_TRANSITIONS = '*, *::before, *::after { transition: none !important; }';

/**
 * Opens a page for a whole test file (see sharedPage in harness.mjs), with the real sheet and
 * the editor library but with empty scripts in place of the front-end bundle and the
 * interpreter: the tests write the variables and state classes themselves, and the page
 * loads quickly.
 */
export async function openStylePage(t, session, options = {}) {
  const page = await openPage(t, session, { ...options, open: false });
  const empty = (route) => route.fulfill({ status: 200, contentType: 'text/javascript; charset=utf-8', body: '// left out\n' });
  await page.route('**/assets/app.js', empty);
  await page.route('**/vendor/brython*.js', empty);
  await page.goto(session.url('/index.html'), { waitUntil: 'load' });
  await page.addStyleTag({ content: NO_TRANSITIONS });
  await page.evaluate(() => document.fonts.ready);
  return page;
}
