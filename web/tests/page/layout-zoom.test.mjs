// Zoom by the buttons and Ctrl+wheel, with the root variables and the "editor-zoom-change"
// event at both bounds; the code font controls and the control panel; the learning panel's
// own zoom. The zoom keys belong to the global key handler and are tested with it.
import assert from 'node:assert/strict';
import { openPage, sharedPage, test } from '../support/harness.mjs';

// Each zoom event, with what the page already shows when it is sent.
function recordZoomEvents() {
  window.__zoomEvents = [];
  document.addEventListener('editor-zoom-change', (event) => {
    const root = document.documentElement.style;
    window.__zoomEvents.push({
      zoom: event.detail.zoom,
      bubbles: event.bubbles,
      cancelable: event.cancelable,
      applied: root.getPropertyValue('--zoom') === String(event.detail.zoom / 100)
        && document.getElementById('footer-zoom').textContent === `${event.detail.zoom}%`
        && window._mainZoom === event.detail.zoom,
    });
  });
  window.__wheelPrevented = [];
  window.addEventListener('wheel', (event) => window.__wheelPrevented.push(event.defaultPrevented));
}

const VARIABLES = ['--zoom', '--footer-height', '--code-font-base', '--code-line-height-base', '--code-font-size', '--code-line-height'];
const readZoom = (page) => page.evaluate((names) => ({
  vars: names.map((name) => document.documentElement.style.getPropertyValue(name)),
  labels: [document.getElementById('zoom-percentage').textContent, document.getElementById('footer-zoom').textContent],
  combined: ['ai-panel', 'ai-content', 'ai-chat-panel'].map((id) => document.getElementById(id).style.getPropertyValue('--edu-zoom-combined')),
  mainZoom: window._mainZoom,
}), VARIABLES);
const zoomEvents = (page) => page.evaluate(() => window.__zoomEvents.splice(0));

// One page for the file: the first case reads it as it started; each later one first brings
// the zoom back to 100 % with Ctrl+0 and closes the control panel. Nothing before the last
// case changes the code font or the learning panel's zoom, which those cases read as they start.
let page;
sharedPage(async (t, session) => {
  page = await openPage(t, session, { initScripts: [recordZoomEvents] });
  return page;
});

async function resetZoom() {
  await page.keyboard.press('Control+0');
  await page.waitForFunction(() => window._mainZoom === 100);
  if ((await panelState(page)).open) await page.click('#close-control-panel');
  await page.evaluate(() => {
    window.__zoomEvents.length = 0;
    window.__wheelPrevented.length = 0;
  });
}

// Real clicks on the button, one after another, without Playwright's wait between them for
// the button to stand still (it grows with the zoom): what each click did is read afterwards.
async function clickTimes(page, selector, times) {
  for (let i = 0; i < times; i += 1) await page.click(selector, { force: true });
}

test('the zoom buttons: variables, labels and one event per click, also at both bounds', async () => {
  let zoom = await readZoom(page);
  assert.deepEqual(zoom.vars, ['1', '28px', '18px', '1.5', '18px', '1.500']);
  assert.deepEqual(zoom.labels, ['100%', '100%'], 'the markup\'s 140% is replaced at start');
  assert.deepEqual(zoom.combined, ['1.300', '1.300', '1.300']);
  assert.deepEqual(await zoomEvents(page), [{ zoom: 100, bubbles: false, cancelable: false, applied: true }]);

  await page.click('#zoom-in');
  zoom = await readZoom(page);
  assert.deepEqual(zoom.vars, ['1.1', '30.8px', '18px', '1.5', '19.8px', '1.650']);
  assert.deepEqual([zoom.labels, zoom.combined[0], zoom.mainZoom], [['110%', '110%'], '1.430', 110]);

  await clickTimes(page, '#zoom-in', 22);
  zoom = await readZoom(page);
  assert.deepEqual(zoom.vars, ['3', '84px', '18px', '1.5', '54px', '4.500']);
  let events = await zoomEvents(page);
  assert.equal(events.length, 23);
  assert.deepEqual(events.slice(-3).map((event) => event.zoom), [300, 300, 300], 'sent at the bound too');
  assert.ok(events.every((event) => event.applied));

  await clickTimes(page, '#zoom-out', 26);
  zoom = await readZoom(page);
  assert.deepEqual(zoom.vars, ['0.75', '21px', '18px', '1.5', '13.5px', '1.125']);
  assert.deepEqual(zoom.labels, ['75%', '75%']);
  events = await zoomEvents(page);
  assert.deepEqual(events.slice(-3).map((event) => event.zoom), [75, 75, 75]);
});

