// The step key that names a mission's step in the stored progress and in the step rules:
// "m<mission>-s<step>", both 0-based. A step record with an id of its own is named by it.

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
