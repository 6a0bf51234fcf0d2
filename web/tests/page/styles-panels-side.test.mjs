// Styles of the side panel frame: fixed frame sizes at every main zoom while the content
// host follows the combined learning zoom, the folded strip against an inline width, the
// tab looks, and screenshots of the open and the folded panel for a person to look at.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { openStylePage, px, screenshotPath, styleMismatches } from '../support/style-table.mjs';

// One page for the file; each test starts from the page as loaded (sidePage).
const shared = sharedPage(openStylePage);

async function sidePage() {
  const { page } = shared;
  await page.mouse.move(0, 0);
  await page.evaluate(() => {
    document.documentElement.style.removeProperty('--zoom');
    document.body.classList.remove('focus-mode');
    for (const id of ['ai-panel', 'main-content']) document.getElementById(id).classList.remove('ai-collapsed');
    const panel = document.getElementById('ai-panel');
    panel.style.removeProperty('width');
    for (const id of ['ai-panel', 'ai-content', 'ai-chat-panel']) document.getElementById(id).style.removeProperty('--edu-zoom-combined');
  });
  return page;
}

// What the workbench writes: the main zoom on the root, the combined zoom on the panel's hosts.
function setZooms(page, mainZoom, learningZoom) {
  return page.evaluate(([main, learning]) => {
    document.documentElement.style.setProperty('--zoom', String(main));
    for (const id of ['ai-panel', 'ai-content', 'ai-chat-panel']) {
      const el = document.getElementById(id);
      if (learning === null) el.style.removeProperty('--edu-zoom-combined');
      else el.style.setProperty('--edu-zoom-combined', (main * learning).toFixed(3));
    }
  }, [mainZoom, learningZoom]);
}

const FRAME_ROWS = [
  ['.ai-panel', 'padding-top', '4px'],
  ['.ai-panel', 'border-right-color', 'var(--border-color)'],
  ['.ai-panel', 'border-left-color', 'rgba(255,255,255,.02)'],
  ['.ai-panel', 'max-width', '90%'],
  ['.ai-panel-header', 'min-height', '38px'],
  ['.ai-panel-header', 'padding-top', '6px'],
  ['.ai-panel-header', 'padding-left', '8px'],
  ['.ai-panel-header', 'background-color', 'var(--bg-secondary)'],
  ['.ai-panel-header__start', 'column-gap', '7px'],
  ['.ai-panel-tabs', 'padding-top', '4px'],
  ['.ai-panel-tabs', 'border-top-left-radius', '12px'],
  ['#tab-exercises', 'padding-top', '6px'],
  ['#tab-exercises', 'padding-left', '12px'],
  ['#tab-exercises', 'font-size', '13px'],
  ['#tab-exercises', 'font-weight', '700'],
  ['#tab-exercises', 'color', 'var(--text-secondary)'],
  ['#tab-edu', 'color', 'var(--accent)'],
  ['#tab-edu', 'background-color', '#4fb3ff1f'],
  ['#tab-edu', 'box-shadow', '0 6px 18px #4fb3ff1f'],
  ['#ai-collapse', 'width', '28px'],
  ['#ai-collapse', 'height', '28px'],
  ['#ai-collapse', 'background-color', 'var(--bg-tertiary)'],
  ['#edu-zoom-in', 'width', '22px'],
  ['#edu-zoom-in', 'font-size', '14px'],
  ['#edu-zoom-label', 'font-size', '11px'],
  ['#edu-zoom-label', 'min-width', '36px'],
  ['#edu-zoom-wrap', 'background-color', '#0003'],
  ['.ai-sidebar-collapsed', 'display', 'none'],
  ['#ai-content', 'padding-top', '12px'],
  ['#ai-content', 'margin-bottom', '50px'],
  ['#ai-content', 'border-top-left-radius', '8px'],
  ['#ai-content', 'background-color', '#ffffff05'],
  ['#ai-content', 'overflow-y', 'auto'],
];

test('the frame keeps its pixel sizes while the content host follows the combined zoom', async () => {
  const page = await sidePage();
  // At the start values (main 100 %, learning 130 %), then at main 150 %.
  for (const [main, learning, fontSize] of [[1, 1.3, 15.6], [1.5, 1.3, 23.4], [1, 1.4, 16.8]]) {
    await setZooms(page, main, learning);
    assert.deepEqual(await styleMismatches(page, [...FRAME_ROWS, ['#ai-content', 'font-size', px(fontSize)]]), [], `main ${main}, learning ${learning}`);
  }
  // Without the combined zoom the content host falls back to 1: the main zoom never counts twice.
  await setZooms(page, 2, null);
  assert.deepEqual(await styleMismatches(page, [['#ai-content', 'font-size', '12px']]), []);
});

