// Rules of lesson l20, one per mission step, keyed by the step key.
const counter = /عداد\s*=\s*1/;
const counterLoop = /طالما\s+عداد\s*<=\s*5\s*:/;
const countUp = /عداد\s*=\s*عداد\s*\+\s*1/;
const sumStart = /المجموع\s*=\s*0/;
const addToSum = /المجموع\s*=\s*المجموع\s*\+/;
const secret = /الرقم_السري\s*=/;
const forever = /طالما\s+True\s*:/;

export const rules = [
  { key: 'm0-s0', all: [counter] },
  { key: 'm0-s1', all: [/طالما\s+عداد\s*<=\s*5/] },
  { key: 'm0-s2', all: [counterLoop] },
  { key: 'm0-s3', all: [/طالما\s+عداد\s*<=\s*5\s*:[ ]*\n +اطبع\s*\(\s*عداد\s*\)/] },
  { key: 'm0-s4', all: [/\n +عداد\s*=\s*عداد\s*\+\s*1/] },
  { key: 'm0-s5', all: ['run', counter, counterLoop, countUp] },
  { key: 'm1-s0', all: [sumStart] },
  { key: 'm1-s1', all: [/^رقم\s*=\s*1/m] },
  { key: 'm1-s2', all: [/طالما\s+رقم\s*<=\s*10\s*:/] },
  { key: 'm1-s3', all: [/المجموع\s*=\s*المجموع\s*\+\s*رقم/] },
  { key: 'm1-s4', all: [/رقم\s*=\s*رقم\s*\+\s*1/, /^اطبع\s*\([^)\n]*المجموع\s*\)/m] },
  { key: 'm1-s5', all: ['run', sumStart, /طالما/, addToSum] },
  { key: 'm2-s0', all: [/الرقم_السري\s*=\s*\d+/] },
  { key: 'm2-s1', all: [forever] },
  { key: 'm2-s2', all: [/التخمين\s*=\s*صحيح_لـ\s*\(\s*ادخل\s*\(/] },
  { key: 'm2-s3', all: [/إذا\s+التخمين\s*==\s*الرقم_السري\s*:/, /أوقف/] },
  { key: 'm2-s4', all: ['run', secret, forever, /أوقف/] },
];
