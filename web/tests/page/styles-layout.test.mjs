// The workbench layout's styles over the real page: the footer and the free band it needs
// at three zooms, tab sizes and the close mark, focus mode against inline styles and with
// the footer's room kept, the `hidden` class against inline styles, the welcome panel and
// the empty-file placeholder, resize handles, the status dot and tooltips.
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

// Tabs as the workbench draws them: active, modified, a long name and a short one.
function drawTabs(page, count = 4) {
  return page.evaluate((count) => {
    const host = document.getElementById('tab-container');
    host.replaceChildren();
    const names = ['الدرس_الاول.بايثون', 'م.بايثون', 'ملف_باسم_طويل_جدا_لا_يتسع_له_عرض_اللسان_ابدا_مهما_كبر.بايثون', 'ب'];
    for (let i = 0; i < count; i += 1) {
      const tab = document.createElement('div');
      tab.className = `tab${i === 0 ? ' active' : ''}${i === 1 ? ' modified' : ''}`;
      tab.dataset.tab = `f${i}`;
      const name = document.createElement('span');
      name.className = 'tab-name';
      name.textContent = names[i % names.length];
      const mark = document.createElement('span');
      mark.className = i === 1 ? 'tab-modified-dot' : 'tab-close';
      mark.textContent = i === 1 ? '●' : '×';
      tab.append(name, mark);
      host.appendChild(tab);
    }
    const spacer = document.createElement('div');
    spacer.className = 'tab-spacer';
    host.appendChild(spacer);
  }, count);
}

