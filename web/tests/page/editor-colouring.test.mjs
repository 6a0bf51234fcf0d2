// Colouring in the real main editor: the Python mode with the symbol overlay and the opaque
// keyword overlay on top, read back from the rendered spans. Each line's expectation lists
// its styled spans as "classes:text" (classes without their "cm-" prefix and without the
// overlay marker class), in line order; unstyled spans are left out.
import assert from 'node:assert/strict';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

async function renderedSpans(page, lines) {
  return page.evaluate((text) => {
    const editor = window._editorInstance;
    editor.setValue(text);
    editor.refresh();
    return [...editor.getWrapperElement().querySelectorAll('.CodeMirror-line')].map((line) => [...line.querySelectorAll('span[class]')]
      .map((span) => {
        const classes = [...span.classList].filter((c) => c !== 'cm-overlay').map((c) => c.replace(/^cm-/, '')).sort();
        return `${classes.join('+')}:${span.textContent}`;
      })
      .join(' '));
  }, lines.join('\n'));
}

const Q3 = '"""';

test('keywords, atoms, built-ins and symbols, in code, strings and comments', async (t) => {
  const page = await openPage(t, session);
  const cases = [
    ['اطبع("مرحبا")', 'builtin:اطبع symbol-token:( string+symbol-token:" string:مرحبا string+symbol-token:" symbol-token:)'],
    ['إذا س و ص:', 'keyword:إذا variable:س keyword:و variable:ص'],
    ['صحيح_لـ(صحيح) True is None', 'builtin:صحيح_لـ symbol-token:( atom:صحيح symbol-token:) atom:True keyword:is atom:None'],
    ['def f(): return len', 'keyword:def def:f symbol-token:() keyword:return builtin:len'],
    ['س.اطبع', 'variable:س property:اطبع'], // after a full stop: not a table word
    ['" print" print', 'string+symbol-token:" string: print string+symbol-token:" builtin:print'],
    ['# print', 'comment+symbol-token:# comment:  builtin:print'], // the opaque style replaces the comment's
    ['#اطبع print', 'comment+symbol-token:# comment:اطبع  builtin:print'], // "#" glued to the word
    ["# it's print", "comment+symbol-token:# comment: it comment+symbol-token:' comment:s print"], // the apostrophe opens a literal
    [`x = ${Q3}a print${Q3}`, 'variable:x operator:= string+symbol-token:""" string:a print string+symbol-token:"""'],
    ['"a \\\\" print', 'string+symbol-token:" string:a \\\\ string+symbol-token:" builtin:print'],
  ];
  const rendered = await renderedSpans(page, cases.map(([line]) => line));
  cases.forEach(([line, expected], i) => assert.equal(rendered[i], expected, line));
});

test('a line inside a multi-line triple-quoted literal has its keywords coloured', async (t) => {
  const page = await openPage(t, session);
  const rendered = await renderedSpans(page, [`s = ${Q3}start`, 'اطبع في الداخل', `end${Q3} اطبع`]);
  assert.equal(rendered[1], 'builtin:اطبع string:  keyword:في string: الداخل');
  // On the closing line the tripled quote opens a literal for the rest of the line, so the
  // keyword overlay leaves the word to the Python mode.
  assert.equal(rendered[2], 'string:end string+symbol-token:""" variable:اطبع');
});
