// The tab strip and the explorer tree drawn from the open documents: order, active and
// modified marks, the dot versus the close mark, names as text, scrolling the active tab into
// view, explorer icons and line counts.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';
import { bundlePage } from '../support/page-bundle.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const nextFrames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

const readTabs = (page) => page.evaluate(() => ({
  empty: document.getElementById('tab-bar').classList.contains('empty'),
  children: [...document.getElementById('tab-container').children].map((tab) => ({
    className: tab.className,
    id: tab.getAttribute('data-tab'),
    title: tab.title,
    parts: [...tab.children].map((part) => [part.className, part.textContent, part.title, part.getAttribute('data-close')]),
  })),
}));

const readExplorer = (page) => page.evaluate(() => {
  const root = document.querySelector('#explorer-tree > ul.explorer-root');
  const folder = root.querySelector(':scope > li.explorer-folder.open');
  return {
    label: folder.querySelector(':scope > .folder-label').textContent,
    items: [...folder.querySelectorAll(':scope > ul > li')].map((item) => ({
      className: item.className,
      id: item.getAttribute('data-file'),
      iconHidden: item.querySelector('.tree-icon').getAttribute('aria-hidden'),
      fills: [...item.querySelectorAll('.tree-icon svg [fill]')].map((shape) => shape.getAttribute('fill')),
      label: item.querySelector('.tree-label').textContent,
      meta: item.querySelector('.tree-meta').textContent,
    })),
  };
});

test('the samples in order with the active mark and modified dots; a new document has the close mark until typed in', async (t) => {
  const page = await openPage(t, session);
  await nextFrames(page);
  const tabs = await readTabs(page);
  assert.equal(tabs.empty, false);
  assert.deepEqual(tabs.children.map((tab) => tab.className), ['tab active modified', 'tab modified', 'tab modified', 'tab-spacer']);
  assert.deepEqual(tabs.children.slice(0, 3).map((tab) => tab.id), ['main', 'helpers', 'tests']);
  assert.deepEqual(tabs.children[1].parts, [
    ['tab-name', 'الدرس_الثاني.بايثون', '', null],
    ['tab-modified-dot', '●', 'ملف معدل', 'helpers'],
  ]);
  assert.equal(tabs.children[1].title, 'الدرس_الثاني.بايثون');
  assert.deepEqual(tabs.children[3].parts, []);

  // A new document is not modified: it shows the close mark and becomes the active tab.
  // A double click on the free part of the strip (left of the tabs on this page) opens one.
  await page.mouse.dblclick(1100, 58);
  const withNew = await readTabs(page);
  const fresh = withNew.children[3];
  assert.equal(fresh.className, 'tab active');
  assert.deepEqual(fresh.parts[1].slice(0, 3), ['tab-close', '×', 'إغلاق']);
  assert.equal(fresh.parts[1][3], fresh.id);
  assert.equal(withNew.children[0].className, 'tab modified');

  // The first keystroke marks it modified: the dot replaces the close mark.
  await page.evaluate(() => window._editorInstance.focus());
  await page.keyboard.type('س');
  const typed = await readTabs(page);
  assert.equal(typed.children[3].className, 'tab active modified');
  assert.equal(typed.children[3].parts[1][0], 'tab-modified-dot');
});