test('footer, free band, tabs and bars at zoom 1, 2 and 0.75', async (t) => {
  const page = await openStylePage(t, session);
  await drawTabs(page);
  for (const zoom of [1, 2, 0.75]) {
    await t.test(`zoom ${zoom}`, async () => {
      await setView(page, { zoom, direction: 'rtl' });
      const got = await page.evaluate(() => {
        const px = (v) => parseFloat(v);
        const footer = document.querySelector('.footer');
        const main = document.getElementById('main-content');
        const f = getComputedStyle(footer);
        const m = getComputedStyle(main);
        const fBox = footer.getBoundingClientRect();
        const mBox = main.getBoundingClientRect();
        const tabs = [...document.querySelectorAll('.tab')];
        const tabStyle = getComputedStyle(tabs[0]);
        const close = getComputedStyle(tabs[0].querySelector('.tab-close'));
        const dot = getComputedStyle(tabs[1].querySelector('.tab-modified-dot'));
        return {
          footerHeight: px(f.height),
          footerMinHeight: px(f.minHeight),
          footerFont: px(f.fontSize),
          footerPadding: px(f.paddingLeft),
          footerAtBottom: fBox.bottom === window.innerHeight && fBox.left === 0 && fBox.right === window.innerWidth,
          footerLayer: f.zIndex,
          band: px(m.paddingBottom),
          // the footer's whole box stays inside the free band under the main row's content
          footerClear: fBox.top >= mBox.bottom - px(m.paddingBottom) - 0.01,
          toggleSize: [px(getComputedStyle(document.querySelector('.footer-toggle-btn')).width), px(getComputedStyle(document.querySelector('.footer-toggle-btn')).height)],
          dot: px(getComputedStyle(document.getElementById('status-dot')).width),
          tabWidths: tabs.map((tab) => tab.getBoundingClientRect().width),
          tabFont: px(tabStyle.fontSize),
          tabPadding: [px(tabStyle.paddingTop), px(tabStyle.paddingLeft)],
          tabMargins: [px(tabStyle.marginTop), px(tabStyle.marginRight)],
          closeSize: [px(close.width), px(close.fontSize)],
          dotSize: [px(dot.width), px(dot.fontSize), dot.borderRadius],
          tabBarHeight: px(getComputedStyle(document.getElementById('tab-bar')).minHeight),
          activityWidth: px(getComputedStyle(document.getElementById('activity-bar')).width),
          iconSize: px(getComputedStyle(document.querySelector('.activity-icon')).width),
          explorerWidth: px(getComputedStyle(document.getElementById('file-explorer')).width),
          terminalTab: [px(getComputedStyle(document.querySelector('.terminal-tab')).fontSize), px(getComputedStyle(document.querySelector('.terminal-action-btn')).height)],
          longNameCut: (() => { const n = tabs[2].querySelector('.tab-name'); return n.scrollWidth > n.clientWidth && getComputedStyle(n).textOverflow === 'ellipsis'; })(),
        };
      });
      near(got.footerHeight, 28 * zoom, 'footer height');
      near(got.footerMinHeight, 28 * zoom, 'footer min-height');
      near(got.footerFont, 12 * zoom, 'footer font');
      near(got.footerPadding, 12 * zoom, 'footer padding');
      assert.ok(got.footerAtBottom, 'footer fixed across the bottom');
      assert.equal(got.footerLayer, '1000');
      near(got.band, 28 * zoom + 4, 'free band under the main row');
      assert.ok(got.footerClear, 'the footer covers nothing of the main row');
      assert.deepEqual(got.toggleSize, [26, 26], 'toggle buttons keep their size');
      assert.equal(got.dot, 8, 'status dot keeps its size');
      // active (short), modified (short), long, short: clamped to 140 and 260 × zoom
      near(got.tabWidths[2], 260 * zoom, 'long tab at its maximum', 0.5);
      near(got.tabWidths[3], 140 * zoom, 'one-letter tab at its minimum', 0.5);
      for (const width of got.tabWidths) assert.ok(width >= 140 * zoom - 0.5 && width <= 260 * zoom + 0.5, `tab width ${width}`);
      assert.ok(got.longNameCut, 'a long name is cut with an ellipsis');
      near(got.tabFont, 13 * zoom, 'tab font');
      near(got.tabPadding[0], 8 * zoom, 'tab padding block');
      near(got.tabPadding[1], 14 * zoom, 'tab padding inline');
      near(got.tabMargins[0], 5 * zoom, 'tab top margin');
      near(got.tabMargins[1], 5 * zoom, 'tab right margin');
      near(got.closeSize[0], 20 * zoom, 'close mark size');
      near(got.closeSize[1], 18 * zoom, 'close mark font');
      near(got.dotSize[0], 20 * zoom, 'modified dot size');
      near(got.dotSize[1], 10 * zoom, 'modified dot font');
      assert.equal(got.dotSize[2], '4px', 'the dot radius stays fixed');
      assert.equal(got.tabBarHeight, 36, 'tab strip height stays fixed');
      near(got.activityWidth, 48 * zoom, 'activity bar');
      near(got.iconSize, 40 * zoom, 'activity icon');
      assert.equal(got.explorerWidth, 0, 'hidden explorer is 0 wide');
      near(got.terminalTab[0], 12 * zoom, 'terminal tab font');
      near(got.terminalTab[1], 24 * zoom, 'terminal action button height');
    });
  }

  await t.test('close marks: invisible on inactive tabs until hovered; many tabs scroll', async () => {
    await setView(page, { zoom: 1, direction: 'rtl' });
    const opacity = () => page.evaluate(() => [...document.querySelectorAll('.tab')].map((tab) => {
      const mark = tab.querySelector('.tab-close, .tab-modified-dot');
      return getComputedStyle(mark).opacity;
    }));
    await page.mouse.move(5, 5);
    await settle(page);
    assert.deepEqual(await opacity(), ['1', '0.9', '0', '0']);
    await page.hover('.tab:nth-child(4)');
    await settle(page);
    assert.deepEqual(await opacity(), ['1', '0.9', '0', '1']);
    const afterBar = await page.evaluate(() => {
      const s = getComputedStyle(document.querySelector('.tab.active'), '::after');
      return [s.height, s.backgroundColor, s.bottom];
    });
    assert.deepEqual(afterBar, ['2px', 'rgb(79, 179, 255)', '0px']);
    await drawTabs(page, 14);
    const scrolls = await page.evaluate(() => {
      const host = document.getElementById('tab-container');
      return { scrolls: host.scrollWidth > host.clientWidth, minWidth: getComputedStyle(document.querySelector('.tab-spacer')).minWidth };
    });
    assert.deepEqual(scrolls, { scrolls: true, minWidth: '40px' });
  });
});

