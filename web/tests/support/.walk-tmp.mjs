// Throwaway: a beginner's walk typed key by key (not committed).
import { startSession } from './harness.mjs';
import { missionView, openLessonMissions, openMissionsPage, pressNext, pressStart, runProgram, setProgram, terminalText } from './missions-page.mjs';

const plan = JSON.parse(process.argv[2]);
const cleanups = [];
const session = await startSession();
const page = await openMissionsPage({ after: (fn) => cleanups.push(fn) }, session);
try {
  for (const { lesson, missions } of plan) {
    await setProgram(page, '');
    await openLessonMissions(page, lesson);
    for (const [m, { keys, input = [], clear = false }] of missions.entries()) {
      await pressStart(page);
      if (clear) await setProgram(page, '');
      await page.click('.CodeMirror');
      await page.evaluate(() => { const e = window._editorInstance; e.setCursor(e.lineCount(), 0); });
      for (const ch of keys) {
        if (ch === '\n') await page.keyboard.press('Enter');
        else if (ch === '\t') await page.keyboard.press('Tab');
        else await page.keyboard.type(ch);
      }
      const clean = await runProgram(page, input);
      const view = await missionView(page);
      const code = await page.evaluate(() => window._editorInstance.getValue());
      console.log(`${lesson} mission ${m + 1}: clean=${clean} steps=${view.steps.map((s) => (s.done ? '✓' : '·')).join('')} next=${view.nextDisabled ? 'disabled' : 'enabled'}`);
      if (!clean || view.nextDisabled) console.log(JSON.stringify(code), '\n', await terminalText(page));
      if (!view.nextDisabled) await pressNext(page);
      else break;
    }
  }
} finally {
  for (const fn of cleanups) await fn();
  await session.close();
}