test('clicking a tab shows its document; the explorer follows activations, not edits', async (t) => {
  const page = await openPage(t, session);
  await page.click('.tab[data-tab="tests"] .tab-name');
  let tabs = await readTabs(page);
  assert.deepEqual(tabs.children.slice(0, 3).map((tab) => tab.className), ['tab modified', 'tab modified', 'tab active modified']);
  let explorer = await readExplorer(page);
  assert.equal(explorer.label, 'مشروعي');
  assert.deepEqual(explorer.items.map((item) => [item.id, item.className, item.label, item.meta]), [
    ['main', 'tree-item explorer-file', 'الدرس_الاول.بايثون', '1 سطر'],
    ['helpers', 'tree-item explorer-file', 'الدرس_الثاني.بايثون', '8 سطر'],
    ['tests', 'tree-item explorer-file selected', 'الدرس_الثالث.بايثون', '7 سطر'],
  ]);
  assert.ok(explorer.items.every((item) => item.iconHidden === 'true'));
  // Samples are .بايثون: the document icon.
  assert.deepEqual(explorer.items[0].fills, ['#8aa0b8', '#cfd8e3', 'none']);

  await page.evaluate(() => window._editorInstance.focus());
  await page.keyboard.press('Enter');
  explorer = await readExplorer(page);
  assert.equal(explorer.items[2].meta, '7 سطر', 'an edit does not redraw the explorer');

  // The explorer is shown to be clicked; a click on an item activates its document.
  await page.click('#footer-toggle-explorer');
  await page.click('#explorer-tree [data-file="main"] .tree-label');
  explorer = await readExplorer(page);
  assert.equal(explorer.items[2].meta, '8 سطر', 'activating another document redraws it');
  assert.equal(explorer.items[0].className, 'tree-item explorer-file selected');
  tabs = await readTabs(page);
  assert.equal(tabs.children[0].className, 'tab active modified');
});

// A separate copy of the views' modules, for the icons and line counts of any name and text.
const views = await bundlePage({ alone: true, exports: {
  collectDomRefs: 'workbench/state/dom-refs.js',
  fileIconFor: 'workbench/documents/explorer.js',
  lineCountLabel: 'workbench/documents/explorer.js',
} });

async function openViews(t) {
  const page = await openPage(t, session);
  await page.addScriptTag({ content: views });
  await page.evaluate(() => window.__modules.collectDomRefs());
  return page;
}

const ICON_FILLS = {
  python: ['#59c1ff', '#f0d05d', '#0f141b', '#0f141b'],
  json: ['#61afef', 'none'],
  markdown: ['#b68cff', 'none'],
  text: ['#7fd1a8', '#0f141b', 'none'],
  document: ['#8aa0b8', '#cfd8e3', 'none'],
};

test('icons by extension, whatever its case; a name without a dot is looked up whole', async (t) => {
  const page = await openViews(t);
  const cases = [
    ['a.py', 'python'], ['B.PYW', 'python'], ['notes.md', 'markdown'], ['x.Markdown', 'markdown'],
    ['data.json', 'json'], ['json', 'json'], ['log.txt', 'text'], ['run.LOG', 'text'],
    ['درس.بايثون', 'document'], ['README', 'document'], ['archive.tar.gz', 'document'], ['', 'document'],
  ];
  const icons = await page.evaluate((names) => names.map((name) => {
    const svg = window.__modules.fileIconFor(name);
    return {
      box: [svg.getAttribute('viewBox'), svg.getAttribute('role'), svg.getAttribute('aria-hidden')],
      fills: [...svg.querySelectorAll('[fill]')].map((shape) => shape.getAttribute('fill')),
    };
  }), cases.map(([name]) => name));
  cases.forEach(([name, type], index) => {
    assert.deepEqual(icons[index].box, ['0 0 24 24', 'presentation', 'true'], name);
    assert.deepEqual(icons[index].fills, ICON_FILLS[type], `${name} is ${type}`);
  });
  const labels = await page.evaluate(() => ['', 'x', 'a\nb', 'a\n', '\n\n'].map((content) => window.__modules.lineCountLabel({ content }))
    .concat([window.__modules.lineCountLabel(undefined), window.__modules.lineCountLabel({})]));
  assert.deepEqual(labels, ['', '1 سطر', '2 سطر', '2 سطر', '3 سطر', '', '']);
});

// The host's stored session is the one way in for a document id the page did not make.
const restoring = (stored) => `window.__bridgeHandlers.load_emergency_session = () => ${JSON.stringify(JSON.stringify(stored))};`;