test('width: 63 % of the row, at most 90 % even when the drag writes more', async () => {
  const page = await sidePage();
  const share = (inlineWidth) => page.evaluate((w) => {
    const panel = document.getElementById('ai-panel');
    panel.style.width = w;
    const row = document.getElementById('main-content');
    const rowStyle = getComputedStyle(row);
    const inner = row.clientWidth - parseFloat(rowStyle.paddingLeft) - parseFloat(rowStyle.paddingRight);
    return Math.round(parseFloat(getComputedStyle(panel).width) / inner * 1000) / 10;
  }, inlineWidth);
  assert.equal(await share(''), 63);
  assert.equal(await share('95%'), 90);
  assert.equal(await share('40%'), 40);
});

test('folded: a 40px strip over any inline width, the title shown, the handle gone; unfolding restores the width', async () => {
  const page = await sidePage();
  const fold = (on) => page.evaluate((folded) => {
    for (const id of ['ai-panel', 'main-content']) document.getElementById(id).classList.toggle('ai-collapsed', folded);
  }, on);
  await page.evaluate(() => { document.getElementById('ai-panel').style.width = '50%'; });
  const openWidth = await page.evaluate(() => document.getElementById('ai-panel').getBoundingClientRect().width);
  await fold(true);
  assert.deepEqual(await styleMismatches(page, [
    ['#ai-panel', 'width', '40px'],
    ['.ai-panel-header__start', 'display', 'none'],
    ['#ai-content', 'display', 'none'],
    ['.ai-sidebar-collapsed', 'display', 'flex'],
    ['.ai-sidebar-collapsed', 'row-gap', '10px'],
    ['.ai-sidebar-collapsed__label', 'writing-mode', 'vertical-rl'],
    ['.ai-sidebar-collapsed__label', 'font-size', '26px'],
    ['.ai-sidebar-collapsed__label', 'transform', 'rotate(180deg)'],
    ['.ai-panel-header', 'justify-content', 'center'],
    ['.ai-panel-header', 'padding-left', '4px'],
    ['#ai-collapse', 'display', 'inline-flex'],
    ['#ai-resize', 'display', 'none'],
  ]), []);
  // Padding and borders come on top of the 40px.
  const folded = await page.evaluate(() => document.getElementById('ai-panel').getBoundingClientRect().width);
  assert.equal(folded, 50);
  // In focus mode the folded strip stays 40px too.
  await page.evaluate(() => document.body.classList.add('focus-mode'));
  assert.deepEqual(await styleMismatches(page, [['#ai-panel', 'width', '40px']]), []);
  await page.evaluate(() => document.body.classList.remove('focus-mode'));
  await page.screenshot({ path: screenshotPath('side-panel-folded') });

  await fold(false);
  const reopened = await page.evaluate(() => document.getElementById('ai-panel').getBoundingClientRect().width);
  assert.equal(reopened, openWidth);
  assert.notEqual(await page.evaluate(() => getComputedStyle(document.getElementById('ai-resize')).display), 'none');
});

test('tab, fold button and zoom button looks under the pointer', async () => {
  const page = await sidePage();
  const hoverAt = async (selector) => {
    const box = await page.locator(selector).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  };
  const cases = [
    // A disabled tab takes the hover look of an enabled one.
    ['#tab-chat', [['#tab-chat', 'color', 'var(--text-primary)'], ['#tab-chat', 'background-color', '#59c1ff14'], ['#tab-chat', 'border-top-color', '#59c1ff40']]],
    // The active look wins while hovered.
    ['#tab-edu', [['#tab-edu', 'color', 'var(--accent)'], ['#tab-edu', 'background-color', '#4fb3ff1f'], ['#tab-edu', 'border-top-color', '#4fb3ffa6']]],
    ['#ai-collapse', [['#ai-collapse', 'color', 'var(--accent)'], ['#ai-collapse', 'background-color', 'var(--accent-soft)'], ['#ai-collapse', 'border-top-color', 'var(--accent)']]],
    // Zoom buttons do not react.
    ['#edu-zoom-in', [['#edu-zoom-in', 'color', 'var(--text-secondary)'], ['#edu-zoom-in', 'background-color', 'transparent']]],
  ];
  for (const [target, rows] of cases) {
    await hoverAt(target);
    assert.deepEqual(await styleMismatches(page, rows), [], `hovering ${target}`);
  }
  await setZooms(page, 1, 1.3);
  await page.mouse.move(0, 0);
  await page.locator('#ai-panel').screenshot({ path: screenshotPath('side-panel-open') });
});
