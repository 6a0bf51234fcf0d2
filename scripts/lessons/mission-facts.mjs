// A lesson's mission test facts judged by its step rules, as the tracker judges a run: the
// model grown mission by mission ticks every step of the missions so far, each learner's
// program every step of its mission, and each counter-example leaves its step unticked. Each
// fault names the lesson, the mission and the program that no longer fits.
import { missionsOf } from '../../web/src/learning/lesson-records.js';
import { stepKeyFor } from '../../web/src/learning/missions/step-key.js';
import { buildStepRuleTable } from '../../web/src/learning/missions/step-rules.js';
import { createMissionTracker } from '../../web/src/learning/missions/tracker.js';

const named = (what, note) => (note ? `${what} (${note})` : what);

// Faults { lesson, field, message } of the mission facts of data against the lesson's rules
// (its keyed list, as LESSON_RULES holds it).
export function missionFactFaults(lesson, rules, data) {
  const id = lesson.id;
  const tracker = createMissionTracker(buildStepRuleTable({ [id]: rules }));
  const holding = (code) => tracker.checkTasks(id, { runTriggered: true, code }, { tasksDone: [] }).completedKeys;
  const steps = missionsOf(lesson).map((mission, m) => mission.steps.map((step, s) => stepKeyFor(step, m, s)));
  const faults = [];
  const fault = (field, message) => faults.push({ lesson: id, field, message });
  let program = '';
  (Array.isArray(data?.missions) ? data.missions : []).forEach((mission, m) => {
    const field = `test data missions[${m}]`;
    const number = `mission ${m + 1}`;
    program += typeof mission?.add === 'string' ? mission.add : '';
    const grown = holding(program);
    const unticked = steps.slice(0, m + 1).flat().filter((key) => !grown.includes(key));
    if (unticked.length) fault(`${field}.add`, `${number}: the model up to this mission leaves ${unticked.join(', ')} unticked`);
    (mission?.learners ?? []).forEach((learner, i) => {
      const done = holding(learner.code);
      const missing = (steps[m] ?? []).filter((key) => !done.includes(key));
      if (missing.length) {
        fault(`${field}.learners[${i}]`, `${number}: ${named(`learner ${i + 1}`, learner.note)} leaves ${missing.join(', ')} unticked`);
      }
    });
    (mission?.misses ?? []).forEach((miss, i) => {
      if (holding(miss.code).includes(miss.key)) {
        fault(`${field}.misses[${i}]`, `${number}: ${named(`counter-example ${i + 1}`, miss.note)} ticks ${miss.key}`);
      }
    });
  });
  return faults;
}
