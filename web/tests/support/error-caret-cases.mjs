// The caret of a syntax error, measured where the terminal draws it: the table of the course's
// errors and the in-page steps that run one and measure its report, shared by the page test
// (chromium) and the desktop test (the real window). The in-page steps are self-contained
// functions, so either layer can send them to the page as they are.

// [what, program, where the fault is on its line: the nth text that starts with the faulty
// character, or null for past the line's end]
export const CARET_ERRORS = [
  ['a missing bracket', 'اطبع("مرحبا"', ['(', 1]],
  ['the Arabic comma', 'العمر = 12\nاطبع("العمر:"، العمر)', ['،', 1]],
  ['a missing colon', 'س = 7\nإذا س > 5\n    اطبع(س)', null],
  ['a missing quote', 'اطبع("مرحبا)', null],
  ['a tab in Arabic text before the fault', 'س = "أ\tب"\nإذا س == "أ\tب"\n    اطبع(س)', null],
  // The caret of a forgotten comma stands in the gap where the comma goes.
  ['a missing comma after a tab in Arabic text', 'اطبع("مرحبا\tيا صديقي" 5)', [' ', 2]],
  ['an unexpected indent', 'س = 1\n    اطبع(س)', ['اطبع', 1]],
  // An indentation report names the line to mend: the tab beside spaces, a block's short first line.
  ['a tab in a block indented with spaces', 'س = 1\nإذا س > 0:\n    اطبع(1)\n\tاطبع(2)', ['اطبع', 1]],
  ['a block\'s first line short of four spaces', 'عداد = 1\nطالما عداد <= 2:\n   اطبع(عداد)\n    عداد = عداد + 1', ['اطبع', 1]],
  ['a second command on the line', 'اطبع("مرحبا") اطبع("أهلا")', ['اطبع', 2]],
  // A report that names a word or a sign has its caret under it, not under the next word.
  ['a keyword without its hamza', 'س = 5\nاذا س > 3:\n    اطبع(س)', ['اذا', 1]],
  ['one = inside a print', 'اطبع(3 = 3)', ['=', 1]],
  ['one = in a condition', 'س = 5\nإذا س = 5:\n    اطبع(س)', ['=', 1]],
];

// In the page: puts the program in the editor and presses Run, noting when the run it starts
// has ended (the button's loading mark put on, then taken off).
export function startCaretRun(code) {
  const button = document.getElementById('run-terminal-btn');
  const run = { started: false, ended: false };
  window.__caretRun = run;
  new MutationObserver((changes, observer) => {
    if (button.classList.contains('loading')) run.started = true;
    else if (run.started) {
      run.ended = true;
      observer.disconnect();
    }
  }).observe(button, { attributes: true, attributeFilter: ['class'] });
  window._editorInstance.setValue(code);
  button.click();
}

// In the page: whether the run started by startCaretRun has ended.
export function caretRunEnded() {
  return window.__caretRun?.ended === true;
}

// In the page, once the run has ended: the caret's horizontal centre, the drawn box of the
// faulty character on the code line above it (past the line's end: a space's width either side
// of the row's far end) and that character, and the report's lines.
export async function measureCaret({ code, fault }) {
  await document.fonts.ready;
  const lines = [...document.querySelectorAll('#terminal-content .terminal-line.error')];
  const report = lines.map((line) => line.textContent);
  const caretLine = lines.findIndex((line) => /^ *\^$/.test(line.textContent));
  if (caretLine < 2) return { report };
  const caretSpan = lines[caretLine].querySelector('.terminal-caret');
  if (!caretSpan) return { report };
  const caret = caretSpan.getBoundingClientRect();
  const lineNumber = Number(/\d+/.exec(lines[caretLine - 2].textContent)?.[0]);
  const lineText = code.split('\n')[lineNumber - 1] ?? '';
  let index = lineText.length;
  if (fault !== null) {
    const [text, nth] = fault;
    index = -1;
    for (let n = 0; n < nth; n += 1) index = lineText.indexOf(text, index + 1);
  }
  // The code line is the report's line after its four spaces.
  const codeLine = lines[caretLine - 1];
  const at = 4 + index;
  const walker = document.createTreeWalker(codeLine, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  let seen = 0;
  let last = null;
  let box = null;
  for (let node = walker.nextNode(); node && !box; node = walker.nextNode()) {
    if (at < seen + node.textContent.length) {
      range.setStart(node, at - seen);
      range.setEnd(node, at - seen + 1);
      const drawn = [...range.getClientRects()].find((r) => r.width > 0);
      box = drawn ? { left: drawn.left, right: drawn.right, char: node.textContent[at - seen] } : { char: node.textContent[at - seen] };
    }
    seen += node.textContent.length;
    last = node;
  }
  if (!box && last) {
    // Past the end, a closing sign typed there stands at the row's far end in the line's
    // direction: the edge of its characters' boxes (no collapsed range, which WebKit does not
    // measure after a plain text node).
    const boxes = [];
    const chars = document.createTreeWalker(codeLine, NodeFilter.SHOW_TEXT);
    for (let node = chars.nextNode(); node; node = chars.nextNode()) {
      for (let i = 0; i < node.textContent.length; i += 1) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        boxes.push(...[...range.getClientRects()].filter((r) => r.width > 0));
      }
    }
    const lastRow = Math.max(...boxes.map((r) => r.top));
    const row = boxes.filter((r) => r.bottom > lastRow + 1);
    const edge = getComputedStyle(codeLine).direction === 'rtl' ? Math.min(...row.map((r) => r.left)) : Math.max(...row.map((r) => r.right));
    const space = parseFloat(getComputedStyle(codeLine).fontSize) * 0.6;
    box = { left: edge - space, right: edge + space, char: null };
  }
  return { caretCentre: caret.left + caret.width / 2, box, report };
}

// What is wrong with a measured report, or null when the caret's centre lies within the
// faulty character's box.
export function caretFault([what, , fault], shown) {
  const report = JSON.stringify(shown.report);
  if (shown.caretCentre === undefined) return `${what}: no caret line in ${report}`;
  const wanted = fault === null ? null : fault[0][0];
  if (shown.box?.char !== wanted) return `${what}: the character found is ${JSON.stringify(shown.box?.char)}, not ${JSON.stringify(wanted)}`;
  const { left, right } = shown.box;
  if (left === undefined) return `${what}: the faulty character is not drawn`;
  if (shown.caretCentre >= left - 0.5 && shown.caretCentre <= right + 0.5) return null;
  return `${what}: the caret's centre ${shown.caretCentre.toFixed(1)} is not within ${left.toFixed(1)}–${right.toFixed(1)}; ${report}`;
}
