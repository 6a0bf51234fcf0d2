// Throwaway: a beginner's walk typed key by key, step by step (not committed).
import { startSession } from './harness.mjs';
import { missionView, openLessonMissions, openMissionsPage, pressNext, pressStart, runProgram, setProgram } from './missions-page.mjs';

const plan = JSON.parse(process.argv[2]);
const cleanups = [];
const session = await startSession();
const page = await openMissionsPage({ after: (fn) => cleanups.push(fn) }, session);
async function type(keys) {
  for (const ch of keys) {
    if (ch === '\n') await page.keyboard.press('Enter');
    else if (ch === '\t') await page.keyboard.press('Tab');
    else if (ch === '\u0001') await page.keyboard.press('Home');
    else if (ch === '\u0002') await page.keyboard.press('End');
    else if (ch === '\u0003') await page.keyboard.press('ArrowUp');
    else await page.keyboard.type(ch);
  }
}
try {
  for (const { lesson, missions } of plan) {
    await setProgram(page, '');
    await openLessonMissions(page, lesson);
    for (const [m, { chunks, input = [], clear = false }] of missions.entries()) {
      await pressStart(page);
      if (clear) await setProgram(page, '');
      await page.click('.CodeMirror');
      await page.evaluate(() => { const e = window._editorInstance; e.setCursor(e.lineCount(), 0); });
      const seen = [];
      for (const [keys, expect] of chunks) {
        await type(keys);
        const view = await missionView(page);
        const done = view.steps.filter((s) => s.done).length;
        seen.push(done === expect ? `${done}` : `${done}!=${expect}`);
      }
      const clean = await runProgram(page, input);
      const view = await missionView(page);
      const code = await page.evaluate(() => window._editorInstance.getValue());
      const all = view.steps.every((s) => s.done);
      console.log(`${lesson} m${m + 1}: after steps ${seen.join(' ')}; run clean=${clean} all=${all} next=${view.nextDisabled ? 'disabled' : 'enabled'}`);
      if (!all || seen.some((s) => s.includes('!='))) console.log('   ', JSON.stringify(code));
      if (!view.nextDisabled) await pressNext(page);
      else break;
    }
  }
} finally {
  for (const fn of cleanups) await fn();
  await session.close();
}
