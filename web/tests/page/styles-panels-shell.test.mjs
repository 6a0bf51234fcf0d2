// Styles of the top bar, the menu dropdown, the control panel and the dialogs: their looks
// at two zooms, the layering order of the whole page checked by what lies on top at a
// point, and screenshots of the dialogs for a person to look at.
import assert from 'node:assert/strict';
import { sharedPage, test } from '../support/harness.mjs';
import { openStylePage, px, screenshotPath, styleMismatches } from '../support/style-table.mjs';

// One page for the file; each test starts from the page as loaded (resetShell).
let page;
sharedPage(async (t, session) => {
  const opened = await openStylePage(t, session);
  await opened.evaluate(installFixtures);
  page = opened;
});

const POLICY_TEXT = 'البند الأول: نحترم خصوصيتك.\n\n    البند الثاني: لا نبيع بياناتك.\nالبند الثالث: <b>ليس وسما</b>';

// Fills the menu dropdown as the workbench does and builds the unsaved-changes dialog with
// the classes its styles expect.
function installFixtures() {
  const dropdown = document.getElementById('menu-dropdown');
  dropdown.innerHTML = '<ul><li data-action-index="0"><span>ملف جديد</span><span class="shortcut">Ctrl+N</span></li>'
    + '<li class="menu-separator"></li><li data-action-index="2"><span>حفظ</span><span class="shortcut">Ctrl+S</span></li></ul>';
  window.buildSaveConfirm = () => {
    const overlay = document.createElement('div');
    overlay.className = 'save-confirm-overlay';
    overlay.innerHTML = '<div class="save-confirm-dialog" role="dialog" aria-modal="true" aria-labelledby="save-dlg-title">'
      + '<div class="save-confirm-dialog__header"><div class="save-confirm-dialog__icon"><svg width="24" height="24" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"><path d="M12 3 2 20h20z"/><path d="M12 10v4"/><path d="M12 17h.01"/></svg></div>'
      + '<div class="save-confirm-dialog__text"><h3 id="save-dlg-title" class="save-confirm-dialog__title">تغييرات غير محفوظة</h3>'
      + '<p class="save-confirm-dialog__desc">الملف <strong>برنامج.py</strong> فيه تغييرات لم تحفظ.</p></div></div>'
      + '<div class="save-confirm-dialog__hint">إذا أغلقته دون حفظ ستفقد هذه التغييرات.</div>'
      + '<div class="save-confirm-dialog__actions"><button id="dlg-save" class="save-confirm-btn save-confirm-btn--primary">حفظ</button>'
      + '<button id="dlg-discard" class="save-confirm-btn save-confirm-btn--danger">تجاهل</button>'
      + '<button id="dlg-cancel" class="save-confirm-btn save-confirm-btn--ghost">إلغاء</button></div></div>';
    document.body.appendChild(overlay);
    return overlay;
  };
}

// Undoes what the tests change: zoom, open menus and panels, shown dialogs, inline places.
async function shellPage(viewport = { width: 1600, height: 1000 }) {
  await page.mouse.move(0, 0);
  await page.setViewportSize(viewport);
  await page.evaluate(() => {
    document.documentElement.style.removeProperty('--zoom');
    for (const id of ['control-panel', 'menu-dropdown']) {
      const el = document.getElementById(id);
      el.classList.remove('open', 'visible');
      el.removeAttribute('style');
    }
    document.querySelectorAll('.menu-item').forEach((el) => el.classList.remove('open'));
    document.querySelectorAll('.policy-modal, .about-modal, #update-badge').forEach((el) => el.classList.add('hidden'));
    document.querySelectorAll('.save-confirm-overlay').forEach((el) => el.remove());
    document.getElementById('editor-container').classList.remove('empty');
  });
  return page;
}

const setZoom = (page, zoom) => page.evaluate((z) => document.documentElement.style.setProperty('--zoom', String(z)), zoom);

