// Processes the desktop tests and benchmarks start: a virtual display of their own, and ends
// that wait until every process has gone, so that the files those used can be removed.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Calls handle with each line a child writes to the stream, whole, however the chunks fall.
export function onLines(stream, handle) {
  createInterface({ input: stream, crlfDelay: Infinity }).on('line', handle);
}

export function ended(child) {
  return child.exitCode !== null || child.signalCode !== null;
}

export function stopChild(child) {
  if (!child || ended(child)) return Promise.resolve();
  return new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill('SIGTERM');
  });
}

// The processes of a session (field 6 of /proc/<pid>/stat) that have not ended; a zombie has.
// WebKit's web and network processes outlive the program for a moment and may be reparented,
// but they stay in the session of whoever started them.
function sessionMembers(sid) {
  const members = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue; // ended while we looked
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (Number(fields[3]) === sid && !'ZX'.includes(fields[0])) members.push(Number(name));
  }
  return members;
}

// A process and every process below it (through /proc's parent field), the process first.
export function processTree(pid) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // ended while we looked
    }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i += 1) {
    for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  }
  return tree;
}

function signalAll(pids, signal) {
  for (const pid of pids) {
    try {
      process.kill(pid, signal);
    } catch {
      // already gone
    }
  }
}

// Ends a child started with `detached: true` and everything it started, and returns only when
// none of them is left.
export async function stopSession(child) {
  const sid = child.pid;
  await stopChild(child);
  const gentleEnd = Date.now() + 10000;
  signalAll(sessionMembers(sid), 'SIGTERM');
  while (sessionMembers(sid).length > 0) {
    if (Date.now() > gentleEnd) signalAll(sessionMembers(sid), 'SIGKILL');
    await sleep(50);
  }
}

// Xvfb picks a free display itself (one where all of its listeners could be made) and writes
// its number once it accepts clients. -noreset: a server that resets when its last client
// leaves refuses the next one for a moment ("cannot open display").
export async function startXvfb({ screen = '1920x1200' } = {}) {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${screen}x24`, '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  let log = '';
  xvfb.stderr.on('data', (chunk) => { log = (log + chunk).slice(-4000); });
  let text = '';
  xvfb.stdio[3].setEncoding('utf8');
  xvfb.stdio[3].on('data', (chunk) => { text += chunk; });
  const end = Date.now() + 30000;
  while (!text.includes('\n')) {
    if (ended(xvfb) || Date.now() > end) {
      await stopChild(xvfb);
      throw new Error(`Xvfb did not start: ${log.trim()}`);
    }
    await sleep(20);
  }
  return { xvfb, display: `:${text.trim()}` };
}
