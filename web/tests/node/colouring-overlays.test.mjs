// The two colouring overlays' token functions, run over single lines by CodeMirror's own
// stream (its run mode for node). Each case states the styled tokens of a line compactly:
// "style:text" for every token that gets a style, in line order.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import { arabicKeywordOverlay, symbolTokenOverlay } from '../../src/language/overlays.js';

const CodeMirror = createRequire(import.meta.url)('codemirror/addon/runmode/runmode.node.js');

// run mode looks modes up by name.
const modeNames = new Map([[arabicKeywordOverlay, 'test-keyword-overlay'], [symbolTokenOverlay, 'test-symbol-overlay']]);
for (const [overlay, name] of modeNames) CodeMirror.defineMode(name, () => overlay);

function styledTokens(overlay, line) {
  const tokens = [];
  CodeMirror.runMode(line, modeNames.get(overlay), (text, style) => {
    if (style) tokens.push(`${style}:${text}`);
  });
  return tokens.join(' ');
}

const Q3 = '"""';

test('keyword overlay: Arabic words by their Python word, English words by themselves', () => {
  const cases = [
    ['اطبع("مرحبا")', 'builtin:اطبع'],
    ['إذا س و ص:', 'keyword:إذا keyword:و'],
    ['صحيح_لـ(صحيح) True is None', 'builtin:صحيح_لـ atom:صحيح atom:True keyword:is atom:None'],
    ['لكل رقم في نطاق(1, 4):', 'keyword:لكل keyword:في builtin:نطاق'],
    ['وإلا_إذا ب: وإلا:', 'keyword:وإلا_إذا keyword:وإلا'],
    ['خطأ لاشيء ادخل أنتج غير_محلي', 'atom:خطأ atom:لاشيء builtin:ادخل keyword:أنتج keyword:غير_محلي'],
    ['def print_all(x): return len(x)', 'keyword:def keyword:return builtin:len'],
    ['س.اطبع() obj.print وس', ''], // after a full stop, or glued: one longer word
    ['أ،اطبع اطبع؟', ''], // the Arabic comma and question mark are word characters
    ['a=print+len-str*int/float%set&dict|list^max!min<sum>sorted?range;type,input', 'builtin:print builtin:len builtin:str builtin:int builtin:float builtin:set builtin:dict builtin:list builtin:max builtin:min builtin:sum builtin:sorted builtin:range builtin:type builtin:input'],
    ['\u00A0اطبع\u3000في\uFEFFو', 'builtin:اطبع keyword:في keyword:و'], // the wider white space
    ['اطبَع', ''], // a word with a mark is no table word
    ['Print IF', ''],
    ['', ''],
  ];
  for (const [line, expected] of cases) assert.equal(styledTokens(arabicKeywordOverlay, line), expected, line);
});

test('keyword overlay: strings and comments as the line scan sees them', () => {
  const cases = [
    ['اطبع("اطبع في")', 'builtin:اطبع'],
    ['" print" print', 'builtin:print'],
    ["x = ' print' + print", 'builtin:print'],
    ['"print"', ''], // a word that starts with its quote is one word
    ['# print', 'builtin:print'], // comments get no treatment of their own
    ['#اطبع print', 'builtin:print'], // "#" glued to a word makes one word
    ["# it's print", ''], // the apostrophe opens a literal to the end of the line
    [`${Q3}doc print${Q3}`, ''],
    [`${Q3}doc "quoted" print${Q3} print`, 'builtin:print'], // a lone quote inside a tripled literal
    [`${Q3} a ${Q3} print`, 'builtin:print'],
    ['"a \\" print" print', 'builtin:print'], // one backslash escapes the quote
    ['"a \\\\" print', 'builtin:print'], // two backslashes do not
    ['\\" print', 'builtin:print'], // an escaped quote outside a literal opens nothing
    ['print in a triple-quoted block', 'builtin:print keyword:in'], // a line inside a block is code
    [`end of block${Q3} print`, ''], // its closing line opens a new literal
  ];
  for (const [line, expected] of cases) assert.equal(styledTokens(arabicKeywordOverlay, line), expected, line);
});

test('symbol overlay: each of the fifteen symbol characters, anywhere, one character a token', () => {
  const all = '()[]{}"\'-*/+>#<';
  assert.equal(styledTokens(symbolTokenOverlay, all), [...all].map((c) => `symbol-token:${c}`).join(' '));
  const notSymbols = '=:,.%!&|^?\\،؛؟_ab ';
  assert.equal(styledTokens(symbolTokenOverlay, notSymbols), '');
  assert.equal(
    styledTokens(symbolTokenOverlay, 'اطبع("نص # x")'),
    'symbol-token:( symbol-token:" symbol-token:# symbol-token:" symbol-token:)',
  );
});

test('symbol overlay: a two-character operator is one token, styled when it holds a symbol character', () => {
  const cases = [
    ['إذا س >= 5 و ص <= 2:', 'symbol-token:>= symbol-token:<='],
    ['س += 1; ص -= 2; ع = 2 ** 3 // 4', 'symbol-token:+= symbol-token:-= symbol-token:** symbol-token://'],
    ['س == ص != ع', ''], // no symbol character in them: no style, as before
    ['اطبع(10 => 5)', 'symbol-token:( symbol-token:> symbol-token:)'], // not an operator: the sign alone
    ['س >>= 1 <-', 'symbol-token:> symbol-token:>= symbol-token:< symbol-token:-'],
    ['"a >= b"', 'symbol-token:" symbol-token:>= symbol-token:"'], // in a string too
  ];
  for (const [line, expected] of cases) assert.equal(styledTokens(symbolTokenOverlay, line), expected, line);
});

test('the keyword overlay never styles a symbol character', () => {
  const line = 'اطبع(["صحيح"], {في: -1}) # و <print> \'x\' + len*2/3';
  const styled = styledTokens(arabicKeywordOverlay, line).split(' ').filter(Boolean).map((t) => t.split(':')[1]);
  const symbols = new Set('()[]{}"\'-*/+>#<');
  for (const text of styled) assert.ok(![...text].some((c) => symbols.has(c)), text);
});