test('top bar, dropdown and control panel follow the zoom; dialogs do not', async () => {
  const page = await shellPage();
  await page.evaluate(() => {
    document.getElementById('control-panel').classList.add('open');
    document.getElementById('menu-dropdown').classList.add('visible');
    document.getElementById('about-modal').classList.remove('hidden');
  });
  for (const z of [1, 2]) {
    await setZoom(page, z);
    const mismatches = await styleMismatches(page, [
      ['.top-bar', 'z-index', '1200'],
      ['.top-bar', 'padding-left', px(12 * z)],
      ['.top-bar', 'border-bottom-color', 'var(--border-color)'],
      ['.top-bar', 'background-color', 'var(--bg-tertiary)'],
      ['.top-bar', 'user-select', 'none'],
      ['.menu-item', 'padding-top', px(6 * z)],
      ['.menu-item', 'padding-right', px(12 * z)],
      ['.menu-item', 'font-size', px(13 * z)],
      ['.menu-item', 'border-top-left-radius', px(4 * z)],
      ['.menu-items', 'column-gap', '4px'],
      ['.top-bar-right', 'column-gap', px(10 * z)],
      ['#toggle-direction-btn', 'height', px(28 * z)],
      ['#toggle-direction-btn', 'min-width', px(42 * z)],
      ['#toggle-direction-btn', 'font-size', px(12 * z)],
      ['#toggle-direction-btn', 'background-image', 'linear-gradient(135deg, #5ae0c3, #3ab593)'],
      ['#toggle-direction-btn', 'color', '#051a13'],
      ['#toggle-direction-btn', 'border-top-left-radius', px(3 * z)],
      ['#open-control-panel', 'padding-top', px(4 * z)],
      ['#open-control-panel', 'padding-left', px(10 * z)],
      ['#open-control-panel', 'font-size', px(12 * z)],
      ['#open-control-panel', 'background-color', 'var(--bg-secondary)'],
      ['.zoom-controls', 'padding-top', '3px'],
      ['.zoom-controls', 'padding-left', '6px'],
      ['.zoom-controls', 'background-color', '#2b2b2c'],
      ['#zoom-in', 'width', px(22 * z)],
      ['#zoom-in', 'font-size', px(14 * z)],
      ['#zoom-percentage', 'min-width', px(40 * z)],
      ['#menu-dropdown', 'z-index', '3000'],
      ['#menu-dropdown', 'min-width', '190px'],
      ['#menu-dropdown', 'display', 'block'],
      ['#menu-dropdown', 'box-shadow', '0 18px 45px #00000073'],
      ['#menu-dropdown li', 'padding-top', px(8 * z)],
      ['#menu-dropdown li', 'padding-left', px(14 * z)],
      ['#menu-dropdown li', 'font-size', px(13 * z)],
      ['#menu-dropdown li', 'column-gap', '12px'],
      ['#menu-dropdown .menu-separator', 'height', '1px'],
      ['#menu-dropdown .menu-separator', 'margin-left', '12px'],
      ['#menu-dropdown .menu-separator', 'background-color', 'var(--border-color)'],
      ['#menu-dropdown .shortcut', 'font-size', px(11 * z)],
      ['#menu-dropdown .shortcut', 'color', 'var(--text-secondary)'],
      ['#control-panel', 'width', px(360 * z)],
      ['#control-panel', 'z-index', '2400'],
      ['#control-panel', 'border-top-left-radius', px(16 * z)],
      ['#control-panel', 'backdrop-filter', 'blur(10px)'],
      ['#control-panel', 'background-image', 'linear-gradient(145deg, #ffffff0a, #ffffff03)'],
      // Readable without the blur, which a window drawn without compositing does not show.
      ['#control-panel', 'background-color', '#262b36'],
      ['.about-modal__content', 'background-color', '#171c26'],
      ['.control-panel__title', 'font-size', px(16 * z)],
      ['.control-panel__header', 'padding-top', px(16 * z)],
      ['.control-panel__header', 'padding-left', px(18 * z)],
      ['.control-panel__header', 'cursor', 'move'],
      ['.control-panel__close', 'width', px(32 * z)],
      ['.control-panel__close', 'font-size', px(16 * z)],
      ['.control-panel__close', 'color', 'var(--text-secondary)'],
      ['.control-panel__body', 'padding-bottom', px(20 * z)],
      ['.control-section__title', 'font-size', px(0.95 * 16 * z)],
      ['.control-row__value', 'min-width', px(120 * z)],
      ['.control-row__value', 'color', 'var(--accent)'],
      ['.control-row__value', 'text-align', 'left'],
      ['.control-slider', 'height', px(8 * z)],
      ['.control-select', 'border-top-left-radius', px(10 * z)],
      ['.control-select', 'padding-top', px(8 * z)],
      ['.control-select', 'appearance', 'none'],
      // The About dialog keeps its fixed sizes at every zoom.
      ['.about-modal__content', 'width', '560px'],
      ['.about-modal__close', 'width', '36px'],
      ['.about-modal__close', 'left', '10px'],
      ['.about-modal__overlay', 'backdrop-filter', 'blur(6px)'],
    ]);
    assert.deepEqual(mismatches, [], `zoom ${z}`);
  }
});

