// The step key that names a mission's step in the stored progress and in the step rules:
// "m<mission>-s<step>", both 0-based. A step record with an id of its own is named by it.
import { missionsOf } from '../lesson-records.js';

export function stepKey(missionIdx, stepIdx) {
  return `m${missionIdx}-s${stepIdx}`;
}

const STEP_KEY = /^m(\d+)-s(\d+)$/;

// { mission, step } of a key in that form, or null for any other key (a step's own id).
export function parseStepKey(key) {
  const parts = STEP_KEY.exec(key);
  return parts ? { mission: Number(parts[1]), step: Number(parts[2]) } : null;
}

const hasOwnId = (step) => step !== null && typeof step === 'object' && !Array.isArray(step)
  && step.id !== undefined && step.id !== null && step.id !== '';

// The key of `step`, found at stepIndex of mission missionIndex.
export function stepKeyFor(step, missionIndex, stepIndex) {
  return hasOwnId(step) ? step.id : stepKey(missionIndex, stepIndex);
}

// A lesson's rules, given as one list a mission of one rule a step in step order, as the
// tracker's table holds them: one list, each rule keyed by its step's key. A rule past the
// lesson's steps takes the positional key, so the lesson check sees it.
export function keyedStepRules(lesson, missionRules) {
  const missions = missionsOf(lesson);
  return (missionRules ?? []).flatMap((rules, m) => (rules ?? []).map((rule, s) => ({
    ...rule,
    key: stepKeyFor(missions[m]?.steps[s], m, s),
  })));
}