test('hidden against inline styles, welcome panel, placeholder, handles, status dot, tooltips, focus mode', async (t) => {
  const page = await openStylePage(t, session);
  await setView(page, { zoom: 1, direction: 'rtl' });

  await t.test('hidden against inline display', async () => {
    const displays = await page.evaluate(() => ['welcome-panel', 'terminal-panel', 'arabic-line-numbers'].map((id) => {
      const el = document.getElementById(id);
      el.classList.add('hidden');
      el.style.display = 'flex';
      const display = getComputedStyle(el).display;
      el.classList.remove('hidden');
      el.style.display = '';
      return display;
    }));
    assert.deepEqual(displays, ['none', 'none', 'none']);
  });

  await t.test('an open file hides the welcome panel; no file open shows it over the whole container', async () => {
    const got = await page.evaluate(() => {
      const container = document.getElementById('editor-container');
      const welcome = document.getElementById('welcome-panel');
      const before = getComputedStyle(welcome).display;
      container.classList.add('empty');
      const box = welcome.getBoundingClientRect();
      const outer = container.getBoundingClientRect();
      const result = {
        before,
        welcome: getComputedStyle(welcome).display,
        editor: getComputedStyle(container.querySelector('.codemirror-wrapper')).display,
        gutter: getComputedStyle(document.getElementById('arabic-line-numbers')).display,
        fills: Math.abs(box.width - outer.width) < 0.5 && Math.abs(box.height - outer.height) < 0.5,
      };
      container.classList.remove('empty');
      return result;
    });
    assert.deepEqual(got, { before: 'none', welcome: 'flex', editor: 'none', gutter: 'none', fills: true });
  });

  await t.test('the empty-file placeholder sits beside the gutter in both directions and lets clicks through', async () => {
    for (const [zoom, direction] of [[1, 'rtl'], [2, 'ltr']]) {
      await setView(page, { zoom, direction });
      const got = await page.evaluate(() => {
        const container = document.getElementById('editor-container');
        container.classList.add('welcome-mode');
        const s = getComputedStyle(container, '::after');
        const result = [s.content, parseFloat(s.top), parseFloat(s.right), s.pointerEvents, s.zIndex, s.direction, s.opacity, parseFloat(s.fontSize)];
        container.classList.remove('welcome-mode');
        return result;
      });
      assert.deepEqual(got, ['"ابدأ الكتابة..."', 12 * zoom, 34 * zoom + 18, 'none', '2', 'rtl', '0.45', 14 * zoom]);
    }
    await setView(page, { zoom: 1, direction: 'rtl' });
  });

  await t.test('a hidden resize handle leaves no gap; a shown one is 6 px and lights up under the pointer', async () => {
    const gap = await page.evaluate(() => {
      const handle = document.getElementById('terminal-resize');
      handle.classList.add('handle-hidden');
      const gapHidden = document.getElementById('terminal-panel').getBoundingClientRect().top - document.querySelector('.editor-area').getBoundingClientRect().bottom;
      handle.classList.remove('handle-hidden');
      const gapShown = document.getElementById('terminal-panel').getBoundingClientRect().top - document.querySelector('.editor-area').getBoundingClientRect().bottom;
      return { gapHidden, gapShown, explorerHandle: getComputedStyle(document.getElementById('explorer-resize')).display };
    });
    assert.deepEqual(gap, { gapHidden: 0, gapShown: 6, explorerHandle: 'none' });
    await page.hover('#ai-resize');
    await settle(page);
    const lit = await page.evaluate(() => {
      const s = getComputedStyle(document.getElementById('ai-resize'));
      return [s.width, s.backgroundColor, s.cursor, s.zIndex];
    });
    assert.deepEqual(lit, ['6px', 'rgb(79, 179, 255)', 'col-resize', '100']);
  });

  await t.test('the running dot blinks twice a second; the idle dot does not', async () => {
    const got = await page.evaluate(() => {
      const dot = document.getElementById('status-dot');
      const idle = getComputedStyle(dot);
      const idleState = [idle.animationName, idle.backgroundColor];
      dot.classList.add('running');
      const run = getComputedStyle(dot);
      const runState = [run.animationName, run.animationDuration, run.animationIterationCount, run.animationTimingFunction, run.backgroundColor];
      dot.classList.remove('running');
      return { idleState, runState };
    });
    assert.deepEqual(got.idleState, ['none', 'rgb(78, 201, 176)']);
    assert.deepEqual(got.runState, ['blink', '0.5s', 'infinite', 'ease-in-out', 'rgb(221, 182, 108)']);
  });

  await t.test('a tooltip is invisible until hover and never takes the pointer', async () => {
    const read = () => page.evaluate(() => {
      const s = getComputedStyle(document.getElementById('footer-toggle-terminal'), '::before');
      return [s.content, s.opacity, s.visibility, s.pointerEvents, s.zIndex, s.fontSize];
    });
    await page.mouse.move(5, 5);
    await settle(page);
    assert.deepEqual(await read(), ['"الطرفية"', '0', 'hidden', 'none', '10000', '11px']);
    await page.hover('#footer-toggle-terminal');
    await settle(page);
    assert.deepEqual((await read()).slice(1, 3), ['1', 'visible']);
    const side = await page.evaluate(() => {
      const s = getComputedStyle(document.querySelector('.activity-icon'), '::before');
      return [s.left, s.bottom];
    });
    assert.deepEqual(side, ['calc(100% + 12px)', '50%']);
  });

  // Last: it changes the layout for good.
  await t.test('focus mode hides the left column even against inline styles and keeps room for the footer', async () => {
    await setView(page, { zoom: 1.7, direction: 'rtl' });
    const got = await page.evaluate(() => {
      // What the workbench does on entering, then a script that tries to show the explorer.
      document.body.classList.add('focus-mode');
      document.getElementById('ai-panel').style.cssText = 'flex: 1; width: 50%; overflow: hidden';
      document.getElementById('center-area').style.flex = '1';
      for (const id of ['left-panel', 'file-explorer', 'activity-bar', 'explorer-resize']) {
        const el = document.getElementById(id);
        el.classList.remove('hidden', 'handle-hidden', 'explorer-collapsed');
        el.style.display = 'flex';
      }
      const main = getComputedStyle(document.getElementById('main-content'));
      const terminal = document.getElementById('terminal-panel').getBoundingClientRect();
      const footer = document.querySelector('.footer').getBoundingClientRect();
      // Content widths: the side panel's padding and borders come on top of its share.
      const centre = { width: parseFloat(getComputedStyle(document.getElementById('center-area')).width) };
      const side = { width: parseFloat(getComputedStyle(document.getElementById('ai-panel')).width) };
      return {
        displays: ['left-panel', 'file-explorer', 'activity-bar', 'explorer-resize'].map((id) => getComputedStyle(document.getElementById(id)).display),
        padding: [main.paddingTop, main.paddingRight, main.paddingLeft, main.paddingBottom],
        gap: main.columnGap,
        terminalAboveFooter: terminal.bottom <= footer.top,
        shareRow: [centre.width, side.width],
        sideMaxWidth: getComputedStyle(document.getElementById('ai-panel')).maxWidth,
      };
    });
    assert.deepEqual(got.displays, ['none', 'none', 'none', 'none']);
    assert.deepEqual(got.padding.slice(0, 3), ['8px', '8px', '8px']);
    near(parseFloat(got.padding[3]), 28 * 1.7 + 8, 'bottom padding keeps the footer\'s room');
    assert.equal(got.gap, '8px');
    assert.ok(got.terminalAboveFooter, 'the footer does not cover the terminal');
    // equal shares of the free width
    near(got.shareRow[0], got.shareRow[1], 'centre and side panel share the row', 0.5);
    assert.equal(got.sideMaxWidth, 'none');
  });
});
