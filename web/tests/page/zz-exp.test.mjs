import { test } from 'node:test';
import { openPage, sharedPage } from '../support/harness.mjs';
import { bundlePage, serveBundle } from '../support/page-bundle.mjs';
let page;
sharedPage(async (t, session) => {
  const bundle = await bundlePage({ exports: {} });
  page = await openPage(t, session, { open: false });
  await serveBundle(page, bundle, { stubInterpreter: true });
  await page.goto(session.url('/index.html'), { waitUntil: 'load' });
  await page.waitForFunction(() => window._editorInstance);
  return page;
});
test('exp', async () => {
  const r = await page.evaluate(async (process_env_OLD) => {
    const calls = [];
    const orig = window.CodeMirror.bidiOrdering;
    window.CodeMirror.bidiOrdering = process_env_OLD ? undefined : (s, d) => { calls.push(s.length); return orig(s, d); };
    const dataLine = Array.from({ length: 200000 }, (_, i) => String((i * 7919) % 100000)).join(', ');
    const text = `بيانات = [${dataLine}]`.slice(0, 1024 * 1024);
    const editor = window._editorInstance;
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    editor.setValue(text); await frame();
    const out = [];
    for (let i = 0; i < 4; i += 1) {
      editor.setCursor({ line: 0, ch: 5000 + i }); await frame();
      calls.length = 0;
      const t = performance.now();
      editor.replaceSelection('7', 'end', '+input');
      const t1 = performance.now();
      await frame();
      out.push([Math.round(t1 - t), Math.round(performance.now() - t), JSON.stringify(calls)]);
    }
    return out;
  }, Boolean(process.env.OLD));
  console.log(JSON.stringify(r));
});
