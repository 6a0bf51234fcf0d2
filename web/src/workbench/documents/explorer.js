// The explorer tree: every open document in one folder, "مشروعي", with an icon chosen by its
// extension and its line count. Drawn anew from the documents on every call; names reach the
// page as text only.
import { domRefs } from '../state/dom-refs.js';
import { workbenchState } from '../state/state.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const DARK = '#0f141b';

export const extensionFileTypes = {
  py: 'python',
  pyw: 'python',
  md: 'markdown',
  markdown: 'markdown',
  json: 'json',
  txt: 'text',
  log: 'text',
};

// Sheet outline with its folded corner cut at the top.
const SHEET = 'M6 2h8l5 5v13a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2z';
const CORNER = 'M14 2l5 5h-4a1 1 0 0 1-1-1z';
// One half of the python emblem; the other is the same half turned about the centre.
const EMBLEM_HALF = 'M9 2.5h5a3 3 0 0 1 3 3V11a2 2 0 0 1-2 2H9.5A2.5 2.5 0 0 0 7 15.5V17H5.5A2.5 2.5 0 0 1 3 14.5v-4A2.5 2.5 0 0 1 5.5 8H12V7H6V5.5a3 3 0 0 1 3-3z';
const lines = (d) => ['path', { d, fill: 'none', stroke: DARK, 'stroke-width': '1.6', 'stroke-linecap': 'round' }];

// Each drawing as [tag, attributes] pairs on a 24 by 24 grid.
export const fileTypeIcons = {
  python: [
    ['path', { d: EMBLEM_HALF, fill: '#59c1ff' }],
    ['path', { d: EMBLEM_HALF, fill: '#f0d05d', transform: 'rotate(180 12 12)' }],
    ['circle', { cx: '9.5', cy: '5', r: '1', fill: DARK }],
    ['circle', { cx: '14.5', cy: '19', r: '1', fill: DARK }],
  ],
  json: [
    ['rect', { x: '3', y: '3', width: '18', height: '18', rx: '4', fill: '#61afef' }],
    lines('M10 7.5c-1.5 0-2 .7-2 2v1.2L7 12l1 1.3v1.2c0 1.3.5 2 2 2M14 7.5c1.5 0 2 .7 2 2v1.2l1 1.3-1 1.3v1.2c0 1.3-.5 2-2 2'),
  ],
  markdown: [
    ['rect', { x: '2', y: '5', width: '20', height: '14', rx: '3', fill: '#b68cff' }],
    lines('M6.5 15.5v-7l3.5 4 3.5-4v7M17.5 8.5v7'),
  ],
  text: [
    ['path', { d: SHEET, fill: '#7fd1a8' }],
    ['path', { d: CORNER, fill: DARK, 'fill-opacity': '.35' }],
    lines('M8 11.5h8M8 14.5h8M8 17.5h5'),
  ],
  document: [
    ['path', { d: SHEET, fill: '#8aa0b8' }],
    ['path', { d: CORNER, fill: '#cfd8e3' }],
    lines('M8 13h8M8 16.5h6'),
  ],
};

function drawIcon(parts) {
  const svg = document.createElementNS(SVG_NS, 'svg');
  for (const [name, value] of Object.entries({
    width: '24', height: '24', viewBox: '0 0 24 24', role: 'presentation', 'aria-hidden': 'true', focusable: 'false',
  })) svg.setAttribute(name, value);
  for (const [tag, attributes] of parts) {
    const shape = document.createElementNS(SVG_NS, tag);
    for (const [name, value] of Object.entries(attributes)) shape.setAttribute(name, value);
    svg.append(shape);
  }
  return svg;
}

// The part after the last "." (the whole name without one), in lower case.
export function fileTypeFor(name = '') {
  const text = typeof name === 'string' ? name : '';
  const extension = text.slice(text.lastIndexOf('.') + 1).toLowerCase();
  return Object.hasOwn(extensionFileTypes, extension) ? extensionFileTypes[extension] : 'document';
}

// A fresh drawing each call, ready to be put into the page.
export function fileIconFor(name = '') {
  return drawIcon(fileTypeIcons[fileTypeFor(name)]);
}

// Counted without splitting: every open document is counted at every drawing of the list,
// and splitting a 1 MB text makes tens of thousands of strings.
export function lineCountLabel(file) {
  const text = file?.content;
  if (typeof text !== 'string' || text === '') return '';
  let lines = 1;
  for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) lines += 1;
  return `${lines} سطر`;
}

function explorerItem(file, activeId) {
  const item = document.createElement('li');
  item.className = 'tree-item explorer-file';
  if (file.id === activeId) item.classList.add('selected');
  item.setAttribute('data-file', file.id);

  const icon = document.createElement('span');
  icon.className = 'tree-icon';
  icon.setAttribute('aria-hidden', 'true');
  icon.append(fileIconFor(file.name));
  const label = document.createElement('span');
  label.className = 'tree-label';
  label.textContent = file.name;
  const meta = document.createElement('span');
  meta.className = 'tree-meta';
  meta.textContent = lineCountLabel(file);
  item.append(icon, label, meta);
  return item;
}

export function renderExplorer() {
  const tree = domRefs.explorerTree;
  if (!tree) return;
  const root = document.createElement('ul');
  root.className = 'explorer-root';
  const folder = document.createElement('li');
  folder.className = 'explorer-folder open';
  const label = document.createElement('div');
  label.className = 'folder-label';
  label.textContent = 'مشروعي';
  const list = document.createElement('ul');
  list.append(...workbenchState.files.map((file) => explorerItem(file, workbenchState.activeFileId)));
  folder.append(label, list);
  root.append(folder);
  tree.replaceChildren(root);
}