test('names and ids with markup characters reach both views as text', async (t) => {
  const name = '<img src=x onerror="window.__hit=1">&amp;.py';
  const id = 'id"><b>';
  const page = await openPage(t, session, { bridge: true, initScripts: [restoring({
    projectFolder: null, activeFileId: id, files: [{ id, name, content: 'a', path: null, isNew: true, modified: false }],
  })] });
  await page.waitForFunction(() => document.querySelectorAll('#tab-container .tab').length === 1);
  const seen = await page.evaluate(() => {
    const tab = document.querySelector('#tab-container .tab');
    const item = document.querySelector('#explorer-tree .tree-item');
    return {
      images: document.querySelectorAll('#tab-container img, #explorer-tree img').length,
      tab: [tab.getAttribute('data-tab'), tab.title, tab.querySelector('.tab-name').textContent, tab.querySelector('.tab-close').getAttribute('data-close')],
      item: [item.getAttribute('data-file'), item.querySelector('.tree-label').textContent, item.className],
      pythonIcon: item.querySelector('.tree-icon svg path').getAttribute('fill'),
    };
  });
  assert.equal(seen.images, 0);
  assert.deepEqual(seen.tab, [id, name, name, id]);
  assert.deepEqual(seen.item, [id, name, 'tree-item explorer-file selected']);
  assert.equal(seen.pythonIcon, '#59c1ff');
  assert.equal(await page.evaluate(() => window.__hit), undefined);
});

test('with no document open the strip is empty and the folder has no item', async (t) => {
  const page = await openPage(t, session);
  // Each sample carries the modified mark: its close asks, and is answered "close without saving".
  for (let open = 3; open > 0; open -= 1) {
    await page.click('#tab-container .tab.active [data-close]');
    await page.click('#dlg-discard');
    await page.waitForFunction((left) => document.querySelectorAll('#tab-container .tab').length === left, open - 1);
  }
  const seen = await page.evaluate(() => {
    return {
      barClass: document.getElementById('tab-bar').className,
      tabs: document.getElementById('tab-container').children.length,
      folder: document.querySelector('#explorer-tree .folder-label').textContent,
      items: document.querySelectorAll('#explorer-tree li li').length,
    };
  });
  assert.deepEqual(seen, { barClass: 'tab-bar empty', tabs: 0, folder: 'مشروعي', items: 0 });
});

// Where the active tab lies inside the strip's visible part.
const activeTabInset = (page) => page.evaluate(() => {
  const strip = document.getElementById('tab-container').getBoundingClientRect();
  const tab = document.querySelector('#tab-container .tab.active').getBoundingClientRect();
  return { fromLeft: tab.left - strip.left, fromRight: strip.right - tab.right };
});

test('the active tab of an overflowing strip is brought 8 px inside the edge it crossed', async (t) => {
  const page = await openPage(t, session);
  await page.evaluate(() => { for (let i = 0; i < 10; i += 1) document.getElementById('welcome-new-file').click(); });
  await nextFrames(page);
  const overflow = await page.evaluate(() => {
    const strip = document.getElementById('tab-container');
    return strip.scrollWidth - strip.clientWidth;
  });
  assert.ok(overflow > 200, `the strip overflows (${overflow} px)`);
  // Right to left: the new tabs run off the left edge.
  let inset = await activeTabInset(page);
  assert.ok(Math.abs(inset.fromLeft - 8) < 1, `8 px inside the left edge: ${JSON.stringify(inset)}`);

  // Tabs now lie past the right edge; showing the nearest of them scrolls back.
  await page.evaluate(() => {
    const strip = document.getElementById('tab-container').getBoundingClientRect();
    const hidden = [...document.querySelectorAll('#tab-container .tab')].filter((tab) => tab.getBoundingClientRect().right > strip.right);
    hidden.at(-1).click();
  });
  await nextFrames(page);
  inset = await activeTabInset(page);
  assert.ok(Math.abs(inset.fromRight - 8) < 1, `8 px inside the right edge: ${JSON.stringify(inset)}`);

  // A tab already in view leaves the position alone.
  const before = await page.evaluate(() => document.getElementById('tab-container').scrollLeft);
  await page.evaluate(() => document.querySelector('#tab-container .tab.active').nextElementSibling.click());
  await nextFrames(page);
  assert.equal(await page.evaluate(() => document.getElementById('tab-container').scrollLeft), before);

  // The wheel over the strip scrolls it sideways by 50 px a turn.
  await page.mouse.move(1400, 58);
  await page.mouse.wheel(0, 100);
  await page.waitForFunction((start) => document.getElementById('tab-container').scrollLeft !== start, before);
  assert.equal(await page.evaluate(() => document.getElementById('tab-container').scrollLeft), Math.min(before + 50, 0));
});