test('Ctrl+wheel zooms by 5 and keeps the webview from zooming; a plain wheel does not', async () => {
  await resetZoom();
  await page.mouse.move(500, 500);
  await page.keyboard.down('Control');
  for (let i = 0; i < 3; i += 1) await page.mouse.wheel(0, -100);
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.__zoomEvents.length === 3);
  let zoom = await readZoom(page);
  assert.deepEqual(zoom.labels, ['115%', '115%']);
  assert.equal(zoom.vars[5], '1.725');
  assert.deepEqual(await page.evaluate(() => window.__wheelPrevented.splice(0)), [true, true, true]);

  // Purely sideways, and downwards: both zoom out.
  await page.keyboard.down('Control');
  await page.mouse.wheel(80, 0);
  await page.mouse.wheel(0, 100);
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.__zoomEvents.length === 5);
  assert.deepEqual((await zoomEvents(page)).map((event) => event.zoom), [105, 110, 115, 110, 105]);

  await page.mouse.wheel(0, -100);
  await page.waitForFunction(() => window.__wheelPrevented.length === 3);
  assert.deepEqual(await page.evaluate(() => window.__wheelPrevented.at(-1)), false);
  assert.deepEqual(await zoomEvents(page), [], 'a wheel without Ctrl scrolls as usual');

  // At the lower bound Ctrl+wheel down leaves 75 % and still sends the event.
  await clickTimes(page, '#zoom-out', 3);
  await zoomEvents(page);
  await page.keyboard.down('Control');
  await page.mouse.wheel(0, 100);
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.__zoomEvents.length === 1);
  assert.deepEqual((await zoomEvents(page)).map((event) => event.zoom), [75]);
  zoom = await readZoom(page);
  assert.deepEqual(zoom.labels, ['75%', '75%']);
});

const panelState = (page) => page.evaluate(() => {
  const panel = document.getElementById('control-panel');
  return { open: panel.classList.contains('open'), display: panel.style.display, top: panel.style.top, left: panel.style.left, transform: panel.style.transform };
});
const CENTRED = { open: true, display: 'block', top: '50%', left: '50%', transform: 'translate(-50%, -50%)' };

test('the control panel opens centred, drags by its header, and sets the code font', async () => {
  await resetZoom();
  assert.deepEqual(await page.evaluate(() => [document.getElementById('input-font-size').value, document.getElementById('select-line-height').value]), ['18', '1.50']);

  await page.click('#open-control-panel');
  assert.deepEqual(await panelState(page), CENTRED);

  const header = await page.locator('.control-panel__header').boundingBox();
  const panelBox = await page.locator('#control-panel').boundingBox();
  await page.mouse.move(header.x + 30, header.y + 10);
  await page.mouse.down();
  await page.mouse.move(header.x + 130, header.y + 60);
  await page.mouse.up();
  await page.mouse.move(header.x + 400, header.y + 300);
  let state = await panelState(page);
  assert.deepEqual([state.left, state.top, state.transform], [`${panelBox.x + 100}px`, `${panelBox.y + 50}px`, 'translate(0px, 0px)']);

  // A press on the close button starts no drag: it closes the panel.
  await page.click('#close-control-panel');
  state = await panelState(page);
  assert.deepEqual([state.open, state.display], [false, 'none']);
  // The zoom label opens it centred again, and closes it.
  await page.click('#zoom-percentage');
  assert.deepEqual(await panelState(page), CENTRED);
  await page.click('#zoom-percentage');
  assert.equal((await panelState(page)).open, false);
  await page.click('#open-control-panel');

  // The slider: base size within 10..40, times the zoom.
  await page.click('#zoom-in');
  await page.locator('#input-font-size').fill('30');
  let zoom = await readZoom(page);
  assert.deepEqual([zoom.vars[2], zoom.vars[4]], ['30px', '33px']);
  assert.equal(await page.textContent('#label-font-size'), '30px');

  // The select: 1.00x is raised to 1.2, and the select then shows what applies.
  const cases = [['1.00', '1.2', '1.20'], ['1.10', '1.2', '1.20'], ['1.4', '1.4', '1.4'], ['2.00', '2', '2.00']];
  for (const [choice, base, shown] of cases) {
    await page.selectOption('#select-line-height', choice);
    zoom = await readZoom(page);
    assert.equal(zoom.vars[3], base, choice);
    assert.equal(zoom.vars[5], (Number(base) * 1.1).toFixed(3), choice);
    assert.equal(await page.inputValue('#select-line-height'), shown, choice);
  }
});

test('the learning panel zoom steps by 10 within 60..200 on top of the main zoom', async () => {
  await resetZoom();
  const read = () => page.evaluate(() => [document.getElementById('edu-zoom-label').textContent,
    document.getElementById('ai-content').style.getPropertyValue('--edu-zoom-combined'), window._eduZoomInitial]);
  assert.deepEqual(await read(), ['130%', '1.300', 130]);
  await page.click('#edu-zoom-out');
  assert.deepEqual(await read(), ['120%', '1.200', 120]);
  await clickTimes(page, '#edu-zoom-in', 2);
  assert.deepEqual(await read(), ['140%', '1.400', 140]);
  await clickTimes(page, '#edu-zoom-in', 7);
  assert.deepEqual(await read(), ['200%', '2.000', 200]);
  await clickTimes(page, '#edu-zoom-out', 15);
  assert.deepEqual(await read(), ['60%', '0.600', 60]);
  await clickTimes(page, '#zoom-in', 5);
  await clickTimes(page, '#edu-zoom-in', 7);
  assert.deepEqual(await read(), ['130%', '1.950', 130], 'main zoom 150 with 130');
});