test('the direction button stays at the centre of the top bar; hidden badge and closed menus take no room', async () => {
  const page = await shellPage();
  const centres = () => page.evaluate(() => {
    const bar = document.querySelector('.top-bar').getBoundingClientRect();
    const button = document.getElementById('toggle-direction-btn').getBoundingClientRect();
    return [bar.left + bar.width / 2 - (button.left + button.width / 2), bar.top + bar.height / 2 - (button.top + button.height / 2)];
  });
  for (const [dx, dy] of [await centres()]) assert.ok(Math.abs(dx) < 0.6 && Math.abs(dy) < 0.6, `${dx} ${dy}`);
  await page.evaluate(() => {
    document.querySelector('.menu-item').textContent = 'قائمة باسم طويل جدا جدا جدا';
    document.getElementById('zoom-percentage').textContent = '300%';
    document.documentElement.style.setProperty('--zoom', '1.5');
  });
  const [dx, dy] = await centres();
  assert.ok(Math.abs(dx) < 0.6 && Math.abs(dy) < 0.6, `${dx} ${dy}`);

  const before = await page.evaluate(() => ({
    badge: getComputedStyle(document.getElementById('update-badge')).display,
    dropdown: getComputedStyle(document.getElementById('menu-dropdown')).display,
    panel: getComputedStyle(document.getElementById('control-panel')).display,
  }));
  assert.deepEqual(before, { badge: 'none', dropdown: 'none', panel: 'none' });
  await page.evaluate(() => document.getElementById('update-badge').classList.remove('hidden'));
  assert.deepEqual(await styleMismatches(page, [
    ['#update-badge', 'display', 'inline-flex'],
    ['#update-badge', 'cursor', 'default'],
    ['#update-badge', 'min-height', px(32 * 1.5)],
    ['#update-badge', 'border-top-left-radius', '999px'],
    ['#update-badge', 'opacity', '0.95'],
  ]), []);
});

test('hover and open looks: menu names, buttons, dropdown entries, the control panel close mark', async () => {
  const page = await shellPage();
  await page.evaluate(() => {
    document.getElementById('control-panel').classList.add('open');
    document.querySelectorAll('.menu-item')[1].classList.add('open');
    const dropdown = document.getElementById('menu-dropdown');
    dropdown.classList.add('visible');
    Object.assign(dropdown.style, { top: '300px', right: '100px' });
    document.getElementById('welcome-new-file').closest('.editor-container').classList.add('empty');
  });
  const cases = [
    ['.control-panel__close', [['.control-panel__close', 'color', 'var(--text-primary)'], ['.control-panel__close', 'background-color', '#ffffff1f']]],
    ['.menu-item', [['.menu-item', 'background-color', '#ffffff0f']]],
    ['.menu-item.open', [['.menu-item.open', 'background-color', '#4fb3ff1f'], ['.menu-item.open', 'color', 'var(--accent)']]],
    ['#menu-dropdown li', [['#menu-dropdown li', 'background-color', '#5899d929'], ['#menu-dropdown li', 'color', '#fff']]],
    ['#menu-dropdown .menu-separator', [['#menu-dropdown .menu-separator', 'background-color', 'var(--border-color)']]],
    ['#zoom-in', [['#zoom-in', 'background-color', '#ffffff1a'], ['#zoom-in', 'color', 'var(--text-primary)']]],
    ['#open-control-panel', [['#open-control-panel', 'background-color', 'var(--bg-primary)']]],
    ['#toggle-direction-btn', [['#toggle-direction-btn', 'background-image', 'linear-gradient(135deg, #5ae0c3, #3ab593)'], ['#toggle-direction-btn', 'color', '#051a13']]],
    ['#welcome-new-file', [['#welcome-new-file', 'background-color', '#63c1ff'], ['#welcome-new-file', 'color', '#0b1522']]],
  ];
  for (const [target, rows] of cases) {
    await page.hover(target, { force: true });
    assert.deepEqual(await styleMismatches(page, rows), [], `hovering ${target}`);
  }
});

