// The terminal panel's styles over the real page: each kind of line at zoom 1, 2 and 0.75,
// the information line at half the code line height (its wrapped lines overlap), error
// lines in either editor direction with their symbol spans, the Run button's idle, hover,
// disabled and loading states, and the collapsed panel.
import assert from 'node:assert/strict';
import { after, before, startSession, test } from '../support/harness.mjs';
import { openStylePage, setView } from '../support/style-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const near = (actual, expected, what, tolerance = 0.05) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} != ${expected}`);
// Lets the pointer's hover state reach the styles.
const settle = (page) => page.waitForTimeout(100);

// Writes one line of each kind the terminal functions write, and reads their looks.
function linesOfEachKind(page) {
  return page.evaluate(() => {
    const host = document.getElementById('terminal-content');
    host.replaceChildren();
    const kinds = {
      notice: 'terminal-line terminal-info',
      warning: 'terminal-line terminal-warning',
      information: 'terminal-line info',
      error: 'terminal-line error',
      output: 'terminal-line terminal-block',
      timing: 'terminal-line highlight info',
    };
    const looks = {};
    for (const [kind, className] of Object.entries(kinds)) {
      const line = document.createElement('div');
      line.className = className;
      line.textContent = 'سطر  واحد';
      host.appendChild(line);
      const s = getComputedStyle(line);
      looks[kind] = {
        colour: s.color,
        background: s.backgroundColor,
        borderRight: s.borderRightWidth === '0px' ? 'none' : `${s.borderRightWidth} ${s.borderRightStyle} ${s.borderRightColor}`,
        paddingRight: parseFloat(s.paddingRight),
        paddingBottom: parseFloat(s.paddingBottom),
        fontSize: parseFloat(s.fontSize),
        lineHeight: parseFloat(s.lineHeight),
        whiteSpace: s.whiteSpace,
        direction: s.direction,
        textAlign: s.textAlign,
        fontFamily: s.fontFamily,
      };
    }
    return looks;
  });
}

