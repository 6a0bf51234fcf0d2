// Indentation plainly seen: each level of four spaces is drawn tinted, the levels alternating,
// in the editor, a lesson's model-code viewer and its code blocks alike.
import assert from 'node:assert/strict';
import { after, before, startSession, test } from '../support/harness.mjs';
import { waitForModelCode } from '../support/learning-page.mjs';
import { openMissionsPage } from '../support/missions-page.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('every indentation level is tinted in the editor, the viewers and the code blocks', async (t) => {
  const page = await openMissionsPage(t, session);
  await page.evaluate(() => {
    window._editorInstance.setValue('إذا 1 > 0:\n    إذا 2 > 1:\n        اطبع(1)');
    window.__edu_assistant__.renderLessonDetail('l13');
    window.showEduView('lesson');
  });
  await waitForModelCode(page, 'l13');
  const levels = await page.evaluate(() => {
    const read = (root) => [...(root?.querySelectorAll('.cm-indent-level') ?? [])].slice(0, 3).map((el) => ({
      text: el.textContent.replace(/\s/g, ' '), tint: getComputedStyle(el).backgroundColor, width: el.getBoundingClientRect().width,
    }));
    return {
      editor: read(document.querySelector('#editor-container .CodeMirror-code')),
      viewer: read(document.getElementById('edu-code-example-l13')),
      block: read([...document.querySelectorAll('#edu-lesson-detail-card pre.edu-expl-code-block')].find((b) => b.querySelector('.cm-indent-level'))),
    };
  });
  const [odd, even] = ['rgba(79, 195, 247, 0.07)', 'rgba(79, 195, 247, 0.14)'];
  // The editor's third line holds two levels, the second one a different tint.
  assert.deepEqual(levels.editor.map((l) => [l.text, l.tint]), [['    ', odd], ['    ', odd], ['    ', even]]);
  for (const where of ['viewer', 'block']) {
    assert.ok(levels[where].length > 0, `${where}: indentation drawn as levels`);
    assert.deepEqual([levels[where][0].text, levels[where][0].tint], ['    ', odd], where);
  }
  for (const where of ['editor', 'viewer', 'block']) assert.ok(levels[where].every((l) => l.width > 4), `${where}: a level takes room`);
});