test('the layering order of the whole page, checked by what lies on top at a point', async () => {
  const page = await shellPage();
  const zIndexes = await page.evaluate(() => {
    const z = (el, pseudo) => getComputedStyle(el, pseudo).zIndex;
    const overlay = window.buildSaveConfirm();
    const result = {
      gutter: z(document.getElementById('arabic-line-numbers')),
      handle: z(document.getElementById('ai-resize')),
      footer: z(document.querySelector('.footer')),
      topBar: z(document.querySelector('.top-bar')),
      controlPanel: z(document.getElementById('control-panel')),
      dropdown: z(document.getElementById('menu-dropdown')),
      about: z(document.getElementById('about-modal')),
      policy: z(document.getElementById('privacy-modal')),
      tooltip: z(document.getElementById('zoom-in'), '::before'),
      unsaved: z(overlay),
    };
    overlay.remove();
    return result;
  });
  assert.deepEqual(zIndexes, {
    gutter: '10', handle: '100', footer: '1000', topBar: '1200', controlPanel: '2400', dropdown: '3000',
    about: '3500', policy: '5000', tooltip: '10000', unsaved: '12000',
  });

  // Each step lays a higher layer over a lower one and asks what is on top at one point.
  const topAt = (x, y) => page.evaluate(([px_, py]) => {
    const el = document.elementFromPoint(px_, py);
    return el.id || el.className;
  }, [x, y]);
  const owner = (x, y, selector) => page.evaluate(([px_, py, sel]) => !!document.elementFromPoint(px_, py)?.closest(sel), [x, y, selector]);

  // Control panel over the top bar, dropdown over the control panel.
  await page.evaluate(() => {
    const panel = document.getElementById('control-panel');
    panel.classList.add('open');
    Object.assign(panel.style, { top: '0px', left: '600px', transform: 'none' });
    const dropdown = document.getElementById('menu-dropdown');
    dropdown.classList.add('visible');
    Object.assign(dropdown.style, { top: '20px', left: '700px' });
  });
  assert.ok(await owner(610, 10, '#control-panel'), `control panel over top bar: ${await topAt(610, 10)}`);
  assert.ok(await owner(720, 30, '#menu-dropdown'), `dropdown over control panel: ${await topAt(720, 30)}`);

  // The About dialog over both; a click inside its box lands on the box, around it on the overlay.
  await page.evaluate(() => document.getElementById('about-modal').classList.remove('hidden'));
  assert.equal(await topAt(720, 30), 'about-modal__overlay');
  assert.ok(await owner(800, 500, '.about-modal__content'), await topAt(800, 500));

  // A policy dialog over the About dialog.
  await page.evaluate(() => document.getElementById('privacy-modal').classList.remove('hidden'));
  assert.equal(await topAt(720, 30), 'policy-modal__overlay');
  assert.ok(await owner(800, 500, '#privacy-modal .policy-modal__content'), await topAt(800, 500));

  // The unsaved-changes dialog over everything, a shown tooltip included.
  await page.evaluate(() => window.buildSaveConfirm());
  assert.equal(await topAt(20, 20), 'save-confirm-overlay');
  assert.ok(await owner(800, 500, '.save-confirm-dialog'), await topAt(800, 500));
});

test('dialogs on a narrow window shrink to their share of the width', async () => {
  const page = await shellPage({ width: 400, height: 700 });
  await page.evaluate(() => {
    document.documentElement.style.setProperty('--zoom', '3');
    ['about-modal', 'support-policy-modal'].forEach((id) => document.getElementById(id).classList.remove('hidden'));
    window.buildSaveConfirm();
  });
  assert.deepEqual(await styleMismatches(page, [
    ['.about-modal__content', 'width', px(400 * 0.92)],
    ['#support-policy-modal .policy-modal__content', 'width', px(400 * 0.94)],
    ['.save-confirm-dialog', 'width', px(400 * 0.92)],
    ['.save-confirm-dialog__icon svg', 'width', '22px'],
    ['.save-confirm-btn--ghost', 'border-top-color', 'rgba(255,255,255,.1)'],
    ['.save-confirm-overlay', 'font-family', '"IBM Plex Sans Arabic", sans-serif'],
  ]), []);
});

test('screenshots of the four dialogs', async () => {
  const page = await shellPage({ width: 1280, height: 800 });
  const show = (id) => page.evaluate(([dialogId, text]) => {
    document.querySelectorAll('.policy-modal, .about-modal').forEach((el) => el.classList.add('hidden'));
    const dialog = document.getElementById(dialogId);
    dialog.classList.remove('hidden');
    dialog.querySelectorAll('.policy-modal__long-text').forEach((el) => { el.textContent = text; });
  }, [id, POLICY_TEXT]);
  for (const id of ['about-modal', 'privacy-modal', 'support-policy-modal']) {
    await show(id);
    await page.screenshot({ path: screenshotPath(`dialog-${id}`) });
  }
  // The policy text keeps its line breaks and leading spaces and is never read as markup.
  const text = await page.evaluate(() => {
    const el = document.getElementById('support-policy-content');
    const lines = el.getBoundingClientRect().height / parseFloat(getComputedStyle(el).lineHeight);
    return { lines: Math.round(lines), bold: el.querySelector('b'), indent: el.textContent.includes('\n    ') };
  });
  assert.deepEqual(text, { lines: 4, bold: null, indent: true });
  await page.evaluate(() => {
    document.getElementById('support-policy-modal').classList.add('hidden');
    window.buildSaveConfirm();
  });
  await page.screenshot({ path: screenshotPath('dialog-save-confirm') });
});