test('terminal lines, Run button and panel', async (t) => {
  const page = await openStylePage(t, session);

  for (const zoom of [1, 2, 0.75]) {
    await t.test(`each line kind at zoom ${zoom}`, async () => {
      await setView(page, { zoom, direction: 'rtl' });
      const looks = await linesOfEachKind(page);
      const size = 18 * zoom;
      const pitch = size * 1.5 * zoom;
      const base = { colour: 'rgb(223, 225, 231)', background: 'rgba(0, 0, 0, 0)', borderRight: 'none', paddingRight: 0, paddingBottom: 0 };
      const information = { colour: 'rgb(78, 201, 176)', background: 'rgba(78, 201, 176, 0.08)', borderRight: '3px solid rgb(78, 201, 176)', paddingRight: 12 * zoom, paddingBottom: 0, lineHeight: pitch / 2 };
      const want = {
        notice: base,
        warning: { ...base, colour: 'rgb(221, 182, 108)' },
        information,
        timing: information,
        output: { ...base, paddingBottom: 20 },
        error: { colour: 'rgb(212, 185, 127)', background: 'rgba(212, 185, 127, 0.12)', borderRight: '3px solid rgba(212, 185, 127, 0.8)', paddingRight: 12, paddingBottom: 0 },
      };
      for (const [kind, look] of Object.entries(looks)) {
        const expected = { lineHeight: pitch, ...want[kind] };
        for (const key of ['colour', 'background', 'borderRight']) assert.equal(look[key], expected[key], `${kind} ${key}`);
        near(look.paddingRight, expected.paddingRight, `${kind} padding-right`);
        near(look.paddingBottom, expected.paddingBottom, `${kind} padding-bottom`);
        near(look.fontSize, size, `${kind} font size`);
        near(look.lineHeight, expected.lineHeight, `${kind} line height`);
        assert.equal(look.whiteSpace, 'pre-wrap', `${kind} white space`);
        assert.equal(look.direction, 'rtl', `${kind} direction`);
        assert.match(look.fontFamily, /IBM Plex Sans Arabic/);
      }
      assert.equal(looks.error.textAlign, 'right');
    });
  }

  await t.test('a wrapped information line overlaps itself at half the pitch; a one-line one does not wrap', async () => {
    await setView(page, { zoom: 1, direction: 'rtl' });
    const got = await page.evaluate(() => {
      const host = document.getElementById('terminal-content');
      host.replaceChildren();
      const measure = (text) => {
        const line = document.createElement('div');
        line.className = 'terminal-line info';
        line.textContent = text;
        host.appendChild(line);
        const range = document.createRange();
        range.selectNodeContents(line);
        // one rectangle per visual line of the text
        const rows = [];
        for (const rect of range.getClientRects()) {
          if (!rows.some((row) => Math.abs(row.top - rect.top) < 1)) rows.push({ top: rect.top, bottom: rect.bottom });
        }
        rows.sort((a, b) => a.top - b.top);
        return { rows, height: line.getBoundingClientRect().height, lineHeight: parseFloat(getComputedStyle(line).lineHeight) };
      };
      return { long: measure('جاهز لتشغيل كود بايثون العربي. '.repeat(40)), short: measure('جاهز لتشغيل كود بايثون العربي.') };
    });
    const { long, short } = got;
    near(long.lineHeight, 18 * 1.5 / 2, 'half the code pitch');
    assert.ok(long.rows.length >= 3, `wraps: ${long.rows.length} rows`);
    near(long.height, long.rows.length * long.lineHeight, 'the box is rows × half pitch', 1);
    for (let i = 1; i < long.rows.length; i += 1) {
      near(long.rows[i].top - long.rows[i - 1].top, long.lineHeight, `row ${i} advance`, 1);
      assert.ok(long.rows[i].top < long.rows[i - 1].bottom, `row ${i} overlaps the row above`);
    }
    assert.equal(short.rows.length, 1);
    near(short.height, short.lineHeight, 'one row', 1);
  });

  await t.test('error lines stay right to left and right-aligned in left-to-right mode; symbol spans spacing', async () => {
    await setView(page, { zoom: 1, direction: 'ltr' });
    const got = await page.evaluate(() => {
      const host = document.getElementById('terminal-content');
      host.replaceChildren();
      // What the terminal's symbol-span rendering writes for "((((" and "a(b)".
      const line = (parts) => {
        const el = document.createElement('div');
        el.className = 'terminal-line error';
        for (const part of parts) {
          if (part.startsWith('!')) {
            const span = document.createElement('span');
            span.className = `cm-symbol-token cm-symbol-token--${part[1] === 's' ? 'spaced' : 'tight'}`;
            span.textContent = part.slice(2);
            el.appendChild(span);
          } else {
            el.appendChild(document.createTextNode(part));
          }
        }
        host.appendChild(el);
        return el;
      };
      const run = line(['!s(', '!s(', '!s(', '!s(']);
      const call = line(['a', '!t(', 'b', '!t)']);
      const margins = (el) => [...el.querySelectorAll('span')].map((span) => {
        const s = getComputedStyle(span);
        return [s.display, s.marginRight !== '0px', s.marginLeft !== '0px'];
      });
      const s = getComputedStyle(run);
      const box = run.getBoundingClientRect();
      const text = document.createRange();
      text.selectNodeContents(call);
      const textBox = text.getBoundingClientRect();
      return {
        direction: s.direction,
        align: s.textAlign,
        border: `${s.borderRightWidth} ${s.borderRightStyle}`,
        // right-aligned: the text ends 3 px border + 12 px padding short of the right edge
        textRightGap: box.right - textBox.right,
        run: margins(run),
        call: margins(call),
      };
    });
    assert.equal(got.direction, 'rtl');
    assert.equal(got.align, 'right');
    assert.equal(got.border, '3px solid');
    near(got.textRightGap, 15, 'text against the right bar', 1.5);
    const spaced = ['inline-block', true, true];
    const none = ['inline-block', false, false];
    assert.deepEqual(got.run, [spaced, none, none, none], 'four brackets: only the first is spaced');
    assert.deepEqual(got.call, [spaced, none], 'a(b): the closing bracket follows the opening one');
  });

  await t.test('Run button: idle, hover, disabled (class and attribute) and loading', async () => {
    await setView(page, { zoom: 1, direction: 'rtl' });
    const read = () => page.evaluate(() => {
      const button = document.getElementById('run-terminal-btn');
      const s = getComputedStyle(button);
      const spinner = getComputedStyle(button, '::after');
      return {
        image: s.backgroundImage,
        background: s.backgroundColor,
        colour: s.color,
        transform: s.transform,
        shadow: s.boxShadow,
        opacity: s.opacity,
        cursor: s.cursor,
        label: getComputedStyle(button.querySelector('span')).visibility,
        icon: getComputedStyle(button.querySelector('svg')).visibility,
        iconFlip: getComputedStyle(button.querySelector('svg')).transform,
        spinner: spinner.content === 'none' ? null : [spinner.width, spinner.height, spinner.animationName, spinner.animationDuration, spinner.borderTopColor, spinner.position],
      };
    });
    const setState = (state) => page.evaluate((state) => {
      const button = document.getElementById('run-terminal-btn');
      button.classList.toggle('disabled', state === 'class');
      button.disabled = state === 'attribute' || state === 'loading';
      button.classList.toggle('loading', state === 'loading');
    }, state);
    const idleGradient = 'linear-gradient(135deg, rgb(90, 224, 195), rgb(58, 181, 147))';
    const hoverGradient = 'linear-gradient(135deg, rgb(111, 240, 210), rgb(70, 198, 163))';
    const ink = 'rgb(5, 26, 19)';

    await page.mouse.move(5, 5);
    await settle(page);
    const idle = await read();
    assert.equal(idle.image, idleGradient);
    assert.equal(idle.colour, ink);
    assert.equal(idle.transform, 'none');
    assert.equal(idle.shadow, 'rgba(58, 181, 147, 0.3) 0px 4px 12px 0px');
    assert.equal(idle.opacity, '1');
    assert.equal(idle.iconFlip, 'matrix(-1, 0, 0, 1, 0, 0)', 'the play icon points left');
    assert.equal(idle.spinner, null);

    await page.hover('#run-terminal-btn');
    await settle(page);
    const hover = await read();
    assert.equal(hover.image, hoverGradient);
    assert.equal(hover.colour, ink, 'the text colour beats the action buttons\' hover colour');
    assert.equal(hover.transform, 'matrix(1, 0, 0, 1, 0, -1)');
    assert.equal(hover.shadow, 'rgba(58, 181, 147, 0.4) 0px 6px 16px 0px');

    for (const state of ['class', 'attribute']) {
      await setState(state);
      await page.mouse.move(5, 5);
      await page.hover('#run-terminal-btn', { force: true });
      await settle(page);
      const blank = await read();
      assert.equal(blank.image, 'none', `${state}: no gradient under the pointer`);
      assert.equal(blank.background, 'rgba(255, 255, 255, 0.05)', state);
      assert.equal(blank.transform, 'none', `${state}: not raised`);
      assert.equal(blank.shadow, 'none', state);
      assert.equal(blank.opacity, '0.4', state);
      assert.equal(blank.cursor, 'not-allowed', state);
      assert.equal(blank.colour, ink, state);
    }

    await setState('loading');
    await settle(page);
    const loading = await read();
    assert.equal(loading.cursor, 'wait');
    assert.equal(loading.opacity, '0.4');
    assert.equal(loading.label, 'hidden');
    assert.equal(loading.icon, 'hidden');
    assert.deepEqual(loading.spinner, ['16px', '16px', 'run-btn-spin', '0.6s', ink, 'absolute']);
    await setState('idle');
  });

  await t.test('a collapsed panel is 35 px high with only its tab row; showing it restores the saved height', async () => {
    const got = await page.evaluate(() => {
      const panel = document.getElementById('terminal-panel');
      // the workbench's collapse and expand
      panel.classList.add('collapsed');
      panel.style.height = '35px';
      const collapsed = {
        height: getComputedStyle(panel).height,
        content: getComputedStyle(document.getElementById('terminal-content')).display,
        tabs: getComputedStyle(panel.querySelector('.terminal-tabs')).display,
      };
      panel.classList.remove('collapsed');
      panel.style.height = '420px';
      const shown = { height: getComputedStyle(panel).height, content: getComputedStyle(document.getElementById('terminal-content')).display };
      panel.style.height = '';
      return { collapsed, shown, unset: getComputedStyle(panel).height };
    });
    assert.deepEqual(got, {
      collapsed: { height: '35px', content: 'none', tabs: 'flex' },
      shown: { height: '420px', content: 'block' },
      unset: '200px',
    });
  });
});
